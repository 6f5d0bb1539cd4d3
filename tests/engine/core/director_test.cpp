// Scene replacement and lifetime, transitions, the frame loop, view
// conversion and touch delivery.
#include "EngineFixture.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/Renderer.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class DirectorTest : public EngineTest {};

// Counts its own destruction through a pointer. The pointer must be set before the node can be
// freed, and the counter must outlive the node.
struct FreedProbe : Sprite {
    int* freed = nullptr;
    ~FreedProbe() override { ++*freed; }
};

// A layer that records the touches it gets.
class TouchLayer : public Layer {
public:
    // The touch is recorded before the hook runs, so it is in the log even when the hook replaces
    // the scene.
    void onTouchesBegan(const TouchSet& t) override { log.push_back({'b', t}); if (onBegan) onBegan(); }
    void onTouchesMoved(const TouchSet& t) override { log.push_back({'m', t}); }
    void onTouchesEnded(const TouchSet& t) override { log.push_back({'e', t}); }
    // One entry per call, with 'b', 'm' or 'e' for began, moved and ended, and the touches that
    // came together in it.
    std::vector<std::pair<char, TouchSet>> log;
    std::function<void()> onBegan;
};

TEST_F(DirectorTest, ReplacedSceneIsFreedAndItsPendingCallbacksNeverRun) {
    int freed = 0;
    int fired = 0;
    for (int i = 0; i < 3; ++i) {
        auto* p = createWithInit<FreedProbe>();
        p->freed = &freed;
        scene->addChild(p);
        p->runAction(Sequence::create({DelayTime::create(1.0), CallFunc::create([&] { ++fired; })}));
        p->schedule([&](float) { ++fired; }, 0.5f, "tick");
    }
    // Ten ticks are a sixth of a second, so neither the half-second schedule nor the one-second
    // action is due when the scene goes.
    ticks(10);
    Director::instance().replaceScene(Scene::create());
    // The old scene and its three sprites are freed by the end of this tick.
    ticks(1);
    EXPECT_EQ(freed, 3);
    // Goes well past both due times. A call-back that survived its node would be counted here.
    seconds(3);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Director::instance().actionManager().size(), 0u);
}

TEST_F(DirectorTest, ACallbackMayReplaceTheSceneItRunsIn) {
    int after = 0;
    Sprite* s = addSprite();
    // The next scene does not run for another half second, so it needs an owner until then. The
    // call-back holds a reference of its own as well.
    RefPtr<Scene> next = Scene::create();
    s->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([next] {
                                       Director::instance().replaceScene(next);
                                   }),
                                   CallFunc::create([&] { ++after; })}));
    Sprite* other = addSprite();
    // Due on the same tick as the replacement but started later. It belongs to the scene that was
    // just replaced, so it must not run any more.
    other->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ++after; })}));
    seconds(1);
    EXPECT_EQ(Director::instance().runningScene(), next);
    EXPECT_EQ(after, 0);
}

TEST_F(DirectorTest, TransitionDrawsBothScenesAndEndsWithTheOldFreed) {
    int freed = 0;
    auto* p = createWithInit<FreedProbe>();
    p->freed = &freed;
    scene->addChild(p);
    scene->addChild(Sprite::createBlank({10, 10}));
    Scene* next = Scene::create();
    next->addChild(Sprite::createBlank({10, 10}));
    int inFired = 0;
    // Runs on the new scene itself and is due halfway through the transition.
    next->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ++inFired; })}));
    Director::instance().replaceScene(next, Transition::SlideInFromLeft, 1.0);
    EXPECT_TRUE(Director::instance().isInTransition());
    seconds(0.5);
    EXPECT_EQ(inFired, 1);  // the new screen runs during the transition
    EXPECT_EQ(freed, 0);
    // Each screen has one blank sprite, so two solid draws mean that both were drawn. The probe
    // has no picture and adds none.
    CountingRenderer r;
    Director::instance().drawScene(r);
    EXPECT_EQ(r.solidDraws, 2);  // both screens
    seconds(0.5);
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_EQ(freed, 1);
    // The slide moves the new scene about, so it must finish exactly at the origin.
    EXPECT_EQ(next->position(), (Vec2{0, 0}));
}

TEST_F(DirectorTest, NoTouchesDuringATransition) {
    auto* layer = createWithInit<TouchLayer>();
    layer->setTouchEnabled(true);
    Scene* next = Scene::create();
    next->addChild(layer);
    Director::instance().replaceScene(next, Transition::MoveInFromLeft, 0.2);
    // dispatchTouches delivers at once, without a tick, so the transition is still under way here.
    Director::instance().dispatchTouches(TouchPhase::Began, {{0, {10, 10}}});
    EXPECT_TRUE(layer->log.empty());
    // A quarter second is 15 ticks, past the 12 of the transition.
    seconds(0.25);
    Director::instance().dispatchTouches(TouchPhase::Began, {{0, {10, 10}}});
    EXPECT_EQ(layer->log.size(), 1u);
}

TEST_F(DirectorTest, StoppedLoopPassesNoTime) {
    Sprite* s = addSprite();
    s->runAction(MoveBy::create(1.0, {60, 0}));
    ticks(30);
    Director::instance().stopAnimation();
    const double t = now();
    // These ticks must change neither the clock nor the move, so the 30 after the restart are just
    // what the move still needs.
    ticks(100);
    EXPECT_EQ(now(), t);
    EXPECT_NEAR(s->position().x, 30.f, 1e-3);
    Director::instance().startAnimation();
    ticks(30);
    EXPECT_EQ(s->position().x, 60.f);
}

TEST_F(DirectorTest, TimeIsAnExactTickCount) {
    // A sum of 3600 sixtieths would gather rounding errors; time derived from the tick count gives
    // 60.
    ticks(60 * 60);
    EXPECT_EQ(Director::instance().ticks(), 3600u);
    EXPECT_DOUBLE_EQ(now(), 60.0);
}

TEST_F(DirectorTest, ViewToDesignStretchesBothAxes) {
    // The design space is 640 x 960 with y upwards, while view y runs down from the top. Here x is
    // 240 / 480 x 640 = 320, and the top edge, 0, becomes 960.
    Director::instance().setViewSize({480, 720});
    const Vec2 d = Director::instance().convertToDesign({240, 0});
    EXPECT_FLOAT_EQ(d.x, 320.f);
    EXPECT_FLOAT_EQ(d.y, 960.f);
    // Each axis has its own factor: x is halved, from 1280 to 640, and y keeps its scale but is
    // flipped, from 960 to 0.
    Director::instance().setViewSize({1280, 960});  // aspect ratio not kept
    const Vec2 e = Director::instance().convertToDesign({1280, 960});
    EXPECT_FLOAT_EQ(e.x, 640.f);
    EXPECT_FLOAT_EQ(e.y, 0.f);
    // The way back doubles 320 to 640 and turns 480 into 960 - 480 = 480.
    const Vec2 back = Director::instance().convertToView({320, 480});
    EXPECT_FLOAT_EQ(back.x, 640.f);
    EXPECT_FLOAT_EQ(back.y, 480.f);
}

TEST_F(DirectorTest, TouchesCarryIdsPreviousLocationsAndDesignPoints) {
    auto* layer = createWithInit<TouchLayer>();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    // The view is half the design size, so view distances double: (160, 240) becomes (320, 480),
    // and the bottom-left corner (0, 480) becomes (0, 0).
    Director::instance().setViewSize({320, 480});
    Director::instance().queueTouches(TouchPhase::Began, {{3, {0, 480}}, {4, {160, 240}}});
    EXPECT_TRUE(layer->log.empty());  // queued touches wait for the tick
    ticks(1);
    // Moved and Ended are queued before the same tick. They must arrive as two calls, in this
    // order, and not be merged into one.
    Director::instance().queueTouches(TouchPhase::Moved, {{3, {10, 470}}});
    Director::instance().queueTouches(TouchPhase::Ended, {{3, {10, 470}}});
    ticks(1);
    ASSERT_EQ(layer->log.size(), 3u);
    EXPECT_EQ(layer->log[0].first, 'b');
    ASSERT_EQ(layer->log[0].second.size(), 2u);
    EXPECT_EQ(layer->log[0].second[0].location, (Vec2{0, 0}));
    EXPECT_EQ(layer->log[0].second[1].location, (Vec2{320, 480}));
    // Touch 3 moved alone. View (10, 470) is design (20, 20), and its previous location is where
    // it began, (0, 0), so the delta is (20, 20).
    const Touch& m = layer->log[1].second[0];
    EXPECT_EQ(m.id, 3);
    EXPECT_EQ(m.previousLocation, (Vec2{0, 0}));
    EXPECT_EQ(m.delta(), (Vec2{20, 20}));

    layer->setTouchEnabled(false);
    Director::instance().dispatchTouches(TouchPhase::Began, {{0, {1, 1}}});
    // Still three entries: a disabled layer gets nothing.
    EXPECT_EQ(layer->log.size(), 3u);
}

TEST_F(DirectorTest, TouchHandlerMayReplaceTheScene) {
    auto* layer = createWithInit<TouchLayer>();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    // A second enabled layer is still in line for the same touch when the first replaces the
    // scene, so the dispatch has to cope with the change halfway through its layers.
    auto* second = createWithInit<TouchLayer>();
    second->setTouchEnabled(true);
    scene->addChild(second);
    Scene* next = Scene::create();
    layer->onBegan = [next] { Director::instance().replaceScene(next); };
    Director::instance().dispatchTouches(TouchPhase::Began, {{0, {1, 1}}});
    EXPECT_EQ(Director::instance().runningScene(), next);
    // One more tick lets the director let go of the old scene after the handler has returned.
    ticks(1);
}

}  // namespace
