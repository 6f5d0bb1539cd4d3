// Bar progress timers: the shown part of the picture for each bar change rate
// and midpoint, drawing only that part (also of a rotated sheet frame), and the
// progress actions landing on their values.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/RenderTexture.h"
#include "engine/render/TestPictures.h"

using namespace engine;
using namespace enginetest;

namespace {

class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        picture = makeTexture(20, 40, [](int, int y) { return y < 20 ? kRed : kBlue; });  // red top, blue bottom
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    void TearDown() override { Director::instance().reset(); }
    ProgressTimer* timer() { return ProgressTimer::create(Sprite::createWithTexture(picture.get(), {0, 0, 20, 40})); }

    RefPtr<Texture> picture;
    Scene* scene = nullptr;
};

TEST_F(ProgressTimerTest, TheShownPartFollowsRateMidpointAndPercentage) {
    struct Case {
        Vec2 rate, mid;
        float percent;
        Rect shown;  // in the 20 x 40 picture, y up
    } cases[] = {
        {{0, 1}, {1, 1}, 100, {0, 0, 20, 40}},   // the milk: full
        {{0, 1}, {1, 1}, 25, {0, 30, 20, 10}},   // grows from the top edge, so the top quarter stays
        {{0, 1}, {1, 0}, 0, {0, 0, 20, 0}},      // the water: empty
        {{0, 1}, {1, 0}, 50, {0, 0, 20, 20}},    // grows upward from the bottom
        {{1, 0}, {0, 0}, 50, {0, 0, 10, 40}},    // rightward from the left edge
        {{1, 0}, {1, 0}, 25, {15, 0, 5, 40}},    // leftward from the right edge
        {{1, 1}, {0.5f, 0.5f}, 50, {5, 10, 10, 20}},  // from the middle, both ways
        {{0, 0}, {0.5f, 0.5f}, 0, {0, 0, 20, 40}},    // no axis changes: always whole
    };
    for (const Case& c : cases) {
        RefPtr<ProgressTimer> t = timer();
        t->setBarChangeRate(c.rate);
        t->setMidpoint(c.mid);
        t->setPercentage(c.percent);
        EXPECT_EQ(t->visibleRect(), c.shown) << c.rate.x << c.rate.y << " " << c.mid.x << c.mid.y << " " << c.percent;
    }
    RefPtr<ProgressTimer> t = timer();
    t->setPercentage(150);
    EXPECT_EQ(t->percentage(), 100);
    t->setPercentage(-5);
    EXPECT_EQ(t->percentage(), 0);
    EXPECT_EQ(t->contentSize(), (Size{20, 40}));
}

TEST_F(ProgressTimerTest, OnlyTheShownPartIsDrawn) {
    RefPtr<ProgressTimer> t = timer();
    t->setBarChangeRate({0, 1});
    t->setMidpoint({1, 0});
    t->setPercentage(25);  // the bottom quarter: blue
    t->setPosition(50, 50);  // spans y 30..70
    t->setOpacity(128);
    RefPtr<RenderTexture> rt = RenderTexture::create(100, 100);
    rt->begin();
    rt->drawNode(t);
    rt->end();
    EXPECT_EQ(at(rt, 50, 31), (Color4B{0, 0, 128, 128}));
    EXPECT_EQ(at(rt, 50, 39), (Color4B{0, 0, 128, 128}));
    EXPECT_EQ(at(rt, 50, 41), kClear);
    EXPECT_EQ(at(rt, 50, 65), kClear);

    // A rotated sheet frame (stored turned clockwise) shows the same part upright.
    auto stored = makeTexture(40, 20, [](int x, int) { return x >= 20 ? kRed : kBlue; });  // upright top = stored right
    RefPtr<ProgressTimer> r = ProgressTimer::create(Sprite::createWithTexture(stored.get(), {0, 0, 20, 40}, true));
    r->setBarChangeRate({0, 1});
    r->setMidpoint({1, 1});
    r->setPercentage(50);  // the top half: red
    r->setPosition(50, 50);
    rt->clear({0, 0, 0, 0});
    rt->begin();
    rt->drawNode(r);
    rt->end();
    EXPECT_EQ(at(rt, 50, 60), kRed);
    EXPECT_EQ(at(rt, 50, 45), kClear);
}

TEST_F(ProgressTimerTest, ProgressActionsRunToTheirValues) {
    ProgressTimer* t = timer();
    scene->addChild(t);
    t->runAction(ProgressFromTo::create(3.0, 0, 100));
    for (int i = 0; i < 90; ++i) Director::instance().tick();
    EXPECT_NEAR(t->percentage(), 50, 0.01);
    for (int i = 0; i < 90; ++i) Director::instance().tick();
    EXPECT_EQ(t->percentage(), 100);
    EXPECT_EQ(t->runningActionCount(), 0);
    t->runAction(ProgressTo::create(1.0, 40));
    for (int i = 0; i < 30; ++i) Director::instance().tick();
    EXPECT_NEAR(t->percentage(), 70, 0.01);
    for (int i = 0; i < 30; ++i) Director::instance().tick();
    EXPECT_EQ(t->percentage(), 40);
    // On anything but a progress timer the actions do nothing.
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(ProgressFromTo::create(0.1, 0, 100));
    for (int i = 0; i < 10; ++i) Director::instance().tick();
    EXPECT_EQ(other->runningActionCount(), 0);
}

}  // namespace
