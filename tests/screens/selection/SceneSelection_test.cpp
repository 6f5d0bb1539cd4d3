// Activity selection: the rating request, one choice per visit, the 1.2 s
// delay, the rate dialogue and the back button.
#include <gtest/gtest.h>

#include "kit/AdManager.h"
#include "screens/selection/SceneSelection.h"
#include "screens/selection/SelectionScene.h"
#include "support/ScreenTest.h"

namespace {

using engine::Vec2;

// Tests begin on a selection screen that has just been built and whose records are empty, so the
// exact lists of events and effects they expect hold only what their own taps caused.
class SceneSelectionTest : public support::ScreenTest {
protected:
    void SetUp() override {
        // An override replaces the base set-up, so it has to be called by hand, and first, because
        // the lines below already use h.
        ScreenTest::SetUp();
        // A fatal failure here also keeps the test body from running, so no test goes on without
        // its screen.
        ASSERT_TRUE(h.start("SceneSelection"));
        // Drops the load event and the rating request that building the screen records.
        h.clearRecords();
    }
    // Looks a tile up by its picture number rather than its tag, which lets the grid test check
    // the tag independently. EXPECT is used because ASSERT cannot stand in a function that returns
    // a value.
    engine::Sprite* tile(int tag) const {
        engine::Sprite* s = h.findByPicture("selection/" + std::to_string(tag) + ".png");
        EXPECT_NE(s, nullptr) << tag;
        return s;
    }
    engine::Sprite* sprite(const char* picture) const {
        engine::Sprite* s = h.findByPicture(picture);
        EXPECT_NE(s, nullptr) << picture;
        return s;
    }
    // The centre is worked out at the moment of the tap, so it follows a tile that is animating.
    void tapTile(int tag) { h.tap(h.centreOf(tile(tag))); }
    void tap(const char* picture) { h.tap(h.centreOf(sprite(picture))); }
    engine::Sprite* dialogue() const { return sprite("selection/ratedialogue/rate us_dlg_bg_v2.png"); }
    support::StubActivityScreens stubs;
};

TEST_F(SceneSelectionTest, BuildSendsItsEventAndAsksTheHostForTheRatingDialogue) {
    // SetUp has already thrown away the records of its own start, so the screen is started again
    // to get a fresh set.
    h.start("SceneSelection");
    ASSERT_EQ(h.analytics(), std::vector<std::string>{"ActivitySelectionScreen_Load"});
    const auto rating = h.hostCalls("ShowRatingDialogue");
    // Fatal, because the next check indexes the first call.
    ASSERT_EQ(rating.size(), 1u);
    const AdManager* ads = AdManager::getinstance();
    EXPECT_EQ(rating[0].args, (std::vector<std::string>{ads->ratingTitle(), ads->ratingMessage(), ads->ratingAccept(),
                                                        ads->ratingLater()}));
    // The analytics event goes first.
    EXPECT_EQ(h.host().calls.front().method, "SendAnalyticsInfo");
}

TEST_F(SceneSelectionTest, TilesStandInAGridWithTheRateTileInTheMiddle) {
    const Vec2 positions[] = {{118.0f, 681.8f}, {323.0f, 680.3f}, {526.5f, 681.0f}, {118.5f, 482.3f}, {526.7f, 482.6f},
                              {119.8f, 280.0f}, {323.4f, 277.7f}, {528.2f, 279.7f}, {325.3f, 480.0f}};
    // The array is in tag order, so tag 9, the rate tile, takes the last entry, which is the
    // middle of the grid. No time has passed yet, so exact positions can be compared.
    for (int tag = 1; tag <= 9; ++tag) {
        EXPECT_EQ(tile(tag)->position(), positions[tag - 1]) << tag;
        EXPECT_EQ(tile(tag)->tag(), tag);
    }
    // Activity tiles rock, the rate tile pulses.
    h.advance(0.5);
    // The rock goes from 6 degrees at 0.5 s to -6 at 1.5 s, a swing of 12 degrees in one second.
    // The pulse reads 1.1 at both moments, so a whole number of pulses fits in that second.
    EXPECT_NEAR(tile(1)->rotation(), 6.f, 1e-3);
    EXPECT_NEAR(tile(9)->scale(), 1.1f, 1e-4);
    h.advance(1.0);
    EXPECT_NEAR(tile(1)->rotation(), -6.f, 1e-3);
    EXPECT_NEAR(tile(9)->scale(), 1.1f, 1e-4);
    EXPECT_EQ(sprite("selection/back.png")->position(), Vec2(112.3f, 67.4f));
    // The dialogue is built with the screen and kept at scale zero; opening it only scales it up.
    EXPECT_EQ(dialogue()->scale(), 0.f);
}

struct ActivityCase {
    int activity;
    const char* event;
    const char* next;
};

class ActivityChoiceTest : public SceneSelectionTest, public ::testing::WithParamInterface<ActivityCase> {};

TEST_P(ActivityChoiceTest, TileStoresTheActivityAndLeavesAfterOnePointTwoSeconds) {
    const ActivityCase c = GetParam();
    tapTile(c.activity);
    // The choice is stored on the tap itself, well before the screen changes.
    EXPECT_EQ(SceneSelection::levelselected, c.activity);
    EXPECT_EQ(h.analytics(), std::vector<std::string>{c.event});
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    EXPECT_FALSE(h.screenAs<SceneSelection>()->tilesEnabled());
    h.advance(0.5);
    EXPECT_NEAR(tile(c.activity)->scale(), 1.3f, 1e-4);
    // 0.5 + 0.7 less one tick of 1/60 s is the last moment before 1.2 s. The old screen must still
    // be there, and the single tick that follows must change it.
    h.advance(0.7 - 1.0 / 60);
    EXPECT_EQ(h.screenName(), "SceneSelection");
    h.ticks(1);
    EXPECT_EQ(h.screenName(), c.next);
    EXPECT_EQ(SelectionScene::characterseleted, 1) << "no baby chosen yet";
}

// Activity 1 goes straight to its own screen, while 2 to 8 pass through the character selection
// first. Tile 9 is left out because it opens the rate dialogue instead.
INSTANTIATE_TEST_SUITE_P(
    Activities, ActivityChoiceTest,
    ::testing::Values(ActivityCase{1, "ActivitySelScr_MomCare_Load", "MotherCareScene"},
                      ActivityCase{2, "ActivitySelScr_BathFun_Load", "SelectionScene"},
                      ActivityCase{3, "ActivitySelScr_SleepTime_Load", "SelectionScene"},
                      ActivityCase{4, "ActivitySelScr_DoctorCare_Load", "SelectionScene"},
                      ActivityCase{5, "ActivitySelScr_RoomDeco_Load", "SelectionScene"},
                      ActivityCase{6, "ActivitySelScr_Dressup_Load", "SelectionScene"},
                      ActivityCase{7, "ActivitySelScr_BirthDay_Load", "SelectionScene"},
                      ActivityCase{8, "ActivitySelScr_FeedTime_Load", "SelectionScene"}));

TEST_F(SceneSelectionTest, OnlyTheFirstActivityTappedCounts) {
    tapTile(3);
    // Half of the 1.2 s delay, so the later taps arrive while the change is pending.
    h.advance(0.6);
    tapTile(5);
    tapTile(9);
    EXPECT_EQ(SceneSelection::levelselected, 3);
    EXPECT_EQ(h.analytics(), std::vector<std::string>{"ActivitySelScr_SleepTime_Load"});
    EXPECT_EQ(dialogue()->scale(), 0.f);
    // Completes 1.2 s counted from the first tap. Had the second tap restarted the delay, the
    // screen would not have changed yet.
    h.advance(0.6);
    EXPECT_EQ(h.screenName(), "SelectionScene");
    EXPECT_EQ(h.screensEntered().size(), 1u);
}

TEST_F(SceneSelectionTest, TwoFingersAtOnceChooseOneActivity) {
    // Both touches arrive in one call, with tile 6 listed first, and the first one wins.
    h.downMany({h.centreOf(tile(6)), h.centreOf(tile(2))});
    EXPECT_EQ(SceneSelection::levelselected, 6);
    EXPECT_EQ(h.analytics().size(), 1u);
}

TEST_F(SceneSelectionTest, BackButtonAfterAChoiceDropsThePendingChange) {
    tapTile(2);
    h.advance(0.6);
    tap("selection/back.png");
    EXPECT_EQ(h.screenName(), "MenuScene");
    // Well past the 1.2 s at which the dropped change would have fired.
    h.advance(3.0);
    EXPECT_EQ(h.screenName(), "MenuScene");
    EXPECT_EQ(h.screensEntered(), std::vector<std::string>{"MenuScene"});
    // Going back cancels the change of screen but does not reset the stored activity.
    EXPECT_EQ(SceneSelection::levelselected, 2);
}

TEST_F(SceneSelectionTest, BackButtonReturnsToTheMenu) {
    tap("selection/back.png");
    EXPECT_EQ(h.screenName(), "MenuScene");
    EXPECT_EQ(h.effects().front(), "sounds/btnsound.mp3");
}

TEST_F(SceneSelectionTest, RateTileOpensTheDialogueWithoutDisablingTheTiles) {
    engine::Sprite* backdrop = sprite("dressupscene/blackbg.png");
    tapTile(9);
    EXPECT_EQ(h.analytics(), std::vector<std::string>{"ActivitySelScr_Rate_Btn"});
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_TRUE(h.screenAs<SceneSelection>()->tilesEnabled());
    h.advance(0.25);
    // Half the size after half the time: the dialogue grows evenly from 0 to 1 over 0.5 s.
    EXPECT_NEAR(dialogue()->scale(), 0.5f, 1e-4);
    h.advance(0.25);
    EXPECT_EQ(dialogue()->scale(), 1.f);

    h.clearRecords();
    tap("selection/ratedialogue/later.png");
    EXPECT_EQ(h.analytics(), std::vector<std::string>{"ActivitySelScr_Rate_Dlg_Later_Btn"});
    // The backdrop goes at once, while the dialogue still needs 0.5 s to shrink.
    EXPECT_FALSE(backdrop->isVisible());
    h.advance(0.5);
    EXPECT_EQ(dialogue()->scale(), 0.f);

    // Opening and closing the dialogue does not use up the one choice of the visit.
    tapTile(4);
    EXPECT_EQ(SceneSelection::levelselected, 4);
}

TEST_F(SceneSelectionTest, RateNowOpensTheStoreAndClosesTheDialogue) {
    tapTile(9);
    h.advance(0.5);
    h.clearRecords();
    tap("selection/ratedialogue/now_button.png");
    EXPECT_EQ(h.analytics(), std::vector<std::string>{"ActivitySelScr_Rate_Dlg_NowBtn"});
    const auto urls = h.hostCalls("openURL");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].args, std::vector<std::string>{AdManager::getinstance()->storeUrl()});
    EXPECT_FALSE(sprite("dressupscene/blackbg.png")->isVisible());
    h.advance(0.5);
    EXPECT_EQ(dialogue()->scale(), 0.f);
}

TEST_F(SceneSelectionTest, TilesAndBackAreIgnoredUntilTheDialogueIsFullyClosed) {
    // Spots outside the dialogue: a corner tile and the back button.
    const Vec2 spots[] = {h.centreOf(tile(1)), h.centreOf(tile(8)), h.centreOf(sprite("selection/back.png"))};
    tapTile(9);
    // The waits add up, so the taps fall at 0.1, 0.5 and 1.5 s after the rate tile: during the 0.5
    // s opening, at its end, and long after it.
    for (double wait : {0.1, 0.4, 1.0}) {  // opening, then open
        h.advance(wait);
        h.clearRecords();
        for (Vec2 p : spots) h.tap(p);
        EXPECT_TRUE(h.analytics().empty()) << wait;
        EXPECT_EQ(h.screenName(), "SceneSelection");
    }
    tap("selection/ratedialogue/later.png");
    // Halfway through the 0.5 s closing, when the backdrop is already hidden but the tiles must
    // still not react.
    h.advance(0.25);  // closing
    h.clearRecords();
    for (Vec2 p : spots) h.tap(p);
    EXPECT_TRUE(h.analytics().empty());
    EXPECT_EQ(SceneSelection::levelselected, 0);
    // The second half of the closing; from here on the tiles answer again.
    h.advance(0.25);
    tapTile(8);
    EXPECT_EQ(SceneSelection::levelselected, 8);
}

TEST_F(SceneSelectionTest, ClosedDialogueButtonsCannotBeHit) {
    // Where the later button sits when the dialogue is open.
    tapTile(9);
    h.advance(0.5);
    // Taken while the dialogue is at full size, because the same lookup after closing would give
    // the place of a button shrunk to nothing.
    const Vec2 later = h.centreOf(sprite("selection/ratedialogue/later.png"));
    tap("selection/ratedialogue/later.png");
    h.advance(0.5);
    h.clearRecords();
    h.tap(later);
    // Only the later button's event is ruled out, since the tap may rightly land on whatever lies
    // beneath the closed dialogue.
    for (const auto& e : h.analytics()) EXPECT_NE(e, "ActivitySelScr_Rate_Dlg_Later_Btn");
}

}  // namespace
