// The tissue of Feed time: wiping the stain off the mouth while the tissue is
// wished (a new bottle, the random wish 40 s later), while another wish shows
// (a clean mouth, nothing scheduled), and the tissue let go half way.
#include "FeedFixture.h"

namespace {

using engine::Vec2;
using feedtest::FeedTest;

TEST_F(FeedTest, WipingTheMouthCleanAnswersTheTissueWish) {
    startFeed();
    firstFeed();
    ASSERT_EQ(wishShown(), "tissue");
    const engine::Sprite* oldPanel = mp().panel;
    h.clearRecords();
    h.down(at(n().tissueBox));
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/towel.mp3"});
    EXPECT_TRUE(n().tissue->isVisible());
    EXPECT_EQ(n().tissue->tag(), 1);
    EXPECT_TRUE(n().emptyTissueBox->isVisible());
    EXPECT_FALSE(n().tissueBox->isVisible());
    EXPECT_EQ(n().tissueStain->color(), feed::kWhite);
    const Vec2 finger = fingerFor(food(), feed::kTissueCarry);
    for (int i = 0; i < 50; ++i) h.move(finger + Vec2{static_cast<float>(i % 2), 0});
    EXPECT_EQ(n().foodOnMouth->opacity(), 5);
    EXPECT_EQ(n().tissueStain->opacity(), 250);
    EXPECT_EQ(wishShown(), "tissue");
    h.move(finger);
    // Clean: the wish is answered, a new bottle waits to be made, the tissue flies off.
    EXPECT_EQ(n().foodOnMouth->opacity(), 0);
    EXPECT_EQ(wishShown(), "");
    EXPECT_EQ(feed->nextWish(), 4);
    EXPECT_TRUE(st().feederEnabled);
    EXPECT_TRUE(steps().milkPending);
    EXPECT_NE(mp().panel, oldPanel);
    EXPECT_EQ(n().tissue->tag(), 0);
    EXPECT_EQ(n().tissue->position(), feed::kWipeDone);
    EXPECT_TRUE(n().sparkle->isActive());
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    EXPECT_TRUE(played("sounds/task complete task.mp3"));
    h.up(finger);
    h.advance(0.15);
    EXPECT_GT(n().tissue->position().x, feed::kWipeDone.x + 100);
    h.advance(0.25);
    // Back in its box.
    EXPECT_FALSE(n().tissue->isVisible());
    EXPECT_EQ(n().tissueStain->opacity(), 0);
    EXPECT_TRUE(n().tissueBox->isVisible());
    EXPECT_FALSE(n().emptyTissueBox->isVisible());
    EXPECT_FLOAT_EQ(feed->wishBubble().bubble()->scale(), 0);
    h.clearRecords();
    h.advance(39);
    EXPECT_FALSE(played("sounds/bubleblow.mp3"));
    h.advance(1);
    EXPECT_TRUE(played("sounds/bubleblow.mp3"));
}

TEST_F(FeedTest, WipingWhileAnotherWishShowsCleansTheMouthAndSchedulesNothing) {
    startFeed();
    firstFeed();
    openTray();
    const std::string named = wishShown();
    ASSERT_EQ(named.rfind("cookie ", 0), 0u);
    wipe();
    EXPECT_EQ(n().foodOnMouth->opacity(), 0);
    EXPECT_EQ(wishShown(), named);
    EXPECT_EQ(feed->nextWish(), 3);
    EXPECT_FALSE(steps().milkPending);
    h.clearRecords();
    h.advance(45);
    EXPECT_FALSE(played("sounds/bubleblow.mp3"));
}

TEST_F(FeedTest, TheTissueLetGoHalfWayGoesBackToItsBox) {
    startFeed();
    firstFeed();
    wipe(10);
    EXPECT_EQ(n().foodOnMouth->opacity(), 205);
    EXPECT_FALSE(n().tissue->isVisible());
    EXPECT_EQ(n().tissue->position(), st().tissueHome);
    EXPECT_EQ(n().tissueStain->opacity(), 0);
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    h.ticks(6);
    EXPECT_NEAR(n().tissueBox->scaleY(), 0.95f, 1e-4);  // the box squashes as the tissue goes in
    h.advance(0.2);
    EXPECT_FLOAT_EQ(n().tissueBox->scaleY(), 1);
    EXPECT_EQ(wishShown(), "tissue");
}

// The tissue's sound stops with it; the baby's drinking (and, in
// WhileTheBabyCriesForMilk..., its crying) is still heard.
TEST_F(FeedTest, TheTissueLetGoDuringTheDrinkLeavesTheSuckingGoing) {
    startFeed();
    putOnBib();
    makeMilk();
    feederToMouth();
    h.advance(1);
    ASSERT_TRUE(n().bottleInMouth->isVisible());
    h.down(at(n().tissueBox));
    h.move(fingerFor(food(), feed::kTissueCarry));
    EXPECT_EQ(h.audio().loopingEffects(), (std::vector<std::string>{"sounds/milk sucking sound.mp3", "sounds/towel.mp3"}));
    h.up(fingerFor(food(), feed::kTissueCarry));
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/milk sucking sound.mp3"});
}

}  // namespace
