// The tour from launch to an activity screen, through every navigation screen.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "screens/selection/SceneSelection.h"
#include "screens/selection/SelectionScene.h"
#include "support/ScreenTest.h"

namespace {

// Walks the real navigation by tapping pictures found by file name, with stub activity screens at
// the end of the path. Game time is advanced by hand between taps to let transitions and pop-in
// animations finish, so the waits must stay long enough for them.
class FlowTest : public support::ScreenTest {
protected:
    void tapPicture(const char* picture) {
        engine::Sprite* s = h.findByPicture(picture);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_NE(s, nullptr) << picture;
        h.tap(h.centreOf(s));
    }
    support::StubActivityScreens stubs;
};

TEST_F(FlowTest, FromSplashToTheChosenActivityWithTheChosenBaby) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    h.advance(3.0);
    ASSERT_EQ(h.screenName(), "MenuScene");
    h.advance(2.0);  // let the buttons pop in
    tapPicture("mainscene/playbtn.png");
    ASSERT_EQ(h.screenName(), "SceneSelection");
    tapPicture("selection/7.png");
    h.advance(1.2);
    ASSERT_EQ(h.screenName(), "SelectionScene");
    h.advance(2.5);
    tapPicture("selectionscene/2.png");
    h.advance(2.25);
    EXPECT_EQ(h.screenName(), "FirstBirthDayScene");
    // Picture 7 sets the activity and picture 2 the baby; both outlive the screens that set them.
    EXPECT_EQ(SceneSelection::levelselected, 7);
    EXPECT_EQ(SelectionScene::characterseleted, 2);
    // Every change after the first scene is a replacement.
    EXPECT_EQ(h.screensEntered(),
              (std::vector<std::string>{"MenuScene", "SceneSelection", "SelectionScene", "FirstBirthDayScene"}));
}

TEST_F(FlowTest, MomCareKeepsTheBabyChosenBefore) {
    // Preset to 3 because this route skips the baby selection, so an unwanted reset would show.
    SelectionScene::characterseleted = 3;
    ASSERT_TRUE(h.start("SceneSelection"));
    tapPicture("selection/1.png");
    h.advance(1.2);
    EXPECT_EQ(h.screenName(), "MotherCareScene");
    EXPECT_EQ(SelectionScene::characterseleted, 3);
}

}  // namespace
