// The milk on the Sleep-time screen: opening the milk game with the feeder
// panel, its steps in order (a step out of order does nothing), shaking, the
// milk made, the drinking and rebuilding the panel for the next feed.
#include "CareFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using caretest::CareTest;
using engine::Vec2;

TEST_F(CareTest, TheFeederOnTheMouthOpensTheMilkGameAndGoesHome) {
    startCare();
    h.down(at(n().feederPanel));
    EXPECT_EQ(n().feederPanel->tag(), 1);
    EXPECT_EQ(n().feederPanel->zOrder(), 2);
    EXPECT_EQ(n().feederPanel->runningActionCount(), 0);
    EXPECT_FLOAT_EQ(n().feederPanel->scale(), 1);
    EXPECT_FALSE(n().feederHintHand->isVisible());
    EXPECT_EQ(n().mouthHintHand->opacity(), 0);
    h.ticks(1);
    EXPECT_EQ(n().mouthHintHand->opacity(), 255);  // the baby cries: the hand points at the mouth
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    const Vec2 mouth = carrying(n().bottleInMouth->position());
    h.move(mouth);
    EXPECT_EQ(n().feederPanel->position(), n().bottleInMouth->position());
    h.up(mouth);
    EXPECT_EQ(n().feederPanel->position(), st().feederHome);
    EXPECT_EQ(n().feederPanel->zOrder(), 1);
    EXPECT_FALSE(n().mouthHintHand->isVisible());
    EXPECT_TRUE(n().backdrop->isVisible());
    h.advance(0.25);
    EXPECT_TRUE(care->milk().isOpen());
}

TEST_F(CareTest, TheFeederDroppedElsewhereGoesHomeAndOpensNothing) {
    startCare();
    drag(at(n().feederPanel), {500, 600});
    h.advance(0.3);
    EXPECT_EQ(n().feederPanel->position(), st().feederHome);
    EXPECT_FLOAT_EQ(mp().panel->scale(), 0);
    EXPECT_FALSE(n().backdrop->isVisible());
}

TEST_F(CareTest, TheMilkIsMadeStepByStep) {
    startCare();
    openMilkPanel();
    h.clearRecords();
    // Powder: the box opens in the hand, pours at the bottle's mouth, leaves.
    h.down(h.centreOf(mp().powderBox));
    EXPECT_EQ(mp().powderBox->pictureName(), "CareScene/milk/milk_box2.png");
    h.move(inPanel(kit::MilkGame::kBottleMouth) + Vec2{30, -30});
    EXPECT_EQ(mp().powderBox->position(), kit::MilkGame::kBottleMouth);
    EXPECT_FALSE(steps().powderStep);
    h.up({0, 0});
    h.advance(1.05);
    EXPECT_TRUE(mp().powderStream->isActive());
    EXPECT_TRUE(played("sounds/milk pouring.mp3"));
    h.advance(3.0);
    EXPECT_FALSE(mp().powderStream->isActive());
    EXPECT_EQ(mp().powder->opacity(), 255);
    EXPECT_FLOAT_EQ(mp().powder->scaleY(), 1);
    // The water bottle slides in 4.5 s after the drop and its cap hint shows.
    EXPECT_FALSE(played("sounds/glass_on table.mp3"));
    h.advance(1.5);
    EXPECT_TRUE(played("sounds/glass_on table.mp3"));
    EXPECT_TRUE(mp().capHintHand->isVisible());
    EXPECT_EQ(mp().cappedBottle->position(), (Vec2{398.9f, 342.1f}));
    // The cap comes off.
    takeCap();
    EXPECT_FALSE(mp().cappedBottle->isVisible());
    EXPECT_TRUE(mp().openBottle->isVisible());
    EXPECT_TRUE(mp().flyingCap->isVisible());
    EXPECT_FALSE(mp().capHintHand->isVisible());
    h.advance(0.8);
    EXPECT_FALSE(mp().flyingCap->isVisible());
    // Water: the level fills over 3 s after a second, then the nipple can be taken.
    pourWater();
    EXPECT_FALSE(steps().waterStep);
    EXPECT_EQ(mp().openBottle->position(), (kit::MilkGame::kBottleMouth + Vec2{25, -35}));
    h.advance(1.05);
    EXPECT_EQ(mp().waterFall->opacity(), 255);
    EXPECT_TRUE(played("sounds/water pouring sound.mp3"));
    h.advance(2.9);
    EXPECT_FALSE(steps().nippleStep);
    h.advance(0.1);
    EXPECT_FLOAT_EQ(mp().waterLevel->percentage(), 100);
    EXPECT_TRUE(steps().nippleStep);
    EXPECT_EQ(mp().waterFall->opacity(), 0);
    // Nipple: fitted on the bottle, which hops twice before it can be shaken.
    fitNipple();
    EXPECT_TRUE(mp().fittedNipple->isVisible());
    EXPECT_FALSE(steps().nippleStep);
    EXPECT_EQ(mp().nipple->opacity(), 0);
    h.advance(1.9);
    EXPECT_FALSE(steps().shakeStep);
    h.advance(0.2);
    EXPECT_TRUE(steps().shakeStep);
    EXPECT_FLOAT_EQ(care->bar().fill()->scaleY(), 0);
    // Shaking: the bar shows and the shaking sound loops while the bottle is in hand.
    shake(50, false);
    EXPECT_TRUE(care->bar().frame()->isVisible());
    EXPECT_EQ(mp().milk->opacity(), 250);
    EXPECT_EQ(mp().waterLevel->opacity(), 5);
    EXPECT_NEAR(care->bar().fill()->scaleY(), 250.f / 255.f, 1e-5);
    EXPECT_TRUE(steps().milkPending);
    h.clearRecords();
    h.move(h.centreOf(mp().emptyBottle) - Vec2{0, 40});
    h.move(h.centreOf(mp().emptyBottle) + Vec2{0, 40});
    EXPECT_EQ(mp().milk->opacity(), 255);
    EXPECT_FALSE(steps().milkPending);
    EXPECT_FALSE(steps().shakeStep);
    EXPECT_TRUE(n().popBurst->isActive());
    EXPECT_FALSE(care->bar().frame()->isVisible());
    EXPECT_FALSE(n().backdrop->isVisible());
    EXPECT_TRUE(n().milkReadyIcon->isVisible());
    EXPECT_TRUE(n().feederHintHand->isVisible());
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/task complete task.mp3", "sounds/baby_cry.mp3"}));
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/baby_cry.mp3"});
    h.up({0, 0});
    h.advance(0.55);
    EXPECT_FLOAT_EQ(mp().panel->scale(), 0);
    EXPECT_NEAR(n().feederPanel->scale(), 0.95f, 0.03f);
}

// A step tried before its turn changes nothing.
TEST_F(CareTest, AStepOutOfOrderDoesNothing) {
    startCare();
    openMilkPanel();
    // The nipple and the bottle cannot be taken yet.
    fitNipple();
    EXPECT_FALSE(mp().fittedNipple->isVisible());
    EXPECT_EQ(mp().nipple->position(), (Vec2{325.3f, 192.6f}));
    EXPECT_EQ(mp().nipple->opacity(), 255);
    shake(5);
    EXPECT_EQ(mp().milk->opacity(), 0);
    EXPECT_FALSE(care->bar().frame()->isVisible());
    // The capped bottle waits outside the panel: where its cap will be, a tap takes nothing.
    const engine::Size bottle = mp().cappedBottle->contentSize();
    const Vec2 capThere = inPanel(Vec2{398.9f, 342.1f} + mp().cap->position() - Vec2{bottle.width / 2, bottle.height / 2});
    h.tap(capThere);
    EXPECT_TRUE(mp().cappedBottle->isVisible());
    EXPECT_FALSE(mp().openBottle->isVisible());
    pourPowder();
    h.advance(2);
    h.tap(capThere);
    EXPECT_TRUE(mp().cappedBottle->isVisible());
    // The powder box cannot be taken twice.
    const engine::Sprite* box = mp().powderBox;
    h.tap(h.centreOf(box));
    EXPECT_EQ(mp().powderBox, box);
    h.advance(3.6);
    h.tap(capThere);
    EXPECT_FALSE(mp().cappedBottle->isVisible());
    pourWater();
    // The water poured, the nipple still waits for the level to fill.
    h.advance(2);
    fitNipple();
    EXPECT_FALSE(mp().fittedNipple->isVisible());
    h.advance(2.1);
    fitNipple();
    EXPECT_TRUE(mp().fittedNipple->isVisible());
    // The bottle hops for 2 s before it can be shaken.
    shake(3);
    EXPECT_EQ(mp().milk->opacity(), 0);
}

TEST_F(CareTest, OnlyQuickUpwardStepsShakeAndLettingGoKeepsTheMilkSoFar) {
    startCare();
    openMilkPanel();
    pourPowderAndWaitForWater();
    takeCap();
    pourWater();
    h.advance(4.1);
    fitNipple();
    h.advance(2.1);
    const Vec2 from = h.centreOf(mp().emptyBottle);
    // Downward and slow moves do nothing.
    h.down(from);
    for (int i = 1; i <= 10; ++i) h.move(from - Vec2{0, 40.f * static_cast<float>(i)});
    for (int i = 1; i <= 13; ++i) h.move(from - Vec2{0, 400.f - 30.f * static_cast<float>(i)});
    EXPECT_EQ(mp().milk->opacity(), 0);
    h.up(from);
    // Ten flicks, let go: the bar hides, the shaking sound stops (the crying goes on), the milk stays.
    shake(10);
    EXPECT_EQ(mp().milk->opacity(), 50);
    EXPECT_FALSE(care->bar().frame()->isVisible());
    EXPECT_EQ(mp().emptyBottle->position(), (Vec2{202.4f, 279.3f}));
    EXPECT_EQ(mp().filledBottle->opacity(), 0);
    EXPECT_EQ(mp().emptyBottle->opacity(), 255);
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/baby_cry.mp3"});
    // Picked up again, the bottle shows filled and shaking goes on from there.
    h.down(from);
    EXPECT_EQ(mp().filledBottle->opacity(), 255);
    EXPECT_EQ(mp().emptyBottle->opacity(), 0);
    EXPECT_NEAR(care->bar().fill()->scaleY(), 50.f / 255.f, 1e-5);
    h.up(from);
    shake(41);
    EXPECT_FALSE(steps().milkPending);
}

TEST_F(CareTest, PartsDroppedAwayFromTheBottleGoBack) {
    startCare();
    openMilkPanel();
    drag(h.centreOf(mp().powderBox), {100, 800});
    EXPECT_EQ(mp().powderBox->pictureName(), "CareScene/milk/milk_box1.png");
    EXPECT_EQ(mp().powderBox->position(), (Vec2{434.3f, 337.4f}));
    EXPECT_EQ(mp().powderBox->tag(), 0);
    EXPECT_TRUE(steps().powderStep);
    pourPowderAndWaitForWater();
    takeCap();
    drag(h.centreOf(mp().openBottle), {100, 800});
    EXPECT_EQ(mp().openBottle->position(), (Vec2{430.7f, 311.6f}));
    EXPECT_TRUE(steps().waterStep);
    pourWater();
    h.advance(4.1);
    drag(h.centreOf(mp().nipple), {100, 800});
    EXPECT_EQ(mp().nipple->position(), (Vec2{325.3f, 192.6f}));
    EXPECT_EQ(mp().nipple->opacity(), 255);
    EXPECT_EQ(mp().nippleGlow->opacity(), 0);
    EXPECT_FALSE(mp().bottlePatch->isVisible());
    EXPECT_TRUE(steps().nippleStep);
}

TEST_F(CareTest, ClosingThePanelKeepsTheStepReached) {
    startCare();
    openMilkPanel();
    pourPowder();
    h.tap(h.centreOf(mp().close));
    EXPECT_FALSE(n().backdrop->isVisible());
    h.advance(0.3);
    EXPECT_FLOAT_EQ(mp().panel->scale(), 0);
    EXPECT_TRUE(steps().milkPending);
    EXPECT_FALSE(steps().powderStep);
    openMilkPanel();
    EXPECT_TRUE(care->milk().isOpen());
    EXPECT_FALSE(steps().powderStep);
    h.advance(5.6);
    takeCap();
    EXPECT_TRUE(mp().openBottle->isVisible());
}

TEST_F(CareTest, DrinkingTakesThreeSecondsAndLeavesMilkOnTheMouth) {
    startCare(4);
    makeMilk();
    h.clearRecords();
    // Without the small bottle shown (not made yet it would open the game); made, it feeds.
    feederToMouth();
    EXPECT_FALSE(n().milkReadyIcon->isVisible());
    EXPECT_FALSE(n().feederPanel->isVisible());
    EXPECT_TRUE(n().bottleInMouth->isVisible());
    EXPECT_FALSE(st().feederEnabled);
    EXPECT_FALSE(n().tears.left->isVisible() || n().tears.right->isVisible());
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/milk sucking sound.mp3"});
    EXPECT_EQ(rig().eyelids->opacity(), 0);
    EXPECT_EQ(rig().eyelids->runningActionCount(), 1);
    h.advance(0.25);
    EXPECT_NEAR(rig().surprisedLips->scale(), 1.25f, 1e-4);
    h.advance(1.25);
    EXPECT_NEAR(n().milkLevel->percentage(), 50, 1);
    EXPECT_NEAR(n().milkOnMouth->opacity(), 127, 3);
    h.advance(1.6);
    EXPECT_FALSE(n().bottleInMouth->isVisible());
    EXPECT_TRUE(n().feederPanel->isVisible());
    EXPECT_EQ(n().feederPanel->position(), st().feederHome);
    EXPECT_EQ(n().milkOnMouth->opacity(), 255);
    EXPECT_FALSE(rig().surprisedLips->isVisible());
    EXPECT_TRUE(rig().happyFace->isVisible());
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    EXPECT_TRUE(played("sounds/babyhappysound2.mp3"));
    // Eyes blink from the drink on: shut 3 s after it began, for half a second.
    h.advance(0.2);
    EXPECT_EQ(rig().eyelids->opacity(), 255);
    h.advance(0.6);
    EXPECT_EQ(rig().eyelids->opacity(), 0);
}

TEST_F(CareTest, AfterTheDrinkTheEmptyFeederDroppedOnTheMouthGoesHome) {
    startCare();
    feed();
    drag(at(n().feederPanel), carrying(n().bottleInMouth->position()));
    EXPECT_EQ(n().feederPanel->position(), st().feederHome);
    EXPECT_EQ(n().feederPanel->zOrder(), 1);
    EXPECT_FALSE(n().bottleInMouth->isVisible());
}

TEST_F(CareTest, TheNinthWishsPanelStartsOverAndFeedsAgain) {
    startCare();
    feed();
    for (int i = 0; i < 8; ++i) care->ShowRandomThinking();
    ASSERT_EQ(wishShown(), "milk");
    EXPECT_FALSE(n().milkReadyIcon->isVisible());
    makeMilk();
    feederToMouth();
    h.advance(3.1);
    EXPECT_EQ(wishShown(), "tissue");
    EXPECT_EQ(care->wishCount(), 1);
}

// The lamp can be switched from the second drink on; the bottle is still being
// drunk, so its sound goes on after the switch-on's stop.
TEST_F(CareTest, TheLampSwitchedDuringADrinkKeepsTheSuckingSound) {
    startCare();
    feed();
    for (int i = 0; i < 8; ++i) care->ShowRandomThinking();
    makeMilk();
    feederToMouth();
    h.advance(1);
    tapLamp();
    tapLamp();
    EXPECT_TRUE(n().lampOn->isVisible());
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/milk sucking sound.mp3"});
    h.advance(2.1);
    EXPECT_TRUE(h.audio().loopingEffects().empty());
}

}  // namespace
