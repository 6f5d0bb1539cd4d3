// Scroll views: offsets after drags along their direction, taps that do not
// scroll, ends with and without bounce (and the spring back), the glide after a
// quick release, touches they must not take, clipping, and the screen's own
// handlers getting the same touches.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/media/RenderTexture.h"
#include "engine/render/TestPictures.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace enginetest;

namespace {

// A screen layer that counts the touches it gets.
class RecordingLayer : public Layer {
public:
    void onTouchesBegan(const TouchSet&) override { ++began; }
    void onTouchesMoved(const TouchSet&) override { ++moved; }
    void onTouchesEnded(const TouchSet&) override { ++ended; }
    int began = 0, moved = 0, ended = 0;
};

// A screen handler that takes the first touch for itself: when it begins, or
// after it has moved a number of times.
class ClaimingLayer : public Layer {
public:
    void onTouchesBegan(const TouchSet& touches) override {
        moves = 0;
        if (claimAfterMoves == 0) list->claimTouch(touches.front().id);
    }
    void onTouchesMoved(const TouchSet& touches) override {
        if (++moves == claimAfterMoves) list->claimTouch(touches.front().id);
    }
    ScrollView* list = nullptr;
    int claimAfterMoves = 0;
    int moves = 0;
};

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        scene = Scene::create();
        layer = createWithInit<RecordingLayer>();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        Director::instance().runWithScene(scene);
        // The sleep screen's toy list: view 200 x 450, content 200 x 1100, container at (0, -610).
        list = ScrollView::create({200, 450});
        list->setDirection(ScrollDirection::Vertical);
        list->setContentSize({200, 1100});
        list->container()->setPosition(0, -610);
        list->setPosition(400, 300);
        layer->addChild(list);
    }
    void TearDown() override { Director::instance().reset(); }

    static std::vector<TouchInput> at(Vec2 design, int id = 1) {
        return {{id, Director::instance().convertToView(design)}};
    }
    static void touch(TouchPhase phase, Vec2 p) { Director::instance().dispatchTouches(phase, at(p)); }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) Director::instance().tick();
    }
    // Down, moves in `steps` equal parts (one tick apart when `paced`), up.
    static void drag(Vec2 from, Vec2 to, int steps = 4, bool paced = false) {
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            if (paced) ticks(1);
            touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        touch(TouchPhase::Ended, to);
    }

    Scene* scene = nullptr;
    RecordingLayer* layer = nullptr;
    ScrollView* list = nullptr;
};

TEST_F(ScrollViewTest, ADragMovesTheContentAlongTheDirectionOnly) {
    EXPECT_EQ(list->minContainerOffset(), (Vec2{0, -650}));
    EXPECT_EQ(list->maxContainerOffset(), (Vec2{0, 0}));
    drag({500, 400}, {530, 500});
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -510}));  // the point touched stays under the finger
    EXPECT_TRUE(list->isTouchMoved());
    EXPECT_FALSE(list->isDragging());
    drag({500, 600}, {450, 420});  // down 180 to a raw -690: 40 past the end, shown at half
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -670}));
    ticks(30);
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -650}));
    // The screen's layer got every one of these touches too.
    EXPECT_EQ(layer->began, 2);
    EXPECT_EQ(layer->moved, 8);
    EXPECT_EQ(layer->ended, 2);

    ScrollView* strip = ScrollView::create({640, 96});
    strip->setDirection(ScrollDirection::Horizontal);
    strip->setContentSize({2250, 96});
    strip->setPosition(0, 1);
    layer->addChild(strip);
    drag({400, 50}, {100, 80});
    EXPECT_EQ(strip->contentOffset(), (Vec2{-300, 0}));
    EXPECT_EQ(strip->minContainerOffset(), (Vec2{-1610, 0}));
}

TEST_F(ScrollViewTest, ATapDoesNotScroll) {
    drag({500, 400}, {503, 406});
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -610}));
    EXPECT_FALSE(list->isTouchMoved());
    // Sideways travel does not count for a vertical list.
    drag({500, 400}, {560, 405});
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -610}));
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtItsEnds) {
    list->setBounceable(false);
    drag({500, 310}, {500, 740});  // up by 430
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -180}));
    drag({500, 310}, {500, 740});  // up by 430 more: stops at the top end
    EXPECT_EQ(list->contentOffset(), (Vec2{0, 0}));
    // Coming back moves at once, with no slack for the overshoot.
    drag({500, 700}, {500, 650});
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -50}));
    drag({500, 740}, {500, 310});
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -480}));
    drag({500, 740}, {500, 310});
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -650}));
    ticks(60);
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -650}));
}

TEST_F(ScrollViewTest, WithBounceContentDraggedPastAnEndSpringsBack) {
    ASSERT_TRUE(list->isBounceable());
    drag({500, 310}, {500, 740});  // raw offset -610 + 430 = -180: still inside
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -180}));
    drag({500, 310}, {500, 590});  // raw +100 past the top: shown at half, +50
    EXPECT_EQ(list->contentOffset(), (Vec2{0, 50}));
    EXPECT_TRUE(list->isScrolling());
    ticks(9);
    const float halfway = list->contentOffset().y;
    EXPECT_GT(halfway, 0.f);
    EXPECT_LT(halfway, 50.f);
    ticks(9);  // the bounce takes 0.3 s
    EXPECT_EQ(list->contentOffset(), (Vec2{0, 0}));
    EXPECT_FALSE(list->isScrolling());
    // Past the bottom end likewise.
    drag({500, 740}, {500, 300});  // 0 down to -440
    drag({500, 740}, {500, 400});  // a raw -780: 130 past the end, shown at -715
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -715}));
    ticks(18);
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -650}));
}

TEST_F(ScrollViewTest, AQuickReleaseGlidesOnAndSlowsDown) {
    drag({500, 400}, {500, 500}, 5, true);  // 100 points in 5 ticks: 1200 points a second
    const float released = list->contentOffset().y;
    EXPECT_EQ(released, -510.f);
    ticks(1);
    const float next = list->contentOffset().y;
    EXPECT_GT(next, released);
    ticks(300);
    const float rest = list->contentOffset().y;
    EXPECT_GT(rest, next);
    EXPECT_LE(rest, 0.f);
    EXPECT_FALSE(list->isScrolling());
    ticks(10);
    EXPECT_EQ(list->contentOffset().y, rest);
    // A finger that stops before lifting throws nothing; nor does a list without deceleration.
    touch(TouchPhase::Began, {500, 400});
    ticks(1);
    touch(TouchPhase::Moved, {500, 380});
    ticks(1);
    touch(TouchPhase::Moved, {500, 360});
    ticks(20);
    touch(TouchPhase::Ended, {500, 360});
    const float held = list->contentOffset().y;
    ticks(30);
    EXPECT_EQ(list->contentOffset().y, held);
    list->setDecelerationEnabled(false);
    drag({500, 400}, {500, 450}, 5, true);
    const float thrown = list->contentOffset().y;
    ticks(30);
    EXPECT_EQ(list->contentOffset().y, thrown);
}

TEST_F(ScrollViewTest, TouchesItMustNotTake) {
    const Vec2 start = list->contentOffset();
    drag({300, 400}, {300, 600});  // begins left of the view
    EXPECT_EQ(list->contentOffset(), start);
    list->setVisible(false);
    drag({500, 400}, {500, 600});
    EXPECT_EQ(list->contentOffset(), start);
    list->setVisible(true);
    layer->setVisible(false);  // a hidden parent hides the list too
    drag({500, 400}, {500, 600});
    EXPECT_EQ(list->contentOffset(), start);
    layer->setVisible(true);
    layer->setScaleY(0);  // a closed pop-up
    drag({500, 400}, {500, 600});
    EXPECT_EQ(list->contentOffset(), start);
    layer->setScaleY(1);
    list->setTouchEnabled(false);
    drag({500, 400}, {500, 600});
    EXPECT_EQ(list->contentOffset(), start);
    list->setTouchEnabled(true);
    // A second finger does not take over a drag.
    touch(TouchPhase::Began, {500, 400});
    Director::instance().dispatchTouches(TouchPhase::Began, at({520, 400}, 2));
    Director::instance().dispatchTouches(TouchPhase::Moved, at({520, 600}, 2));
    EXPECT_EQ(list->contentOffset(), start);
    touch(TouchPhase::Moved, {500, 450});
    EXPECT_EQ(list->contentOffset(), (start + Vec2{0, 50}));
    touch(TouchPhase::Ended, {500, 450});
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerAndAreClippedToTheView) {
    auto green = solidTexture(100, 100, kGreen);
    auto* toy = Sprite::createWithTexture(green.get(), {0, 0, 100, 100});
    toy->setAnchor({0, 0});
    toy->setPosition(150, 1000);  // container space: sticks out right of the view, and above it
    list->addChild(toy);
    EXPECT_EQ(toy->parent(), list->container());
    list->container()->setPosition(0, -650);  // toy at list y 350..450, x 150..250
    RefPtr<RenderTexture> rt = RenderTexture::create(640, 960);
    auto shot = [&] {
        rt->clear({0, 0, 0, 0});
        Renderer& r = rt->begin();
        Director::instance().drawScene(r);
        rt->end();
    };
    shot();
    EXPECT_EQ(enginetest::at(rt, 580, 700), kGreen);   // inside the view
    EXPECT_EQ(enginetest::at(rt, 620, 700), kClear);   // outside it: clipped
    list->setClippingToBounds(false);
    shot();
    EXPECT_EQ(enginetest::at(rt, 620, 700), kGreen);

    list->setContentOffset({0, -100}, true);
    EXPECT_TRUE(list->isScrolling());
    ticks(12);
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -100}));
    list->setContentOffsetInDuration({0, -300}, 0.5f);
    ticks(15);
    EXPECT_GT(list->contentOffset().y, -300.f);
    ticks(15);
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -300}));
}

struct ClaimCase {
    const char* name;
    bool screenFirst;     // the screen's handler sees each touch before the list does
    int claimAfterMoves;  // 0: when the touch begins
};

TEST_F(ScrollViewTest, AClaimedTouchNeitherScrollsNorGlidesNorBounces) {
    const ClaimCase cases[] = {
        {"claimed on touch-began, screen first", true, 0},
        {"claimed on touch-began, list first", false, 0},
        {"claimed after scrolling, screen first", true, 3},
        {"claimed after scrolling, list first", false, 3},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* claimer = createWithInit<ClaimingLayer>();
        claimer->setTouchEnabled(true);
        claimer->list = list;
        claimer->claimAfterMoves = c.claimAfterMoves;
        if (c.screenFirst) {
            layer->addChild(claimer, -1);  // a handler ahead of the list's
        } else {
            scene->addChild(claimer);  // after the list in touch order
        }
        list->container()->setPosition(0, -610);
        // A quick drag up, 100 points in 5 ticks, and one down past the end.
        drag({500, 400}, {500, 500}, 5, true);
        EXPECT_EQ(list->contentOffset(), (Vec2{0, -610}));
        EXPECT_FALSE(list->isDragging());
        EXPECT_FALSE(list->isScrolling());
        ticks(30);
        EXPECT_EQ(list->contentOffset(), (Vec2{0, -610}));
        drag({500, 700}, {500, 300}, 5, true);
        ticks(30);
        EXPECT_EQ(list->contentOffset(), (Vec2{0, -610}));

        // Moves made meanwhile by others stay; the touch's own are undone.
        if (c.claimAfterMoves > 0) {
            touch(TouchPhase::Began, {500, 400});
            touch(TouchPhase::Moved, {500, 440});
            list->container()->setPosition(list->contentOffset() + Vec2{0, -20});
            touch(TouchPhase::Moved, {500, 460});
            touch(TouchPhase::Moved, {500, 480});
            touch(TouchPhase::Ended, {500, 480});
            EXPECT_EQ(list->contentOffset(), (Vec2{0, -630}));
            list->container()->setPosition(0, -610);
        }

        // The claim ends with its touch: the next touch of the same id scrolls.
        claimer->removeFromParent();
        drag({500, 400}, {530, 500});
        EXPECT_EQ(list->contentOffset(), (Vec2{0, -510}));
    }
}

TEST_F(ScrollViewTest, AClaimOnOneFingerLeavesAnotherFree) {
    // The list tracks finger 1; a claim of finger 2 (never tracked) changes nothing.
    Director::instance().dispatchTouches(TouchPhase::Began, at({500, 400}, 1));
    Director::instance().dispatchTouches(TouchPhase::Began, at({520, 400}, 2));
    list->claimTouch(2);
    Director::instance().dispatchTouches(TouchPhase::Moved, at({500, 450}, 1));
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -560}));
    Director::instance().dispatchTouches(TouchPhase::Ended, at({520, 400}, 2));
    Director::instance().dispatchTouches(TouchPhase::Ended, at({500, 450}, 1));
    // A claim made for a touch the list never hears of again is dropped with
    // the list's next stop, not carried over to the next finger of that id.
    list->claimTouch(7);
    list->setTouchEnabled(false);
    list->setTouchEnabled(true);
    Director::instance().dispatchTouches(TouchPhase::Began, at({500, 400}, 7));
    Director::instance().dispatchTouches(TouchPhase::Moved, at({500, 450}, 7));
    Director::instance().dispatchTouches(TouchPhase::Ended, at({500, 450}, 7));
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -510}));
}

}  // namespace
