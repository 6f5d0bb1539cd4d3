// The wish cycle: counting turns that start again after the last, turns the
// screen sets itself, draws among wishes, lost wishes and the answer rules.
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "kit/Place.h"
#include "kit/WishCycle.h"
#include "support/ScreenTest.h"

namespace {

engine::Scene* bareScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    return scene;
}

// A cycle over three wishes whose pause flag, random number and counters are plain fields, so a
// test steers the draw and counts what was called.
class WishCycleTest : public support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(h.start(&bareScene));
        bubble.build(h.screen(), {400, 700}, 1);
        for (int i = 0; i < 3; ++i)
            icons.push_back(bubble.addWish(kit::put(bubble.bubble(), "common/homebtn.png", {80, 80}, 1).hidden()));
    }
    // Called by each test with its own turns. The lambdas read `paused` and `u` at the time of a
    // wish, so changing them after the build takes effect.
    void build(bool counting, std::vector<kit::WishTurn> turns, kit::WishTurn otherwise = {}) {
        cycle.build(&bubble,
                    {.timeline = h.screen(),
                     .paused = [this] { return paused; },
                     .popSound = [this] { ++pops; },
                     .uniform = [this] { return u; },
                     .counting = counting},
                    {{icons[0], [this] { ++shownFirst; }}, {icons[1], {}}, {icons[2], {}}}, std::move(turns),
                    std::move(otherwise));
    }
    // Index of the first visible picture, or -1 when none is; all three start hidden.
    int shown() const {
        for (size_t i = 0; i < icons.size(); ++i)
            if (icons[i]->isVisible()) return static_cast<int>(i);
        return -1;
    }

    kit::WishBubble bubble;
    kit::WishCycle cycle;
    std::vector<engine::Sprite*> icons;
    bool paused = false;
    double u = 0;
    int pops = 0;
    int shownFirst = 0;
};

TEST_F(WishCycleTest, CountingTurnsStartAgainAfterTheLast) {
    build(true, {{{0}}, {{1}}, {{2}}});
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        cycle.ShowRandomThinking();
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
    // The turn counts from 1 and wraps after the third: 1, 2, 3, 1, 2. The first wish came up on
    // the first and fourth calls, hence the 2 in `shownFirst`.
    EXPECT_EQ(cycle.turn(), 2);
    EXPECT_EQ(pops, 5);
    EXPECT_EQ(shownFirst, 2);
}

TEST_F(WishCycleTest, ADrawTakesTheIntegerPartOfNinetyNineTimesTheRandomModuloTheChoices) {
    // With a single turn in the list the count wraps each time, so every draw below picks from the
    // same three wishes.
    build(true, {{{0, 1, 2}}});
    // 99 u: 0 -> 0, 0.02 -> 1, 0.03 -> 2, 0.34 -> 33 -> 0, 0.999 -> 98 -> 2; outside [0, 1] held to its ends.
    const std::pair<double, int> cases[] = {{0, 0}, {0.02, 1}, {0.03, 2}, {0.34, 0}, {0.999, 2}, {-3, 0}, {7, 0}};
    for (const auto& [value, expected] : cases) {
        u = value;
        cycle.ShowRandomThinking();
        EXPECT_EQ(shown(), expected) << value;
    }
}

TEST_F(WishCycleTest, TheScreenSetsTheTurnWhenNotCounting) {
    // Turn 1 shows wish 1, turn 2 shows wish 2, and a turn beyond the list draws from wishes 0 and
    // 2.
    build(false, {{{1}}, {{2}}}, {{0, 2}});
    cycle.setTurn(2);
    cycle.ShowRandomThinking();
    EXPECT_EQ(shown(), 2);
    // Without counting, showing a wish leaves the turn alone, so the same wish comes again.
    cycle.ShowRandomThinking();
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(cycle.turn(), 2);
    cycle.setTurn(4);
    u = 0.02;  // 1 of the two choices
    // Turn 4 has no entry of its own. 99 * 0.02 = 1.98 gives 1, and 1 modulo 2 picks the second
    // choice, wish 2.
    cycle.ShowRandomThinking();
    EXPECT_EQ(shown(), 2);
}

TEST_F(WishCycleTest, AWishFallingDueWhilePausedIsLost) {
    build(true, {{{0}}, {{1}}});
    paused = true;
    cycle.ShowRandomThinking();
    // The turn does not advance, no sound plays and nothing shows; the wish is dropped, not put
    // off.
    EXPECT_EQ(cycle.turn(), 0);
    EXPECT_EQ(pops, 0);
    EXPECT_EQ(shown(), -1);
}

TEST_F(WishCycleTest, AnAnswerSchedulesTheNextWishAsItsRuleSays) {
    build(true, {{{0}}, {{1}}, {{2}}});
    cycle.ShowRandomThinking();
    h.advance(1);
    // Not the wish shown: nothing, unless the rule says always.
    EXPECT_FALSE(cycle.answer(icons[1], 0.2, kit::NextWish::IfAnswered, 5));
    // 6 s is longer than the 5 s delay, so a turn still at 1 shows that the refused answer
    // scheduled nothing.
    h.advance(6);
    EXPECT_EQ(cycle.turn(), 1);
    EXPECT_FALSE(cycle.answer(icons[1], 0.2, kit::NextWish::Always, 5));
    EXPECT_EQ(shown(), 0);
    // Just short of the 5 s the refused answer did schedule under the Always rule; the next 0.2 s
    // cross it and wish 1 appears.
    h.advance(4.9);
    EXPECT_EQ(cycle.turn(), 1);
    h.advance(0.2);
    EXPECT_EQ(cycle.turn(), 2);
    // The wish shown: it closes and the next comes; two answers make two wishes.
    EXPECT_TRUE(cycle.answer(icons[1], 0.2, kit::NextWish::IfAnswered, 5));
    // A second wish on top of the one the answer scheduled. Both fall due 5 s from now, and
    // neither replaces the other.
    cycle.scheduleNext(5);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(bubble.bubble()->scale(), 0);
    h.advance(5);
    EXPECT_EQ(cycle.turn(), 1);  // 2 -> 3 -> (after the last) 1
}

}  // namespace
