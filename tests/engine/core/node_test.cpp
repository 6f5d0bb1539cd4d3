// Transforms, bounding boxes, hit conversion, draw order and node lifetime.
#include <cmath>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/Renderer.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Adds nothing to the common fixture but a suite name for these tests.
class NodeTest : public EngineTest {};

// Compares with a small tolerance, because boxes come out of float rotation and scaling and need
// not be exact.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// One setting of the transform with the box it should give in the parent's space, as the
// lower-left corner and then the size.
struct BoxCase {
    const char* name;
    Vec2 anchor;
    float rotation;
    float sx, sy;
    bool flipX;
    Rect expected;
};

TEST_F(NodeTest, BoundingBoxFollowsAnchorRotationScaleAndFlip) {
    // A 100 x 50 node at (200, 300).
    const BoxCase cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 0, 1, 1, false, {150, 275, 100, 50}},
        {"bottom-left anchor", {0, 0}, 0, 1, 1, false, {200, 300, 100, 50}},
        {"neck anchor (0.5, 0)", {0.5f, 0}, 0, 1, 1, false, {150, 300, 100, 50}},
        {"scaled per axis", {0.5f, 0.5f}, 0, 2, 0.5f, false, {100, 287.5f, 200, 25}},
        {"negative scale mirrors", {0, 0}, 0, -1, 1, false, {100, 300, 100, 50}},
        {"quarter turn clockwise", {0, 0}, 90, 1, 1, false, {200, 200, 50, 100}},
        {"flip keeps the box", {0.5f, 0.5f}, 0, 1, 1, true, {150, 275, 100, 50}},
    };
    // The quarter turn shows how a box follows from its corners: about (200, 300), the 100 of
    // width now points down and the 50 of height to the right, which gives x from 200 to 250 and y
    // from 200 to 300. With a scale of -1 the node reaches left from its anchor, from 200 to 100,
    // yet the size of the box stays positive.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = addSprite({100, 50});
        s->setPosition(200, 300);
        s->setAnchor(c.anchor);
        s->setRotation(c.rotation);
        s->setScale(c.sx, c.sy);
        s->setFlipX(c.flipX);
        const Rect b = s->boundingBox();
        expectRect(b, c.expected.origin.x, c.expected.origin.y, c.expected.size.width, c.expected.size.height);
    }
}

TEST_F(NodeTest, PositiveRotationTurnsClockwise) {
    Sprite* s = addSprite({100, 10});
    s->setAnchor({0, 0});
    s->setRotation(90);
    // With the anchor at its corner the sprite turns about the origin. Its right end swings down,
    // to (0, -100), because y grows upwards.
    const Vec2 tip = s->convertToWorldSpace({100, 0});
    EXPECT_NEAR(tip.x, 0.f, 1e-3);
    EXPECT_NEAR(tip.y, -100.f, 1e-3);
}

TEST_F(NodeTest, ZeroAreaBoxesAndSingularTransformsHitNothing) {
    Sprite* s = addSprite({100, 100});
    s->setPosition(320, 480);
    // The same point hits before the scale goes to 0, so the miss below comes from the scale
    // alone.
    EXPECT_TRUE(s->boundingBox().containsPoint({320, 480}));
    s->setScale(0);
    EXPECT_FALSE(s->boundingBox().containsPoint({320, 480}));

    // A closed pop-up: the child's own box is fine, but the touch cannot be
    // brought into the parent's space.
    Sprite* child = Sprite::createBlank({20, 20});
    s->addChild(child);
    child->setPosition(50, 50);
    // A scale of 0 has no inverse, so the conversion answers NaN. Comparisons with NaN are false,
    // which makes the test against the child's otherwise ordinary box a miss.
    const Vec2 local = s->convertToNodeSpace({320, 480});
    EXPECT_TRUE(local.isNaN());
    EXPECT_FALSE(child->boundingBox().containsPoint(local));
    // An empty rectangle does not hold even its own corner.
    EXPECT_FALSE(Rect(0, 0, 0, 0).containsPoint({0, 0}));
    // The second rectangle lies inside the first but has no width, so they do not count as
    // meeting.
    EXPECT_FALSE(Rect(0, 0, 10, 10).intersects(Rect(5, 5, 0, 3)));
}

TEST_F(NodeTest, TouchPointsConvertIntoNestedParents) {
    Sprite* panel = addSprite({400, 300});
    panel->setPosition(320, 480);
    // An uneven scale above a rotated child gives a different result if the transforms are
    // combined in the wrong order, which makes the round trip below a real test of nesting.
    panel->setScale(2, 0.5f);
    Sprite* head = Sprite::createBlank({200, 100});
    panel->addChild(head);
    head->setAnchor({0.5f, 0});
    head->setPosition(200, 150);
    head->setRotation(90);
    Sprite* dot = Sprite::createBlank({4, 4});
    head->addChild(dot);
    dot->setPosition(150, 50);

    // The centre of the 4 x 4 dot, taken up through the head and the panel into world space and
    // then back down.
    const Vec2 world = dot->convertToWorldSpace({2, 2});
    const Vec2 back = dot->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 2.f, 1e-3);
    EXPECT_NEAR(back.y, 2.f, 1e-3);
    // The dot's box holds its own centre converted into the head's space.
    EXPECT_TRUE(dot->boundingBox().containsPoint(head->convertToNodeSpace(world)));
    // The panel's centre in world space is its position.
    const Vec2 c = panel->convertToWorldSpace({200, 150});
    EXPECT_NEAR(c.x, 320.f, 1e-3);
    EXPECT_NEAR(c.y, 480.f, 1e-3);
}

TEST_F(NodeTest, FlipsMirrorAboutTheCentreAndChildrenInheritThem) {
    Sprite* s = addSprite({100, 50});
    s->setAnchor({0, 0});
    Sprite* c = Sprite::createBlank({1, 1});
    s->addChild(c);
    c->setPosition(10, 10);
    s->setFlipX(true);
    const Vec2 w = s->convertToWorldSpace(c->position());
    // The flip mirrors x within the width of 100, so the child's 10 is seen at 100 - 10 = 90. The
    // y of 10 stays.
    EXPECT_NEAR(w.x, 90.f, 1e-3);
    EXPECT_NEAR(w.y, 10.f, 1e-3);
}

// Records the order in which sprites are drawn, by tag.
class OrderRenderer : public CountingRenderer {
public:
    // The red part of the colour carries the sprite's id, so a test has to give each sprite its
    // own red value.
    void drawSolid(const Quad& q, Color4B c, BlendFunc) override { order.push_back(c.r); (void)q; }
    std::vector<int> order;
};

TEST_F(NodeTest, ChildrenDrawByZThenArrivalAndReorderMovesToTheBack) {
    // Makes a sprite with its id as the red value and adds it to the scene at the given z.
    auto add = [&](int id, int z) {
        Sprite* s = Sprite::createBlank({1, 1}, Color3B{uint8_t(id), 0, 0});
        scene->addChild(s, z);
        return s;
    };
    add(1, 1);
    Sprite* two = add(2, 0);
    add(3, 1);
    add(4, -1);
    Sprite* parent = add(5, 0);
    Sprite* under = Sprite::createBlank({1, 1}, Color3B{6, 0, 0});
    // A child with a negative z is drawn before its parent, so 6 comes ahead of 5.
    parent->addChild(under, -2);

    OrderRenderer r;
    Director::instance().drawScene(r);
    // By z: 4 at -1, then 2 and the parent's group (6, 5) at 0 in order of arrival, then 1 and 3
    // at 1.
    EXPECT_EQ(r.order, (std::vector<int>{4, 2, 6, 5, 1, 3}));

    scene->reorderChild(two, 1);  // drawn after the others of z 1
    r.order.clear();
    Director::instance().drawScene(r);
    // Sprite 2 now comes after 1 and 3, though it joined the scene before 3: reordering counts as
    // a new arrival.
    EXPECT_EQ(r.order, (std::vector<int>{4, 6, 5, 1, 3, 2}));

    // A hidden sprite is not drawn at all, so 2 drops out of the list below. The parent at opacity
    // 0 is still handed to the renderer, and 5 stays.
    two->setVisible(false);
    parent->setOpacity(0);  // opacity does not cascade: the child still draws
    r.order.clear();
    Director::instance().drawScene(r);
    EXPECT_EQ(r.order, (std::vector<int>{4, 6, 5, 1, 3}));
}

// Removing children one by one, in every order, leaves the rest in order of
// arrival and of drawing; children added between removals take their place.
TEST_F(NodeTest, RemovingChildrenKeepsTheOthersInOrder) {
    struct Case {
        const char* name;
        std::vector<int> removed;  // ids, in the order they go
    };
    const Case cases[] = {{"first to last", {0, 1, 2, 3, 4, 5}},
                          {"last to first", {5, 4, 3, 2, 1, 0}},
                          {"every other", {1, 3, 5}},
                          {"middle out", {2, 3, 1, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        scene->addChild(parent);
        std::vector<Sprite*> kids;
        for (int id = 0; id < 6; ++id) {
            kids.push_back(Sprite::createBlank({1, 1}, Color3B{uint8_t(id), 0, 0}));
            parent->addChild(kids.back(), id % 2 ? -1 : 1);  // odd ids draw first
        }
        // Asks for the draw order before the removals, so that they are tested against an order
        // that has already been worked out once.
        parent->childrenInDrawOrder();
        std::vector<int> left{0, 1, 2, 3, 4, 5};
        for (int id : c.removed) {
            parent->removeChild(kids[size_t(id)]);
            // Keeps the expected ids in step with the removal; the order of arrival of the rest
            // does not change.
            std::erase(left, id);
        }
        std::vector<int> added, drawn;
        // children() lists by arrival whatever the z. The ids are read from the red value again.
        for (Node* n : parent->children()) added.push_back(n->color().r);
        EXPECT_EQ(added, left);
        for (Node* n : parent->childrenInDrawOrder()) drawn.push_back(n->color().r);
        // The odd ids, at z -1, come first and then the even ones, each group by arrival. "middle
        // out" leaves 0 and 5, so the children are {0, 5} and they are drawn as {5, 0}.
        std::vector<int> expectDrawn;
        for (int id : left)
            if (id % 2) expectDrawn.push_back(id);
        for (int id : left)
            if (!(id % 2)) expectDrawn.push_back(id);
        EXPECT_EQ(drawn, expectDrawn);

        Sprite* late = Sprite::createBlank({1, 1}, Color3B{9, 0, 0});
        parent->addChild(late, -1);
        // The late child has the lowest z and is still last here, since this list goes by arrival.
        EXPECT_EQ(parent->children().back(), late);
        // Takes the whole group off the scene, so the next case starts with a parent of its own.
        parent->removeFromParent();
    }
}

// Many children come and go between looks at the list; the list stays whole.
TEST_F(NodeTest, ChildrenComingAndGoingWithoutALookStayBounded) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Sprite* keeper = Sprite::createBlank({1, 1});
    parent->addChild(keeper);
    // No tick and no call to children() happens inside the loop, so whatever removal puts off for
    // later has a thousand chances to pile up.
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::createBlank({1, 1});
        // The action is started before the sprite has a parent. Removing the sprite must drop it
        // as well, which the count below checks.
        s->runAction(MoveBy::create(1, {1, 0}));
        parent->addChild(s);
        s->removeFromParent();
        EXPECT_EQ(s->runningActionCount(), 0);
    }
    ASSERT_EQ(parent->children().size(), 1u);
    EXPECT_EQ(parent->children().front(), keeper);
    // None of the thousand actions is left behind in the manager shared by all nodes.
    EXPECT_EQ(Director::instance().actionManager().size(), 0u);
}

TEST_F(NodeTest, RemovedNodeHeldElsewhereStaysValid) {
    // This reference is the sprite's only owner once the scene has let go of it.
    RefPtr<Sprite> held = addSprite();
    held->setTag(42);
    held->removeFromParent();
    ticks(2);
    EXPECT_EQ(held->tag(), 42);
    EXPECT_EQ(held->parent(), nullptr);
    // After two ticks the count is 1: neither the old parent nor the end-of-frame release still
    // holds a reference.
    EXPECT_EQ(held->referenceCount(), 1u);
    // A removed node can be added again and is found by the tag it kept.
    scene->addChild(held);
    EXPECT_EQ(scene->childByTag(42), held.get());
}

TEST_F(NodeTest, UnheldNodesAreFreedAtTheEndOfTheFrame) {
    // Reports its destruction by writing through the pointer, which therefore has to be set before
    // the tick below.
    struct Probe : Sprite {
        bool* freed = nullptr;
        ~Probe() override { *freed = true; }
    };
    bool freed = false;
    // With no parent and no RefPtr, the node lives only until the frame ends.
    auto* p = createWithInit<Probe>();
    p->freed = &freed;
    ticks(1);
    EXPECT_TRUE(freed);
}

TEST_F(NodeTest, ReplacingAPictureKeepsTheOtherProperties) {
    Sprite* s = Sprite::create("missing/one.png");
    scene->addChild(s);
    // A picture that cannot be found gives an empty size, but the sprite exists and remembers the
    // name it was asked for.
    EXPECT_EQ(s->contentSize(), (Size{0, 0}));
    EXPECT_EQ(s->pictureName(), "missing/one.png");
    s->setPosition(5, 6);
    s->setScale(0.8f);
    // Swapping the picture changes the name and must leave position and scale as they were set
    // above.
    s->setPicture("missing/two.png");
    EXPECT_EQ(s->position(), (Vec2{5, 6}));
    EXPECT_EQ(s->scale(), 0.8f);
    EXPECT_EQ(s->pictureName(), "missing/two.png");
}

}  // namespace
