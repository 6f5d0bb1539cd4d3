// The two-wish cycle: the towel from the build, the fruit 40 s after the
// sweat is gone, the bubble closed and fresh sweat 40 s after a fruit has
// been eaten (and not put off by more fruit), and the finished treatments
// never cancelling a heart check under way.
#include "MomCareFixture.h"

namespace {

using momcaretest::MomCareTest;
using engine::Vec2;
using kit::Fruit;

TEST_F(MomCareTest, WishesAlternateFortySecondsApartOverSeveralTurns) {
    startMomCare();
    const int nodes = countNodes();
    const Fruit fruits[] = {Fruit::Apple, Fruit::Banana, Fruit::Orange};
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(n().bubbleTowel->isVisible());
        ASSERT_EQ(mom->drops().size(), 11u);
        wipeAll();
        EXPECT_TRUE(mom->drops().empty());
        h.advance(0.25);
        EXPECT_EQ(mom->wish().bubble()->scale(), 0);

        h.advance(39.5);
        EXPECT_FALSE(n().bubbleFruit->isVisible());
        h.advance(0.5);
        EXPECT_TRUE(n().bubbleFruit->isVisible());
        EXPECT_FALSE(n().bubbleTowel->isVisible());
        EXPECT_TRUE(n().sadFace->isVisible());
        h.advance(0.5);
        EXPECT_EQ(mom->wish().bubble()->scale(), 1);

        eatWhole(fruits[turn]);
        EXPECT_FALSE(n().sadFace->isVisible());
        // She has eaten: the fruit wish is answered and the bubble closes.
        EXPECT_FALSE(n().bubbleFruit->isVisible());
        EXPECT_EQ(mom->wish().bubble()->scale(), 0);
        const double eaten = h.time();
        h.advance(39.5);
        EXPECT_EQ(mom->wish().bubble()->scale(), 0);
        h.advance(40.5 - (h.time() - eaten));
        EXPECT_TRUE(n().bubbleTowel->isVisible());
        EXPECT_FALSE(n().bubbleFruit->isVisible());
        // Wiped drops leave the cat, so every turn ends with as many nodes as it began.
        EXPECT_EQ(countNodes(), nodes);
    }
}

TEST_F(MomCareTest, EatingAFruitWhileTheTowelIsWishedBringsFreshSweatFortySecondsLater) {
    startMomCare();
    wipe(40);  // part of the sweat only
    const size_t left = mom->drops().size();
    ASSERT_GT(left, 0u);
    eatWhole(Fruit::Banana);
    h.advance(39);
    EXPECT_EQ(mom->drops().size(), left);
    h.advance(1.5);
    EXPECT_EQ(mom->drops().size(), 11u);
    for (const auto& drop : mom->drops()) EXPECT_EQ(drop->opacity(), 255);
    EXPECT_FLOAT_EQ(st().wipeProgress, 0);
}

TEST_F(MomCareTest, AFinishedFruitRestartsTheFortySecondWait) {
    startMomCare();
    wipeAll();
    h.advance(30);
    eatWhole(Fruit::Orange);  // before the fruit wish has come
    h.advance(20);
    EXPECT_EQ(mom->wish().bubble()->scale(), 0);
    EXPECT_FALSE(n().bubbleFruit->isVisible());
    h.advance(21);
    EXPECT_TRUE(n().bubbleTowel->isVisible());
    EXPECT_EQ(mom->drops().size(), 11u);
}

// Fresh sweat on its way after an answered fruit wish comes on time however
// much more she is fed meanwhile.
TEST_F(MomCareTest, MoreFruitDoesNotPutOffTheSweatAlreadyOnItsWay) {
    startMomCare();
    wipeAll();
    h.advance(40.5);
    ASSERT_TRUE(n().bubbleFruit->isVisible());
    eatWhole(Fruit::Apple);
    const double eaten = h.time();
    h.advance(15);
    eatWhole(Fruit::Banana);
    h.advance(15);
    eatWhole(Fruit::Orange);
    h.advance(39.5 - (h.time() - eaten));
    EXPECT_EQ(mom->wish().bubble()->scale(), 0);
    h.advance(1);
    EXPECT_TRUE(n().bubbleTowel->isVisible());
    EXPECT_EQ(mom->wish().bubble()->scale(), 1);
    EXPECT_EQ(mom->drops().size(), 11u);
}

enum class Finish { Sweat, Fruit };
class HeartCheckSurvivesTest : public MomCareTest, public ::testing::WithParamInterface<Finish> {};

// Finishing the sweat or a fruit replaces only the wait for the next wish: a
// heart check under way still ends, so the stethoscope comes back.
TEST_P(HeartCheckSurvivesTest, AHeartCheckUnderWayStillEnds) {
    startMomCare();
    if (GetParam() == Finish::Fruit) {
        chooseFruit(Fruit::Apple);
        cutApple();
        h.advance(1.5);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(feedOne(Fruit::Apple));
    }
    ASSERT_TRUE(listen());
    ASSERT_TRUE(n().heart->isVisible());
    ASSERT_TRUE(looping("sounds/heartbeat.mp3"));

    if (GetParam() == Finish::Fruit) {
        ASSERT_TRUE(feedOne(Fruit::Apple));
        h.advance(1.1);  // the last chewing ends and the fruit is done
        ASSERT_EQ(fruit().plate(Fruit::Apple).pieces().size(), 4u);
    } else {
        wipeAll();
        ASSERT_TRUE(mom->drops().empty());
    }
    h.advance(3);
    EXPECT_TRUE(st().stethoscopeFree);
    EXPECT_FALSE(n().heart->isVisible());
    EXPECT_TRUE(n().stethoscopePanel->isVisible());
    EXPECT_FALSE(looping("sounds/heartbeat.mp3"));
    // The next wish still comes 40 s after the finish.
    h.advance(38);
    EXPECT_TRUE(n().bubbleFruit->isVisible() || n().bubbleTowel->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Finishes, HeartCheckSurvivesTest, ::testing::Values(Finish::Sweat, Finish::Fruit),
                         [](const auto& info) { return info.param == Finish::Sweat ? "Sweat" : "Fruit"; });

}  // namespace
