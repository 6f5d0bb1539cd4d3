// Start-up and the app's trips to the background.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "engine/audio/Audio.h"
#include "support/ScreenTest.h"

namespace {

using support::ScreenTest;
using Op = engine::RecordingAudio::Op;

// Drives the application delegate by hand, through launch and then a pause and return, and checks
// the director, the current screen and the recorded audio after each step.
class AppDelegateTest : public ScreenTest {};

TEST_F(AppDelegateTest, LaunchSetsUpTheDirectorAndShowsTheSplash) {
    engine::Director& d = engine::Director::instance();
    // Starts from values that differ from the expected ones, so the checks below pass only if
    // launching really sets them: 320 by 480 must become 640 by 960, and 1/30 must become 1/60.
    d.setDesignResolution({320, 480}, engine::ResolutionPolicy::ExactFit);
    d.setDisplayStats(true);
    d.setAnimationInterval(1.0 / 30);

    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(d.winSize(), engine::Size(640, 960));
    EXPECT_FALSE(d.displayStats());
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 60);
    EXPECT_EQ(h.screenName(), "SplashScene");
    for (const char* screen : {"SplashScene", "MenuScene", "SceneSelection", "SelectionScene"})
        EXPECT_NE(app::findScreen(screen), nullptr) << screen;
}

TEST_F(AppDelegateTest, BackgroundPausesEverythingAndForegroundResumesIt) {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    // Gives the splash time to hand over to the menu.
    h.advance(3.0);
    ASSERT_EQ(h.screenName(), "MenuScene");
    // A looped effect is still sounding when the app leaves, so there is something to pause.
    engine::Audio::get().playEffect("sounds/soap.mp3", true);

    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    EXPECT_TRUE(h.audio().musicPaused());
    EXPECT_TRUE(h.audio().effectsPaused());
    // No game time passes in the background.
    const double before = h.time();
    h.advance(10);
    EXPECT_EQ(h.time(), before);

    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    EXPECT_TRUE(h.audio().isMusicPlaying());
    EXPECT_FALSE(h.audio().effectsPaused());
    // The loop must survive the pause; stopping it in the background would leave this list empty.
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/soap.mp3"});
    EXPECT_EQ(h.audio().musicFile(), "sounds/bgmusic.mp3");
}

}  // namespace
