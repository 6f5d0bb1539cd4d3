// The bib and the milk of Feed time: the feeder waits for the bib, opens the
// milk game or feeds the baby, the first drink and what follows it; the
// tools that only point at the feeder before it; the home button.
#include "FeedFixture.h"
#include "engine/platform/Random.h"

namespace {

using engine::Vec2;
using feedtest::FeedTest;

// The tap comes before the bib is on, so the panel must not be taken: its tag stays 0 and no
// pick-up sound plays. What answers instead is the hint hand over the bib.
TEST_F(FeedTest, TheFeederWaitsForTheBibAndTheBibHintShowsForTwoSeconds) {
    startFeed();
    h.tap(at(n().feederPanel));
    EXPECT_EQ(n().feederPanel->tag(), 0);
    EXPECT_TRUE(h.effects().empty());
    h.ticks(1);
    EXPECT_EQ(n().bibHintHand->opacity(), 255);
    // At 60 ticks a second these waits look at the hint about 1.92 s and 2.12 s after the tap,
    // just either side of its two seconds.
    h.advance(1.9);
    EXPECT_EQ(n().bibHintHand->opacity(), 255);
    h.advance(0.2);
    EXPECT_EQ(n().bibHintHand->opacity(), 0);
    // Dropped on the mouth anyway, nothing opens.
    feederToMouth();
    // Longer than the 0.25 s in which the milk panel opens when the bib is on, so a panel opened
    // by mistake would be seen.
    h.advance(0.3);
    EXPECT_FALSE(feed->milk().isOpen());
}

TEST_F(FeedTest, TheBibGoesOnWhenCarriedToTheBabyAndBackToItsIconWhenNot) {
    startFeed();
    h.down(at(n().bibIcon));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/birthday_candle pick up.mp3"});
    EXPECT_FALSE(n().bibIcon->isVisible());
    EXPECT_TRUE(n().draggedBib->isVisible());
    h.move({400, 700});
    // The bib hangs off the finger by (-25, +75) instead of centring on it: 400 - 25 = 375 and 700
    // + 75 = 775.
    EXPECT_EQ(n().draggedBib->position(), (Vec2{375, 775}));
    h.up({400, 700});
    EXPECT_FALSE(n().draggedBib->isVisible());
    EXPECT_TRUE(n().bibIcon->isVisible());
    EXPECT_EQ(n().draggedBib->position(), n().bibIcon->position());
    EXPECT_FALSE(n().bibOnBaby->isVisible());
    h.clearRecords();
    putOnBib();
    EXPECT_TRUE(n().bibOnBaby->isVisible());
    EXPECT_FALSE(n().draggedBib->isVisible());
    // The icon comes back even though the bib is now on the baby; putting the bib on does not use
    // the icon up.
    EXPECT_TRUE(n().bibIcon->isVisible());
    EXPECT_TRUE(played("sounds/birthday_put on.mp3"));
}

TEST_F(FeedTest, TheFeederOnTheMouthOpensTheMilkGameAndGoesHome) {
    startFeed();
    putOnBib();
    h.clearRecords();
    h.down(at(n().feederPanel));
    EXPECT_EQ(n().feederPanel->tag(), 1);
    EXPECT_EQ(n().feederHintHand->opacity(), 0);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/birthday_candle pick up.mp3"});
    // The finger point that, with the carry offset, brings the panel itself onto the mouth. The
    // offset is added and taken away in floats, hence the 0.01 tolerance below.
    const Vec2 finger = fingerFor(mouth(), feed::kFeederCarry);
    h.move(finger);
    EXPECT_TRUE(support::near(n().feederPanel->position(), mouth(), 0.01f));
    h.up(finger);
    // No time has passed since the release: the panel jumps home at once, while the milk game
    // takes 0.25 s to open.
    EXPECT_EQ(n().feederPanel->position(), st().feederHome);
    EXPECT_TRUE(n().backdrop->isVisible());
    h.advance(0.25);
    EXPECT_TRUE(feed->milk().isOpen());
    // Closed, the milk still to make; dropped elsewhere, the panel only goes home.
    h.tap(h.centreOf(mp().close));
    h.advance(0.3);
    EXPECT_FALSE(n().backdrop->isVisible());
    drag(at(n().feederPanel), {450, 600});
    h.advance(0.3);
    EXPECT_EQ(n().feederPanel->position(), st().feederHome);
    EXPECT_FLOAT_EQ(mp().panel->scale(), 0);
}

TEST_F(FeedTest, TheFirstDrinkStopsTheCryingAndTheBabyAsksForTheTissue) {
    startFeed();
    putOnBib();
    makeMilk();
    EXPECT_FALSE(steps().milkPending);
    EXPECT_TRUE(n().milkReadyIcon->isVisible());
    EXPECT_EQ(n().feederHintHand->opacity(), 255);
    // Still crying: the crying starts again with the milk made.
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/baby_cry.mp3"});
    h.clearRecords();
    feederToMouth();
    EXPECT_TRUE(st().hasFed);
    EXPECT_FALSE(st().feederEnabled);
    EXPECT_FALSE(n().feederPanel->isVisible());
    EXPECT_FALSE(n().milkReadyIcon->isVisible());
    EXPECT_TRUE(n().bottleInMouth->isVisible());
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/milk sucking sound.mp3"});
    EXPECT_FALSE(n().tears.left->isVisible() || n().tears.right->isVisible());
    EXPECT_EQ(n().foodOnMouth->color(), feed::kWhite);
    // Half way through a drink of about 3 s the stain is half faded in, near 255 / 2 = 127; the
    // wide bounds leave room for tick rounding.
    h.advance(1.5);
    EXPECT_GT(n().foodOnMouth->opacity(), 100);
    EXPECT_LT(n().foodOnMouth->opacity(), 160);
    EXPECT_GT(rig().eyelids->runningActionCount(), 0);  // the eyes open and blink again
    // 1.5 + 1.55 = 3.05 s, just past the end of the drink.
    h.advance(1.55);
    // The end of the drink.
    EXPECT_FALSE(n().bottleInMouth->isVisible());
    EXPECT_TRUE(n().feederPanel->isVisible());
    EXPECT_EQ(n().feederPanel->position(), st().feederHome);
    EXPECT_FALSE(rig().surprisedLips->isVisible());
    EXPECT_TRUE(n().sparkle->isActive());
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    // With no milk pending and the feeder disabled, the feeder can neither open the milk game nor
    // feed, which the tap at the end confirms.
    EXPECT_FALSE(steps().milkPending || st().feederEnabled);
    EXPECT_EQ(feed->nextWish(), 1);
    h.advance(0.8);
    EXPECT_EQ(wishShown(), "tissue");
    EXPECT_EQ(n().foodOnMouth->opacity(), 255);
    // The feeder cannot be taken again until a new bottle is to be made.
    h.tap(at(n().feederPanel));
    EXPECT_EQ(n().feederPanel->tag(), 0);
}

TEST_F(FeedTest, BeforeTheFirstDrinkTheOtherToolsOnlyPointAtTheFeeder) {
    startFeed();
    // Each turn of the loop waits until the hint has gone, so the hand seen after the next tap was
    // brought up by that tool alone.
    const std::pair<const char*, const engine::Node*> tools[] = {
        {"tissue box", n().tissueBox}, {"cookie panel", n().cookiePanel}, {"fruit panel", feed->fruit().fruitPanel()}};
    for (const auto& [name, tool] : tools) {
        SCOPED_TRACE(name);
        h.clearRecords();
        h.tap(at(tool));
        h.ticks(1);
        EXPECT_EQ(n().feederHintHand->opacity(), 255);
        EXPECT_TRUE(h.effects().empty());
        h.advance(2.1);
        EXPECT_EQ(n().feederHintHand->opacity(), 0);
    }
    EXPECT_FALSE(n().tissue->isVisible());
    EXPECT_FLOAT_EQ(feed->fruitChooser().panel()->scale(), 0);
    // The tray's lower edge is still above 960, so the cookie panel did not bring it down.
    EXPECT_GT(n().cookieTray->boundingBox().minY(), 960);
    // Still 2; a finished first drink turns it to 1, so none of these taps moved the wishes on.
    EXPECT_EQ(feed->nextWish(), 2);
}

TEST_F(FeedTest, ACryForMilkDuringTheDrinkEndsWithIt) {
    startFeed();
    firstFeed();
    wipe();
    h.advance(1);
    makeMilk();
    feederToMouth();
    h.advance(1);
    // The random wish asks for milk while the baby drinks.
    uint64_t seed = 1;
    while (engine::random::seed(seed), static_cast<int>(99 * engine::random::uniform01()) % 3 != 0) ++seed;
    // The search draws a number to test each seed, so seeding again rewinds to that same draw. A
    // draw of 0.5 gives 49 % 3 = 1 and is passed over; 0.04 gives 3 % 3 = 0 and is kept.
    engine::random::seed(seed);
    // Called directly, because the wish that comes by itself some 40 s later would miss the drink.
    feed->ShowRandomThinking();
    ASSERT_TRUE(crying());
    // 1 + 2.1 = 3.1 s from the first sip, so the drink has ended and must have taken the tears of
    // the new cry with it.
    h.advance(2.1);
    EXPECT_FALSE(n().bottleInMouth->isVisible());
    EXPECT_FALSE(rig().surprisedLips->isVisible());
    EXPECT_FALSE(n().tears.left->isVisible() || n().tears.right->isVisible());
    h.advance(0.8);
    EXPECT_EQ(wishShown(), "tissue");
}

TEST_F(FeedTest, TheHomeButtonLeavesOnlyWhileTheMilkPanelIsClosed) {
    startFeed();
    putOnBib();
    openMilkPanel();
    h.tap(kit::HomeButton::kPosition);
    // Time for a change of screen to happen, had the button asked for one.
    h.ticks(2);
    EXPECT_EQ(h.screenName(), "FeedingScene");
    h.tap(h.centreOf(mp().close));
    h.advance(0.3);
    h.clearRecords();
    h.tap(kit::HomeButton::kPosition);
    // The sounds are stopped before the button's own is played; the other way round, the stop
    // would cut the click off.
    EXPECT_EQ(h.audio().events().front().op, engine::RecordingAudio::Op::StopAll);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    EXPECT_EQ(h.screensEntered(), std::vector<std::string>{"SceneSelection"});
    // No transition: the activity selection runs at once.
    EXPECT_EQ(h.screenName(), "SceneSelection");
}

}  // namespace
