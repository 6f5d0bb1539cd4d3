// Timing of actions: exact landing, leftover passing, composites, easing, drift.
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Adds nothing to the common fixture; it gives these tests a suite name of their own.
class ActionTiming : public EngineTest {};

// When each call-back of a sequence fires, in ticks after it starts.
struct SequenceCase {
    const char* name;
    std::vector<double> delays;  // delay before each call-back, in seconds
    // Counted from the start of the sequence and not from the previous call-back: delays of 1.0
    // and 0.5 seconds give 60 and 90 at 60 ticks a second.
    std::vector<int> expectedTicks;
};

TEST_F(ActionTiming, SequenceCallbacksFireOnTheTickTheirDelayEnds) {
    // A delay of 0.01 seconds is 0.6 of a tick, so two of them end at 0.6 and 1.2 ticks and fire
    // on ticks 1 and 2. A leading zero delay fires on tick 1, the first on which the action
    // advances. The float 0.1f is slightly more than 0.1, yet three of them must still land on 6,
    // 12 and 18 and not a tick late.
    const SequenceCase cases[] = {
        {"plain", {1.0, 0.5}, {60, 90}},
        {"zero delay runs in the same tick", {0.25, 0.0, 0.0}, {15, 15, 15}},
        {"leftover carries over", {0.1, 0.1, 0.1}, {6, 12, 18}},
        {"durations off the tick grid", {0.01, 0.01}, {1, 2}},
        {"instant first", {0.0, 1.0}, {1, 60}},
        {"float durations", {double(0.1f), double(0.1f), double(0.1f)}, {6, 12, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = addSprite();
        std::vector<int> fired;
        // The director is not reset between cases, so ticks are counted from here.
        const uint64_t start = Director::instance().ticks();
        std::vector<Action*> steps;
        for (double d : c.delays) {
            steps.push_back(DelayTime::create(d));
            // The call-back refers to locals of this pass of the loop, so the sequence has to be
            // over before the pass ends. The longest case needs 90 of the 200 ticks run below.
            steps.push_back(CallFunc::create([&] { fired.push_back(int(Director::instance().ticks() - start)); }));
        }
        s->runAction(Sequence::create(steps));
        ticks(200);
        EXPECT_EQ(fired, c.expectedTicks);
        s->removeFromParent();
    }
}

TEST_F(ActionTiming, IntervalActionsLandExactlyOnTheirTargets) {
    Sprite* s = addSprite();
    // Start and target values are mostly ones that floats hold inexactly. Adding up small changes
    // would miss the targets by a rounding error, and the checks below are for exact equality.
    s->setPosition(10.3f, 20.7f);
    s->setRotation(350.f);
    s->setOpacity(0);
    s->runAction(MoveTo::create(0.37, {123.456f, -78.9f}));
    s->runAction(RotateTo::create(0.5, 10.f));
    s->runAction(ScaleTo::create(0.3, 0.65f, 1.3f));
    s->runAction(FadeTo::create(0.2, 201));
    s->runAction(TintTo::create(0.4, 10, 20, 30));
    // The longest action takes 0.5 seconds, or 30 ticks. The move takes 0.37 seconds, 22.2 ticks,
    // so it ends inside a tick and must stop at its target, not run past it.
    ticks(40);
    EXPECT_EQ(s->position(), (Vec2{123.456f, -78.9f}));
    EXPECT_EQ(s->rotation(), 10.f);
    EXPECT_EQ(s->scaleX(), 0.65f);
    EXPECT_EQ(s->scaleY(), 1.3f);
    EXPECT_EQ(s->opacity(), 201);
    EXPECT_EQ(s->color(), (Color3B{10, 20, 30}));
    // Finished actions leave the node by themselves.
    EXPECT_EQ(s->runningActionCount(), 0);
}

TEST_F(ActionTiming, RotateToTakesTheShorterWay) {
    Sprite* s = addSprite();
    s->setRotation(350.f);
    s->runAction(RotateTo::create(1.0, 10.f));
    ticks(30);
    EXPECT_NEAR(s->rotation(), 360.f, 0.5f);  // halfway through +20, not -340
    ticks(30);
    // Going from 350 by +20 reaches 370, and the end value is the 10 that was asked for.
    EXPECT_EQ(s->rotation(), 10.f);
}

TEST_F(ActionTiming, ByActionsAreRelativeToTheStart) {
    Sprite* s = addSprite();
    s->setPosition(100, 100);
    s->setScale(2.f);
    s->setRotation(30.f);
    s->runAction(MoveBy::create(0.5, {0, -15}));
    s->runAction(ScaleBy::create(0.5, 0.5f));
    s->runAction(RotateBy::create(0.5, -11.f));
    // Thirty ticks are the full half second: 100 - 15 = 85, 2 x 0.5 = 1 and 30 - 11 = 19.
    ticks(30);
    EXPECT_EQ(s->position(), (Vec2{100, 85}));
    EXPECT_EQ(s->scale(), 1.f);
    EXPECT_EQ(s->rotation(), 19.f);
}

// Moves on one node add their changes to its position and do not overwrite each other. The end is
// therefore the target of the MoveTo plus the offset of the MoveBy, 480 + 15 = 495. A MoveTo that
// set its target outright would lose the 15.
TEST_F(ActionTiming, TwoMovesAtOnceAddUp) {
    Sprite* s = addSprite();
    s->setPosition(0, 0);
    s->runAction(MoveBy::create(1.0, {0, 15}));
    s->runAction(MoveTo::create(1.0, {320, 480}));
    ticks(60);
    EXPECT_NEAR(s->position().x, 320.f, 1e-3);
    EXPECT_NEAR(s->position().y, 495.f, 1e-3);
}

TEST_F(ActionTiming, RepeatRunsItsCountAndSpawnEndsWithItsLongestPart) {
    Sprite* s = addSprite();
    int calls = 0;
    s->runAction(Repeat::create(Sequence::create({DelayTime::create(0.25), CallFunc::create([&] { ++calls; })}), 4));
    // The rounds end on ticks 15, 30, 45 and 60, so one tick before the end three calls have been
    // made.
    ticks(59);
    EXPECT_EQ(calls, 3);
    ticks(1);
    EXPECT_EQ(calls, 4);
    // Two more seconds show that no fifth round starts.
    ticks(120);
    EXPECT_EQ(calls, 4);

    int endTick = -1;
    const uint64_t start = Director::instance().ticks();
    // The move is over after 30 ticks and the fade after 60. The next step of the sequence waits
    // for the longer one.
    s->runAction(Sequence::create({Spawn::create({MoveBy::create(0.5, {10, 0}), FadeOut::create(1.0)}),
                                   CallFunc::create([&] { endTick = int(Director::instance().ticks() - start); })}));
    ticks(90);
    EXPECT_EQ(endTick, 60);
    EXPECT_EQ(s->opacity(), 0);
}

TEST_F(ActionTiming, RepeatForeverKeepsExactTimeOverTenMinutes) {
    Sprite* s = addSprite();
    int loops = 0;
    double lastAt = 0;
    // A round lasts 0.3 + 0.7 = 1 second. If the time left over at the end of a step or a round
    // were dropped, or rounding errors added up, the count after ten minutes would fall short of
    // 600.
    s->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.3, {0, 15}), MoveBy::create(0.7, {0, -15}), CallFunc::create([&] {
             ++loops;
             lastAt = now();
         })})));
    seconds(600);
    EXPECT_EQ(loops, 600);
    EXPECT_NEAR(lastAt, 600.0, 1.0 / 60.0);
    // Each round goes up 15 and down 15, so anything but 0 here is drift in the position.
    EXPECT_NEAR(s->position().y, 0.f, 1e-3);
}

TEST_F(ActionTiming, BlinkTogglesAndRestoresVisibility) {
    Sprite* s = addSprite();
    std::vector<bool> seen;
    s->runAction(Blink::create(1.0, 2));
    // Looks at the node after each tick. The test asks only that both states are seen and that the
    // node ends visible, and leaves the exact blink pattern open.
    for (int i = 0; i < 60; ++i) {
        ticks(1);
        seen.push_back(s->isVisible());
    }
    EXPECT_TRUE(s->isVisible());
    EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), true), 0);
}

TEST_F(ActionTiming, BounceOutEndsOnTargetAndOvershootsNever) {
    // Adding 0.01 over and over in floats may not reach 1 exactly, so the end of the curve has its
    // own check below. The upper bound leaves a little room for rounding.
    for (float t = 0; t <= 1.f; t += 0.01f) {
        EXPECT_GE(EaseBounceOut::curve(t), 0.f);
        EXPECT_LE(EaseBounceOut::curve(t), 1.0001f);
    }
    EXPECT_FLOAT_EQ(EaseBounceOut::curve(1.f), 1.f);
    Sprite* s = addSprite();
    // The scale shrinks from 1.2 to 1.0, and the eased action must still end on exactly 1.0.
    s->setScale(1.2f);
    s->runAction(EaseBounceOut::create(ScaleTo::create(0.5, 1.0f)));
    ticks(30);
    EXPECT_EQ(s->scale(), 1.0f);
}

TEST_F(ActionTiming, JumpToLandsAndRisesInBetween) {
    Sprite* s = addSprite();
    s->setPosition(0, 0);
    // Two jumps in a second take 30 ticks each: the top of the first, 50, is at tick 15, the
    // ground at tick 30 and the landing at tick 60.
    s->runAction(JumpTo::create(1.0, {100, 0}, 50, 2));
    ticks(15);
    EXPECT_NEAR(s->position().y, 50.f, 1.f);
    ticks(15);
    EXPECT_NEAR(s->position().y, 0.f, 1.f);
    ticks(30);
    EXPECT_EQ(s->position(), (Vec2{100, 0}));
}

TEST_F(ActionTiming, InstantVisibilityAndFlipActions) {
    Sprite* s = addSprite();
    s->runAction(Sequence::create({Hide::create(), FlipX::create(true), FlipY::create(true)}));
    // All three steps take no time, so a single tick runs the whole sequence.
    ticks(1);
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(s->flipX());
    EXPECT_TRUE(s->flipY());
    s->runAction(Show::create());
    ticks(1);
    EXPECT_TRUE(s->isVisible());
}

TEST_F(ActionTiming, TaggedActionsCanBeFoundAndStopped) {
    Sprite* s = addSprite();
    // setTag hands back the action, so it can be chained into runAction.
    s->runAction(MoveBy::create(1.0, {100, 0})->setTag(7));
    s->runAction(FadeOut::create(1.0));
    ASSERT_NE(s->actionByTag(7), nullptr);
    ticks(30);
    s->stopActionByTag(7);
    EXPECT_EQ(s->actionByTag(7), nullptr);
    // The move stays where it was stopped, while the fade of the same node goes on to its end at
    // tick 60.
    const Vec2 at = s->position();
    ticks(30);
    EXPECT_EQ(s->position(), at);
    EXPECT_EQ(s->opacity(), 0);
}

// Stopping one action of a node leaves its others and every other node's
// running, before and after the stopped ones are swept away at a tick; the
// oldest of several with one tag is the one found and stopped.
TEST_F(ActionTiming, StoppingOneActionLeavesEveryOtherRunning) {
    std::vector<Sprite*> nodes;
    for (int i = 0; i < 40; ++i) {
        nodes.push_back(addSprite());
        // Both moves carry the same tag: the older goes right and the younger up, so the final
        // position tells which of them was stopped.
        nodes.back()->runAction(MoveBy::create(1.0, {60, 0})->setTag(1));
        nodes.back()->runAction(MoveBy::create(1.0, {0, 60})->setTag(1));
    }
    for (int i = 0; i < 40; i += 2) {
        // The pointer is kept just to compare it, to show that the tag now leads to another
        // action.
        Action* first = nodes[size_t(i)]->actionByTag(1);
        nodes[size_t(i)]->stopActionByTag(1);
        EXPECT_NE(nodes[size_t(i)]->actionByTag(1), first);  // the younger one is left
        EXPECT_EQ(nodes[size_t(i)]->runningActionCount(), 1);
    }
    ticks(30);
    // Stopped and started again, over and over, between ticks.
    Action* again = MoveBy::create(0.5, {0, 0});
    // No tick runs inside this loop, so entries of stopped actions are not swept away in between.
    // The count after it must still be the node's own two moves.
    for (int k = 0; k < 100; ++k) {
        nodes[1]->runAction(again);
        nodes[1]->stopAction(again);
    }
    EXPECT_EQ(nodes[1]->runningActionCount(), 2);
    ticks(30);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        // Odd nodes kept both moves and end at (60, 60). Even nodes lost the older one and end at
        // (0, 60).
        EXPECT_EQ(nodes[size_t(i)]->position(), i % 2 ? Vec2(60, 60) : Vec2(0, 60));
        EXPECT_EQ(nodes[size_t(i)]->runningActionCount(), 0);
    }
}

TEST_F(ActionTiming, PausedNodesAndNodesOffStageDoNotAdvance) {
    Sprite* s = addSprite();
    s->setPosition(0, 0);
    s->runAction(MoveBy::create(1.0, {60, 0}));
    // Half the move is done at tick 30. The paused ticks must not count, so the 30 after resume
    // complete it exactly.
    ticks(30);
    s->pause();
    ticks(30);
    EXPECT_NEAR(s->position().x, 30.f, 1e-3);
    s->resume();
    ticks(30);
    EXPECT_EQ(s->position().x, 60.f);

    // The RefPtr keeps the sprite alive while it has no parent; nothing else holds it over the
    // ticks that follow.
    RefPtr<Sprite> off = Sprite::createBlank({1, 1});
    off->runAction(MoveBy::create(0.5, {10, 0}));
    ticks(60);
    EXPECT_EQ(off->position().x, 0.f);
    scene->addChild(off);
    // The time spent off stage was not charged to the action, so it needs its full 30 ticks from
    // here.
    ticks(30);
    EXPECT_EQ(off->position().x, 10.f);
}

TEST_F(ActionTiming, CallbacksMayStopOrRemoveTheirOwnNode) {
    Sprite* s = addSprite();
    int after = 0;
    // Once a call-back has removed its node, the rest of the same sequence must not run, although
    // it is in the middle of being stepped.
    s->runAction(Sequence::create({DelayTime::create(0.1), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                   CallFunc::create([&] { ++after; })}));
    Sprite* t = addSprite();
    t->runAction(Sequence::create({CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                                   CallFunc::create([&] { ++after; })}));
    Sprite* u = addSprite();
    // An endless repeat has to notice that its own inner step stopped it, or it would start
    // another round.
    u->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.05), CallFuncN::create([](Node* n) { n->stopAllActions(); })})));
    ticks(30);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(t->runningActionCount(), 0);
    EXPECT_EQ(u->runningActionCount(), 0);
    // The first sprite is gone; the two that only stopped their actions are still children of the
    // scene.
    EXPECT_EQ(scene->children().size(), 2u);
}

TEST_F(ActionTiming, ActionsOnOneNodeRunInTheOrderTheyStarted) {
    Sprite* s = addSprite();
    std::vector<int> order;
    // Each call-back holds its own copy of the number, so the list shows the order in which they
    // ran.
    for (int i = 0; i < 3; ++i) s->runAction(CallFunc::create([&order, i] { order.push_back(i); }));
    ticks(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(ActionTiming, SchedulesFireOnTimeAndStopWithCleanup) {
    Sprite* s = addSprite();
    std::vector<double> at;
    s->schedule([&](float) { at.push_back(now()); }, 5.0f, "happy");
    seconds(16);
    // Sixteen seconds hold the calls at 5, 10 and 15.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 5.0, 1e-9);
    EXPECT_NEAR(at[2], 15.0, 1e-9);
    s->removeFromParent();
    // Two more calls would be due in this time if the schedule outlived the node's removal.
    seconds(10);
    EXPECT_EQ(at.size(), 3u);
}

}  // namespace
