// The splash screen: one picture, no touches, the menu after 3 s.
#include <gtest/gtest.h>

#include "app/SplashScene.h"
#include "engine/core/Layer.h"
#include "support/ScreenTest.h"

namespace {

// Drives the splash screen on simulated time and checks what it shows, when it gives way and what
// happens with no screen to give way to. Each test starts the scene itself, steps the clock, then
// asks the harness which screen is current.
class SplashSceneTest : public support::ScreenTest {};

TEST_F(SplashSceneTest, ShowsItsPictureAtTheCentreWithTouchOff) {
    ASSERT_TRUE(h.start(&SplashScene::scene));
    engine::Sprite* bg = h.findByPicture("splash/bg.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->position(), engine::Vec2(320, 480));
    EXPECT_EQ(bg->zOrder(), 0);
    EXPECT_FALSE(h.screenAs<SplashScene>()->isTouchEnabled());
    EXPECT_EQ(h.scene()->children().size(), 1u);
}

TEST_F(SplashSceneTest, IgnoresTapsAndGivesWayToTheMenuAfterThreeSeconds) {
    ASSERT_TRUE(h.start(&SplashScene::scene));
    h.clearRecords();
    for (int i = 0; i < 5; ++i) {
        h.tap({320, 480});
        h.tap({59, 798});
        h.advance(0.5);
    }
    EXPECT_EQ(h.screenName(), "SplashScene");
    EXPECT_TRUE(h.effects().empty());
    // The loop advanced 5 × 0.5 = 2.5 s; at 60 ticks a second this stops at tick 179, one short of
    // 3 s, so the single tick below pins the moment of the change.
    h.advance(0.5 - 1.0 / 60);
    EXPECT_EQ(h.screenName(), "SplashScene");
    h.ticks(1);
    EXPECT_EQ(h.screenName(), "MenuScene");
    EXPECT_EQ(h.screensEntered(), std::vector<std::string>{"MenuScene"});
    EXPECT_FALSE(engine::Director::instance().isInTransition());
}

TEST_F(SplashSceneTest, WithoutAMenuTheSplashStays) {
    struct WithoutMenu {
        // Copied before the constructor body unregisters the screen; the destructor puts it back
        // even when an ASSERT leaves the test early.
        app::ScreenInfo saved = *app::findScreen("MenuScene");
        WithoutMenu() { app::unregisterScreen("MenuScene"); }
        ~WithoutMenu() { app::registerScreen(saved); }
    } withoutMenu;
    ASSERT_TRUE(h.start(&SplashScene::scene));
    h.advance(4);
    EXPECT_EQ(h.screenName(), "SplashScene");
    EXPECT_TRUE(h.log().contains("MenuScene"));
}

}  // namespace
