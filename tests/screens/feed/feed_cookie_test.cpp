// The cookies of Feed time: the tray coming down and going back, the named
// cookie eaten bite by bite (with each cookie's stain), a wrong cookie
// refused, a cookie offered before one is named, a cookie let go.
#include <cmath>

#include "FeedFixture.h"
#include "engine/platform/Random.h"

namespace {

using engine::Vec2;
using feedtest::FeedTest;

class CookieTest : public FeedTest {
protected:
    // The cookie panel tapped with the random numbers seeded so that it names `cookie`.
    void openTrayNaming(int cookie) {
        uint64_t seed = 1;
        while (engine::random::seed(seed), static_cast<int>(99 * engine::random::uniform01()) % 4 + 1 != cookie) ++seed;
        engine::random::seed(seed);
        openTray();
        ASSERT_EQ(st().wishedCookie, cookie);
    }
    float trayTop() const { return n().cookieTray->boundingBox().maxY(); }
};

TEST_F(CookieTest, TheTrayComesDownAndItsOkButtonSendsItBack) {
    startFeed();
    firstFeed();
    h.clearRecords();
    tapCookiePanel();
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/tool_pick_up.mp3", "sounds/tool_comes in-1.mp3"}));
    h.advance(0.55);
    const engine::Size tray = n().cookieTray->contentSize();
    EXPECT_EQ(n().cookieTray->position(), (Vec2{tray.width / 2 - 5, 460}));
    h.clearRecords();
    h.tap(at(n().cookieTrayOk));
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/tool_pick_up.mp3", "sounds/tool_comes in-1.mp3"}));
    h.advance(0.55);
    EXPECT_EQ(n().cookieTray->position(), (Vec2{tray.width / 2 - 5, 960 + tray.height}));
}

class NamedCookie : public CookieTest, public ::testing::WithParamInterface<int> {};

TEST_P(NamedCookie, TheNamedCookieIsEatenBiteByBiteAndStainsTheMouth) {
    const int cookie = GetParam();
    startFeed();
    firstFeed();
    wipe();
    h.advance(1.6);  // the wipe's happy reaction is over
    openTrayNaming(cookie);
    h.clearRecords();
    h.down(at(trayCookie(cookie)));
    const engine::Sprite* inHand = n().cookieInHand;
    ASSERT_NE(inHand, nullptr);
    EXPECT_EQ(inHand->parent(), feed);
    EXPECT_EQ(inHand->zOrder(), 3);
    EXPECT_EQ(inHand->tag(), 1);
    EXPECT_EQ(inHand->pictureName(), "FeedingTime/cookies/cookie_" + std::to_string(cookie) + ".png");
    EXPECT_EQ(inHand->position(), at(trayCookie(cookie)));
    EXPECT_EQ(st().pickedCookie, cookie);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/birthday_candle pick up.mp3"});
    h.move({400, 300});
    EXPECT_EQ(inHand->position(), (Vec2{400, 300}));
    h.move(lips());
    // Eaten: the tray goes back up, the cookie shrinks away at the mouth.
    EXPECT_EQ(inHand->tag(), 0);
    EXPECT_EQ(inHand->position(), lips());
    EXPECT_EQ(st().wishedCookie, 0);
    EXPECT_TRUE(played("sounds/mom care_eat.mp3"));
    EXPECT_TRUE(played("sounds/tool_comes in-1.mp3"));
    EXPECT_EQ(n().foodOnMouth->color(), feed::kCookieStain[static_cast<size_t>(cookie - 1)]);
    h.up(lips());
    // Bite by bite: the happy face and the lips take turns every 1/8 s, four
    // times; looked at half way through each eighth (the last one is the
    // head motion's, which may be happy).
    std::vector<bool> happy, lipsShown;
    int ticks = 0;
    for (int step = 0; step < 7; ++step) {
        const int due = static_cast<int>(std::lround(60 * (0.1875 + 0.125 * step)));
        h.ticks(due - ticks);
        ticks = due;
        happy.push_back(rig().happyFace->isVisible());
        lipsShown.push_back(rig().normalLips->isVisible());
        if (step == 1) {
            EXPECT_FLOAT_EQ(inHand->scale(), 0);  // swallowed in 0.25 s
        }
        if (step == 3) {
            EXPECT_EQ(n().foodOnMouth->opacity(), 255);  // the stain faded in over 0.5 s
        }
    }
    EXPECT_EQ(happy, (std::vector<bool>{true, false, true, false, true, false, true}));
    EXPECT_EQ(lipsShown, (std::vector<bool>{false, true, false, true, false, true, false}));
    EXPECT_GT(trayTop(), 960);
    h.advance(0.9);
    // CookieEated: the cookie wish closes and the baby wants the tissue.
    EXPECT_EQ(feed->nextWish(), 1);
    EXPECT_EQ(wishShown(), "tissue");
}

INSTANTIATE_TEST_SUITE_P(Cookies, NamedCookie, ::testing::Values(1, 2, 3, 4));

TEST_F(CookieTest, AWrongCookieIsRefusedWithAShakeOfTheHead) {
    startFeed();
    firstFeed();
    openTrayNaming(2);
    h.clearRecords();
    giveCookie(3);
    EXPECT_FALSE(n().cookieInHand->isVisible());
    EXPECT_EQ(n().cookieInHand->tag(), 0);
    EXPECT_EQ(h.effects().back(), "sounds/wrongcookie.mp3");
    std::vector<float> angles;
    for (int i = 0; i < 3; ++i) {
        h.advance(0.1);
        angles.push_back(rig().head->rotation());
    }
    EXPECT_EQ(angles, (std::vector<float>{3, -3, 3}));
    h.ticks(5);
    EXPECT_LT(rig().head->rotation(), -1);  // on its way to -3
    h.advance(0.2);
    EXPECT_EQ(rig().head->rotation(), 0);
    // The tray stays down, the named cookie still wished; the right one is eaten.
    EXPECT_LT(trayTop(), 960);
    EXPECT_EQ(wishShown(), "cookie 2");
    giveCookie(2);
    EXPECT_TRUE(played("sounds/mom care_eat.mp3"));
    h.advance(1.1);
    EXPECT_EQ(wishShown(), "tissue");
}

TEST_F(CookieTest, ACookieOfferedBeforeOneIsNamedIsWrong) {
    startFeed();
    firstFeed();
    tapCookiePanel();
    h.advance(0.3);
    ASSERT_EQ(st().wishedCookie, 0);
    h.clearRecords();
    giveCookie(1);
    EXPECT_EQ(h.effects().back(), "sounds/wrongcookie.mp3");
}

TEST_F(CookieTest, ACookieLetGoAwayFromTheMouthVanishesAndTheNextReplacesIt) {
    startFeed();
    firstFeed();
    openTray();
    const int nodes = countNodes();
    for (int cookie = 1; cookie <= 4; ++cookie) {
        drag(at(trayCookie(cookie)), {500, 300});
        EXPECT_FALSE(n().cookieInHand->isVisible());
        EXPECT_EQ(n().cookieInHand->tag(), 0);
    }
    EXPECT_EQ(countNodes(), nodes + 1);  // only the last cookie taken
    EXPECT_LT(trayTop(), 960);
}

}  // namespace
