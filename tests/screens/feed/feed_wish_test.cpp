// The wish cycle of Feed time on the seeded random numbers: the wishes the
// screen names, the random turn, the named cookie, wishes lost while the
// milk panel is open, the cookie panel dropping a pending wish; and the
// baby's reactions: the happy face, the head's motions and the eyes.
#include <cmath>

#include "FeedFixture.h"
#include "engine/platform/Random.h"

namespace {

using engine::Vec2;
using feedtest::FeedTest;
using kit::Fruit;

// The next `count` values (integer part of 99 u) mod k of the game's random
// numbers seeded with `seed`; the source is seeded again so the screen draws them.
std::vector<int> drawsOf(uint64_t seed, int count, int k) {
    engine::random::seed(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(static_cast<int>(99 * engine::random::uniform01()) % k);
    engine::random::seed(seed);
    return draws;
}

TEST_F(FeedTest, TheWishesTheScreenNamesComeInTheirOrder) {
    startFeed();
    EXPECT_EQ(wishShown(), "milk");  // the tools are in
    firstFeed();
    EXPECT_EQ(feed->nextWish(), 1);
    EXPECT_EQ(wishShown(), "tissue");
    h.clearRecords();
    wipe();
    EXPECT_EQ(feed->nextWish(), 4);
    h.advance(39.5);
    EXPECT_FALSE(played("sounds/bubleblow.mp3"));
    h.advance(0.6);
    EXPECT_TRUE(played("sounds/bubleblow.mp3"));
    EXPECT_NE(wishShown(), "");
    // ShowRandomThinking shows what nextWish says and leaves it as it is.
    EXPECT_EQ(feed->nextWish(), 4);
}

TEST_F(FeedTest, AnyOtherTurnDrawsMilkWithCryingCookiesOrFruit) {
    startFeed();
    firstFeed();
    wipe();
    h.advance(1);
    ASSERT_EQ(feed->nextWish(), 4);
    // The draws up to the first milk: once the baby cries for milk no other wish takes its place.
    const std::vector<int> all = drawsOf(20240612, 12, 3);
    const auto firstMilk = std::find(all.begin(), all.end(), 0);
    ASSERT_NE(firstMilk, all.end());
    const std::vector<int> draws(all.begin(), firstMilk + 1);
    ASSERT_NE(std::find(draws.begin(), draws.end(), 1), draws.end());
    ASSERT_NE(std::find(draws.begin(), draws.end(), 2), draws.end());
    const char* names[] = {"milk", "cookies", "fruit"};
    for (const int r : draws) {
        h.clearRecords();
        feed->ShowRandomThinking();
        EXPECT_EQ(wishShown(), names[r]);
        if (r == 0) {
            // The baby cries for milk again, with a new bottle to make.
            EXPECT_TRUE(crying());
            EXPECT_FALSE(rig().normalLips->isVisible() || rig().happyFace->isVisible());
            EXPECT_EQ(rig().eyelids->opacity(), 255);
            EXPECT_EQ(rig().eyelids->runningActionCount(), 0);
            EXPECT_TRUE(st().feederEnabled && steps().milkPending);
            const auto loops = h.audio().loopingEffects();
            EXPECT_NE(std::find(loops.begin(), loops.end(), "sounds/baby_cry.mp3"), loops.end());
        }
        if (r == 1) {
            EXPECT_EQ(st().wishedCookie, 0);  // cookies in general name none
        }
        h.advance(0.8);
        EXPECT_FLOAT_EQ(feed->wishBubble().bubble()->scale(), 1);
    }
    // Crying for milk: the next random wish falls due and is lost, with no second cry.
    h.clearRecords();
    feed->ShowRandomThinking();
    EXPECT_EQ(wishShown(), "milk");
    EXPECT_TRUE(h.effects().empty());
}

TEST_F(FeedTest, TheCookiePanelNamesOneCookieAndSwapsTheWishsPicture) {
    startFeed();
    firstFeed();
    const int bubbleChildren = support::countNodes(feed->wishBubble().bubble());
    const std::vector<int> draws = drawsOf(7, 6, 4);
    h.clearRecords();
    tapCookiePanel();
    EXPECT_EQ(feed->nextWish(), 3);
    h.advance(0.45);
    EXPECT_EQ(wishShown(), "tissue");
    h.advance(0.1);
    EXPECT_EQ(wishShown(), "cookie " + std::to_string(draws[0] + 1));
    EXPECT_EQ(st().wishedCookie, draws[0] + 1);
    EXPECT_EQ(h.effects().back(), "sounds/wish_bubble.mp3");
    for (size_t i = 1; i < draws.size(); ++i) {
        feed->ShowRandomThinking();
        EXPECT_EQ(st().wishedCookie, draws[i] + 1);
        EXPECT_EQ(n().cookieWish->pictureName(), "FeedingTime/cookies/cookie_" + std::to_string(draws[i] + 1) + ".png");
        EXPECT_EQ(n().cookieWish->position(), (Vec2{80.9f, 93.8f}));
        EXPECT_FLOAT_EQ(n().cookieWish->scale(), 0.9f);
        // The picture is swapped, not piled up.
        EXPECT_EQ(support::countNodes(feed->wishBubble().bubble()), bubbleChildren);
    }
    // Another wish hides the named cookie.
    feed->FeederSceneCompleted();
    h.ticks(2);
    EXPECT_EQ(wishShown(), "tissue");
}

TEST_F(FeedTest, AWishFallingDueWhileTheMilkPanelIsOpenIsLost) {
    startFeed();
    firstFeed();
    wipe();  // a new bottle to make, the random wish in 40 s
    h.advance(1);
    openMilkPanel();
    ASSERT_TRUE(feed->milk().isOpen());
    h.clearRecords();
    h.advance(40);
    EXPECT_EQ(wishShown(), "");
    EXPECT_FLOAT_EQ(feed->wishBubble().bubble()->scale(), 0);
    EXPECT_FALSE(played("sounds/bubleblow.mp3"));
    // Closed again, the bubble still waits: nothing was kept for later.
    h.tap(h.centreOf(mp().close));
    h.advance(5);
    EXPECT_EQ(wishShown(), "");
}

TEST_F(FeedTest, TheCookiePanelDropsTheWishPendingAfterTheTissue) {
    startFeed();
    firstFeed();
    wipe();
    h.advance(10);
    openTray();
    const std::string named = wishShown();
    ASSERT_EQ(named.rfind("cookie ", 0), 0u);
    h.clearRecords();
    h.advance(40);
    EXPECT_FALSE(played("sounds/bubleblow.mp3"));
    EXPECT_EQ(wishShown(), named);
}

// A baby crying for milk wants its milk: other wishes falling due are lost, so
// the milk wish stays, cookies are refused, the stain left by a fruit is wiped
// without answering anything and the milk made meanwhile is kept.
TEST_F(FeedTest, WhileTheBabyCriesForMilkTheMilkWishStaysAndTheMilkMadeIsKept) {
    startFeed();
    firstFeedThenCryForMilk();
    ASSERT_TRUE(crying());
    ASSERT_EQ(wishShown(), "milk");
    makeMilk();
    ASSERT_TRUE(n().milkReadyIcon->isVisible());
    ASSERT_FALSE(steps().milkPending);

    openTray();
    EXPECT_EQ(wishShown(), "milk");
    h.clearRecords();
    for (int cookie = 1; cookie <= feed::kCookies; ++cookie) giveCookie(cookie);
    EXPECT_EQ(countPlayed("sounds/wrongcookie.mp3"), feed::kCookies);
    EXPECT_FALSE(played("sounds/mom care_eat.mp3"));

    cutApple();
    for (int piece = 0; piece < 4; ++piece) {
        eatPiece(Fruit::Apple);
        h.advance(1.2);
    }
    EXPECT_EQ(wishShown(), "milk");
    h.clearRecords();
    wipe();
    ASSERT_EQ(n().foodOnMouth->opacity(), 0);
    EXPECT_EQ(wishShown(), "milk");
    EXPECT_TRUE(n().milkReadyIcon->isVisible());
    EXPECT_FALSE(steps().milkPending);
    // Still crying, and heard: the tissue's sounds stop, the crying plays on.
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/baby_cry.mp3"});
    h.advance(45);  // past the wish the first wipe had scheduled
    EXPECT_EQ(wishShown(), "milk");

    feederToMouth();
    h.advance(3.8);
    EXPECT_FALSE(crying());
    EXPECT_EQ(wishShown(), "tissue");
}

// --- the baby -----------------------------------------------------------------------

TEST_F(FeedTest, ACryingBabyIsNotMadeHappy) {
    startFeed();
    feed->BabyGetshappy();
    EXPECT_FALSE(played("sounds/babyhappysound2.mp3"));
    EXPECT_EQ(rig().happyCount, 0);
    firstFeed();
    h.clearRecords();
    feed->BabyGetshappy();
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/babyhappysound" + std::to_string(rig().happyCount % 2 + 1) + ".mp3"});
    h.ticks(1);
    EXPECT_TRUE(rig().happyFace->isVisible());
    EXPECT_FALSE(rig().normalLips->isVisible());
    h.advance(1.5);
    EXPECT_FALSE(rig().happyFace->isVisible());
    EXPECT_TRUE(rig().normalLips->isVisible());
}

// While the crying mouth shows, chewing a fruit piece flickers neither the
// happy face nor the normal lips over it, and leaves them hidden.
TEST_F(FeedTest, ABabyCryingForMilkChewsWithItsCryingMouthAlone) {
    startFeed();
    firstFeedThenCryForMilk();
    ASSERT_TRUE(crying());
    cutApple();
    eatPiece(Fruit::Apple);
    for (int tick = 0; tick < 80; ++tick) {
        h.ticks(1);
        ASSERT_FALSE(rig().happyFace->isVisible()) << tick;
        ASSERT_FALSE(rig().normalLips->isVisible()) << tick;
    }
    EXPECT_TRUE(crying());
    EXPECT_GT(n().foodOnMouth->opacity(), 0);
}

TEST_F(FeedTest, TheHeadTiltsNodsOrTheBabyHopsInTheChair) {
    startFeed();
    firstFeed();
    h.advance(1.5);
    engine::random::seed(99);
    std::vector<int> cases;
    for (int i = 0; i < 24; ++i) cases.push_back(static_cast<int>(100 * engine::random::uniform01()) % 4);
    for (int k = 0; k < 4; ++k) ASSERT_NE(std::find(cases.begin(), cases.end(), k), cases.end());
    engine::random::seed(99);
    for (const int k : cases) {
        SCOPED_TRACE(k);
        const int happy = rig().happyCount;
        const Vec2 body = rig().body->position();
        feed->rotatehead();
        h.advance(0.1);
        switch (k) {
            case 0:
            case 2: {
                const float angle = k == 0 ? -15.f : 15.f;
                EXPECT_FLOAT_EQ(rig().wobbleAngle, angle);
                EXPECT_NEAR(rig().head->rotation(), angle * 0.4f, 0.5f);
                EXPECT_EQ(rig().happyCount, happy);
                break;
            }
            case 1:
                EXPECT_NEAR(rig().head->position().y, 196.1f - 4, 0.5f);
                EXPECT_EQ(rig().happyCount, happy + 1);
                break;
            default:
                EXPECT_EQ(body, kit::HighChairSeating::kSeatPoint);
                EXPECT_NEAR(rig().body->position().y, kit::HighChairSeating::kSeatPoint.y + 10, 0.5f);
                EXPECT_EQ(rig().happyCount, happy + 1);
                break;
        }
        h.advance(1.9);
        EXPECT_NEAR(rig().head->rotation(), 0, 1e-3);
        EXPECT_EQ(rig().head->position(), feed::kHeadRest);
        EXPECT_EQ(rig().body->position(), kit::HighChairSeating::kSeatPoint);
    }
}

TEST_F(FeedTest, TheEyesFollowTheFingerAndComeBackQuickly) {
    for (const int baby : {1, 4}) {
        SCOPED_TRACE(baby);
        startFeed(baby);
        const Vec2 far{620, 900};
        h.down({400, 300});
        h.move(far);
        const Vec2 p = rig().pupilPivot->convertToNodeSpace(far);
        const float fx = baby == 4 ? 0.6f : 1.f, fy = baby == 4 ? 0.5f : 1.f;
        EXPECT_TRUE(support::near(rig().pupils->position(), {p.x / 640 * 15 * fx, p.y / 960 * 10 * fy}, 0.05f));
        h.up(far);
        h.advance(0.2);
        EXPECT_GT(rig().pupils->position().length(), 0);
        h.advance(0.1);
        EXPECT_EQ(rig().pupils->position(), (Vec2{0, 0}));
    }
}

}  // namespace
