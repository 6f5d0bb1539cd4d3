// Character selection: pop-in, taps ignored until ready, the choice and its
// 2.25 s flight, and where it leads.
#include <gtest/gtest.h>

#include "screens/selection/SceneSelection.h"
#include "screens/selection/SelectionScene.h"
#include "support/ScreenTest.h"

namespace {

using engine::Vec2;

// There is no set-up that starts the screen, because each test first has to say which activity the
// visit is for.
class SelectionSceneTest : public support::ScreenTest {
protected:
    void startFor(int activity) {
        // Stored before the start, in the same order as in the game, where the activity tile
        // writes it before this screen is entered.
        SceneSelection::levelselected = activity;
        ASSERT_TRUE(h.start("SelectionScene"));
    }
    engine::Sprite* tile(int baby) const {
        engine::Sprite* s = h.findByPicture("selectionscene/" + std::to_string(baby) + ".png");
        EXPECT_NE(s, nullptr) << baby;
        return s;
    }
    // Tiles grow, bob and fly, so the centre is taken at the moment of the tap.
    void tapTile(int baby) { h.tap(h.centreOf(tile(baby))); }
    support::StubActivityScreens stubs;
};

TEST_F(SelectionSceneTest, TilesPopInEverySevenTenthsWithAPopSound) {
    startFor(2);
    EXPECT_EQ(h.analytics(), std::vector<std::string>{"SelectCharacter_ScreenLoad"});
    // Stopping all audio must be the first thing recorded, or it would also cut off sounds begun
    // by this screen.
    EXPECT_EQ(h.audio().events().front().op, engine::RecordingAudio::Op::StopAll);
    for (int baby = 1; baby <= 4; ++baby) EXPECT_EQ(tile(baby)->scale(), 0.f);
    // Past the last pop at 2.1 s and past 2.3 s, when taps begin to count.
    h.advance(2.4);
    std::vector<double> pops;
    for (const auto& e : h.timedEffects())
        if (e.file == "sounds/bubleblow.mp3") pops.push_back(e.time);
    // The first pop comes with the first tick.
    const std::vector<double> expected{1.0 / 60, 0.7, 1.4, 2.1};
    // Fatal, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(pops.size(), expected.size());
    for (size_t i = 0; i < pops.size(); ++i) EXPECT_NEAR(pops[i], expected[i], 1e-9);
    EXPECT_TRUE(h.screenAs<SelectionScene>()->touchReady());
}

TEST_F(SelectionSceneTest, TilesStandAtTheirPlacesAndBob) {
    startFor(2);
    const Vec2 positions[] = {{174.6f, 506.6f}, {467.6f, 507.4f}, {174.6f, 215.0f}, {466.9f, 215.0f}};
    // Tags run from 1 and the array from 0, hence the minus one. Positions are compared exactly
    // because the bobbing has not begun.
    for (int baby = 1; baby <= 4; ++baby) {
        EXPECT_EQ(tile(baby)->position(), positions[baby - 1]);
        EXPECT_EQ(tile(baby)->tag(), baby);
        EXPECT_EQ(tile(baby)->zOrder(), 1);
    }
    EXPECT_EQ(tile(3)->anchor(), Vec2(0.5f, 0.45f));
    // Tile 1 is full size at 0.2 s and bobs up 15 points over 0.7 s, down over 1 s.
    h.advance(0.2 + 0.7);
    // At 0.9 s tile 1 is at the top of its bob, 506.6 + 15 = 521.6, and one second later it is
    // back at 506.6.
    EXPECT_NEAR(tile(1)->position().y, 506.6f + 15, 1e-3);
    h.advance(1.0);
    EXPECT_NEAR(tile(1)->position().y, 506.6f, 1e-3);
}

TEST_F(SelectionSceneTest, EachPortraitBlinksOnItsOwnRhythm) {
    startFor(2);
    std::vector<engine::Sprite*> lids;
    for (int baby = 1; baby <= 4; ++baby) {
        engine::Sprite* l = h.findByPicture("BathScene/character/eyes/" + std::to_string(baby) + ".png");
        ASSERT_NE(l, nullptr);
        // As a child of the tile, the lid moves and scales with its portrait. Opacity 0 means the
        // eye is open and 255 that it is shut.
        EXPECT_EQ(l->parent(), tile(baby));
        EXPECT_EQ(l->opacity(), 0);
        lids.push_back(l);
    }
    const float scales[] = {0.625f, 0.675f, 0.625f, 0.65f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(lids[static_cast<size_t>(i)]->scale(), scales[i]);
    // First blinks (fully shut) at 2.1, 2.6, 3.1 and 3.6 s.
    const double shut[] = {2.1, 2.6, 3.1, 3.6};
    double now = 0;
    for (int i = 0; i < 4; ++i) {
        // Stops 0.15 s before the blink is complete, when the lid must still be clear. For the
        // first baby that is 1.95 s; for the second the step is 2.6 - 0.15 - 2.117, about 0.333 s.
        h.advance(shut[i] - 0.15 - now);
        EXPECT_EQ(lids[static_cast<size_t>(i)]->opacity(), 0) << i;
        h.advance(0.15 + 1.0 / 60);
        // Keeps the time elapsed since the start, including the extra tick, so that the next step
        // is measured from the right moment.
        now = shut[i] + 1.0 / 60;
        EXPECT_EQ(lids[static_cast<size_t>(i)]->opacity(), 255) << i;
    }
}

TEST_F(SelectionSceneTest, TapsBeforeTwoPointThreeSecondsAreIgnored) {
    startFor(2);
    // Two ticks short of 2.3 s, about 2.267 s; the two ticks further down reach the limit exactly.
    h.advance(2.3 - 2.0 / 60);
    h.clearRecords();
    // Tile 1 is already large enough to be hit, so a tap without effect shows that the screen
    // ignored it, not that it missed.
    ASSERT_GT(tile(1)->scale(), 0.9f);  // visible and hittable
    for (int baby = 1; baby <= 4; ++baby) tapTile(baby);
    EXPECT_TRUE(h.effects().empty());
    EXPECT_TRUE(h.analytics().empty());
    EXPECT_EQ(SelectionScene::characterseleted, 1);
    h.ticks(2);
    ASSERT_TRUE(h.screenAs<SelectionScene>()->touchReady());
    tapTile(2);
    EXPECT_EQ(SelectionScene::characterseleted, 2);
}

struct BabyCase {
    int baby;
    const char* event;
};

class BabyChoiceTest : public SelectionSceneTest, public ::testing::WithParamInterface<BabyCase> {};

TEST_P(BabyChoiceTest, ChosenBabyFliesToTheCentreAndTheActivityStartsAfterTwoAndAQuarterSeconds) {
    const BabyCase c = GetParam();
    startFor(2);
    h.advance(2.5);
    h.clearRecords();
    // The pointer is kept because the same sprite is followed through its whole flight.
    engine::Sprite* chosen = tile(c.baby);
    tapTile(c.baby);
    EXPECT_EQ(SelectionScene::characterseleted, c.baby);
    EXPECT_EQ(h.analytics(), std::vector<std::string>{c.event});
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    // The jump to 1.1 happens in the tap itself, before any time passes.
    EXPECT_FLOAT_EQ(chosen->scale(), 1.1f);
    // The loop includes the chosen tile, so it checks that the other three are hidden and this one
    // is not.
    for (int other = 1; other <= 4; ++other) EXPECT_EQ(tile(other)->isVisible(), other == c.baby);

    // First flip: flat at 0.25 s, back at 0.5 s.
    h.advance(0.25);
    EXPECT_NEAR(chosen->scaleX(), 0.f, 1e-4);
    // Only the width shrinks in a flip; the height stays at 1, and the 1.1 of the tap is gone by
    // now.
    EXPECT_FLOAT_EQ(chosen->scaleY(), 1.f);
    h.advance(0.25);
    EXPECT_NEAR(chosen->scaleX(), 1.f, 1e-4);
    // 0.25 + 0.25 + 1.75 makes 2.25 s, less one tick, so the next tick must bring the change.
    h.advance(1.75 - 1.0 / 60);
    EXPECT_EQ(h.screenName(), "SelectionScene");
    h.ticks(1);
    EXPECT_EQ(h.screenName(), "BathScene");
    EXPECT_EQ(SelectionScene::characterseleted, c.baby);
}

INSTANTIATE_TEST_SUITE_P(Babies, BabyChoiceTest,
                         ::testing::Values(BabyCase{1, "SelectCharacter_William_Load"},
                                           BabyCase{2, "SelectCharacter_Jimmy_Load"},
                                           BabyCase{3, "SelectCharacter_Lola_Load"},
                                           BabyCase{4, "SelectCharacter_Sophia_Load"}));

TEST_F(SelectionSceneTest, TheChosenTileReachesTheCentreInOneSecondBesidesItsBobbing) {
    startFor(2);
    h.advance(2.5);
    engine::Sprite* chosen = tile(4);
    const Vec2 before = chosen->position();
    // Between 0 and 15 above the resting height of tile 4. It widens the tolerance on y below: an
    // offset of 10 allows 480 plus or minus 25.
    const float bobOffset = before.y - 215.0f;  // where the bobbing has it now
    tapTile(4);
    h.advance(1.0);
    EXPECT_NEAR(chosen->position().x, 320.f, 1e-3);
    // The bobbing goes on, so only x is exact.
    EXPECT_NEAR(chosen->position().y, 480.f, 15.f + std::abs(bobOffset));
}

TEST_F(SelectionSceneTest, AfterAChoiceTheOtherBabiesCannotBeTapped) {
    startFor(3);
    h.advance(2.5);
    // Noted before the choice, because these tiles are hidden afterwards.
    const Vec2 others[] = {h.centreOf(tile(1)), h.centreOf(tile(2)), h.centreOf(tile(4))};
    tapTile(3);
    // Removes the event of the choice itself, so an empty list proves that the later taps did
    // nothing.
    h.clearRecords();
    for (Vec2 p : others) h.tap(p);
    EXPECT_TRUE(h.analytics().empty());
    EXPECT_EQ(SelectionScene::characterseleted, 3);
    h.advance(2.25);
    EXPECT_EQ(h.screenName(), "CareScene");
}

TEST_F(SelectionSceneTest, TheChosenBabyCannotBeChosenAgainWhileItFlies) {
    startFor(2);
    h.advance(2.5);
    tapTile(2);
    engine::Sprite* chosen = tile(2);
    // The tile is edge-on at 0.25 s, so by 0.3 s it has some width again and the tap has something
    // to hit.
    h.advance(0.3);
    h.clearRecords();
    h.tap(h.centreOf(chosen));
    EXPECT_TRUE(h.analytics().empty());
    EXPECT_TRUE(h.effects().empty());
    // Completes one second from the first tap. Arriving at 320 on time shows that the second tap
    // did not restart the flight.
    h.advance(0.7);
    EXPECT_NEAR(chosen->position().x, 320.f, 1e-3);
}

struct LevelCase {
    int activity;
    const char* screen;
};

class LoadLevelTest : public SelectionSceneTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LoadLevelTest, LeadsToTheScreenOfTheChosenActivity) {
    const LevelCase c = GetParam();
    startFor(c.activity);
    h.advance(2.5);
    tapTile(1);
    h.advance(2.25);
    EXPECT_EQ(h.screenName(), c.screen);
    // One more second shows that no further change is waiting, and that the screen really stays
    // for activities that lead nowhere.
    h.advance(1);
    EXPECT_EQ(h.screenName(), c.screen);
}

// Activity 1 has its own screen, reached directly from the activity selection, so here it counts
// as outside the range just like 0 and 9.
INSTANTIATE_TEST_SUITE_P(Activities, LoadLevelTest,
                         ::testing::Values(LevelCase{2, "BathScene"}, LevelCase{3, "CareScene"},
                                           LevelCase{4, "CleaningScene"}, LevelCase{5, "RoomDecorationScene"},
                                           LevelCase{6, "DressupScene"}, LevelCase{7, "FirstBirthDayScene"},
                                           LevelCase{8, "FeedingScene"},
                                           // Outside 2..8 the animation runs and the screen stays.
                                           LevelCase{0, "SelectionScene"}, LevelCase{1, "SelectionScene"},
                                           LevelCase{9, "SelectionScene"}));

// A plain test with its own harness instead of the fixture, whose stubs member stands for the very
// screens that have to be absent here.
TEST(SelectionSceneWithoutScreens, AMissingActivityScreenLeavesTheScreenAsItIs) {
    support::ScreenHarness h;
    ASSERT_TRUE(h.hasAssetPack());
    for (int a = 1; a <= 8; ++a) app::unregisterScreen(support::StubActivityScreens::nameOf(a));
    // Activity 5 would normally lead to RoomDecorationScene, which is among the names just
    // unregistered.
    SceneSelection::levelselected = 5;
    ASSERT_TRUE(h.start("SelectionScene"));
    h.advance(2.5);
    h.tap(support::ScreenHarness::centreOf(h.findByPicture("selectionscene/1.png")));
    // Longer than the 2.25 s flight, so the change has been due and found no screen to go to.
    h.advance(3);
    EXPECT_EQ(h.screenName(), "SelectionScene");
    // The screens were removed through a free function rather than the harness, so they are
    // registered again for the tests that follow.
    registerAllScreens();
}

}  // namespace
