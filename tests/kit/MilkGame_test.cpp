// The milk game as Feed time plays it: the panel over the higher pop-ups, no
// crying of its own, the bottle shaken right under the finger, the hint hand
// made opaque, crying again only when the screen says so, and the drinking
// that first turns the mouth to the crying one and whitens the stain.
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/media/ProgressTimer.h"
#include "kit/BabyRig.h"
#include "kit/MilkGame.h"
#include "kit/Place.h"
#include "kit/ProgressBar.h"
#include "support/ScreenTest.h"

namespace {

using engine::Vec2;

engine::Scene* bareScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    return scene;
}

// Builds by hand the nodes a screen lends to the milk game, then opens the panel, so each test
// starts with the powder still to be poured. The game gets its touches from the helpers below, not
// through the harness.
class FeedTimeMilk : public support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(h.start(&bareScene));
        engine::Node* layer = h.screen();
        // Loaded before any of the game's sprites are put on the layer.
        kit::MilkGame::loadFrames();
        screen.layer = layer;
        screen.backdrop = kit::put(layer, "dressupscene/blackbg.png", {320, 480}, 4).hidden();
        bar.build(layer, {64, 502}, {64, 373}, 9);
        screen.bar = &bar;
        // The call also fills in screen.milkReadyIcon through its last argument, which the tests
        // read later.
        screen.feederPanel = kit::MilkGame::putFeederPanel(layer, {194.1f, 104.0f}, 3, &screen.milkReadyIcon);
        // Taken from the panel as placed; FeederSceneCompleted() is expected to bring the panel
        // back to this point.
        screen.feederHome = screen.feederPanel->position();
        screen.feederHintHand = kit::put(layer, "CareScene/hand.png", {194.1f, 277.4f}, 4).opacity(0);
        rig.body = kit::put(layer, "character/1.png", {320, 480}, 1);
        rig.eyelids = kit::put(rig.body, "BathScene/character/eyes/1.png", {150, 100}, 0).opacity(255);
        rig.normalLips = kit::put(rig.body, "BathScene/character/1/lipsnormal.png", {150, 40}, 1);
        rig.happyFace = kit::put(rig.body, "character/expression/happy/1.png", {150, 40}, 1).hidden();
        rig.surprisedLips = kit::put(rig.body, "BathScene/character/1/lipssurprise.png", {150, 40}, 3).hidden();
        screen.rig = &rig;
        screen.bottleInMouth = kit::MilkGame::putBottleInMouth(rig.body, {170.4f, 187.4f}, 8, &screen.milkLevel);
        screen.stain = kit::put(rig.body, "CareScene/tools/milk on mouth.png", {158.9f, 45.6f}, 2).opacity(0);
        // Tinted on purpose: the drinking test can then see the colour turn to white.
        screen.stain->setColor({255, 215, 0});
        // The game asks this once the milk is made; the crying mouth starts hidden, so the answer
        // is no and no crying sound may start.
        screen.criesOnceMade = [this] { return rig.surprisedLips->isVisible(); };
        screen.onDrunk = [this] { ++drunk; };
        // The screen description has to be complete by now, with its nodes and call-backs filled
        // in; the panel is created after setup and opened last.
        milk.setup(screen, kit::kFeedTimeMilk);
        milk.CreateFeederMiniGame();
        milk.open();
        h.advance(0.3);
    }
    Vec2 inPanel(Vec2 p) const { return milk.nodes().panel->convertToWorldSpace(p); }
    // The game's touches, as its screen forwards them.
    void down(Vec2 p) {
        // Remembered so that the first move after a press reports its distance from the pressed
        // point.
        last = p;
        milk.touchBegan(p);
    }
    void move(Vec2 p) {
        engine::Touch t;
        // The previous point has to be read before `last` is overwritten, or each move would
        // report no distance at all.
        t.previousLocation = last;
        t.location = p;
        last = p;
        milk.touchMoved(t);
    }
    void up() { milk.touchEnded(); }
    void tap(Vec2 p) {
        down(p);
        up();
    }
    void drag(Vec2 from, Vec2 to) {
        down(from);
        move(to);
        up();
    }
    // Powder, cap, water and nipple: the bottle can be shaken.
    void readyToShake() {
        const kit::MilkPanelNodes& m = milk.nodes();
        // The finger stops 30 right of and 30 below the bottle's mouth, not on it; the powder box
        // and the open bottle are both carried to this point.
        const Vec2 pour = inPanel(kit::MilkGame::kBottleMouth) + Vec2{30, -30};
        drag(h.centreOf(m.powderBox), pour);
        // Each wait lets the step's animation finish before the next tool is touched: 5.6 s after
        // the powder, 4.1 s after the water and 2.1 s after the nipple.
        h.advance(5.6);
        tap(h.centreOf(m.cap));
        drag(h.centreOf(m.openBottle), pour);
        h.advance(4.1);
        drag(h.centreOf(m.nipple), m.emptyBottle->convertToWorldSpace(m.fittedNipple->position()) + Vec2{40, -40});
        h.advance(2.1);
    }

    kit::MilkScreen screen;
    kit::ProgressBar bar;
    kit::BabyRig rig;
    kit::MilkGame milk;
    int drunk = 0;
    Vec2 last;
};

TEST_F(FeedTimeMilk, MakesTheMilkWithFeedTimesDifferences) {
    const kit::MilkPanelNodes& m = milk.nodes();
    // The backdrop and the hint hand were put at z 4, so the panel at 5 lies above both.
    EXPECT_EQ(m.panel->zOrder(), 5);
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    EXPECT_TRUE(screen.backdrop->isVisible());  // the open panel keeps it

    readyToShake();
    ASSERT_TRUE(milk.steps().shakeStep);

    // The bottle sits right under the finger.
    const Vec2 from = h.centreOf(m.emptyBottle);
    down(from);
    move(from + Vec2{10, 0});
    // Both sides are in design space: the bottle's position goes through its parent because the
    // panel has a space of its own.
    EXPECT_EQ(m.emptyBottle->parent()->convertToWorldSpace(m.emptyBottle->position()), (from + Vec2{10, 0}));
    // Each round goes 40 down and back to the start, so the bottle covers 80 a round and ends
    // where it began; 51 rounds are enough to finish the milk.
    for (int i = 0; i < 51; ++i) {
        move(from - Vec2{0, 40});
        move(from);
    }
    up();
    EXPECT_FALSE(milk.steps().milkPending);
    EXPECT_EQ(screen.feederHintHand->opacity(), 255);
    EXPECT_TRUE(screen.milkReadyIcon->isVisible());
    // Not crying (the crying mouth is hidden): no crying sound.
    EXPECT_TRUE(h.audio().loopingEffects().empty());

    // Shown first so that the check below proves the drinking hides it; the normal lips are
    // visible from the start.
    rig.happyFace->setVisible(true);
    milk.GiveMilkToBaby();
    EXPECT_TRUE(rig.surprisedLips->isVisible());
    EXPECT_FALSE(rig.happyFace->isVisible() || rig.normalLips->isVisible());
    EXPECT_EQ(screen.stain->color(), (engine::Color3B{255, 255, 255}));
    h.advance(0.25);
    // Two samples of the mouth's scale: still 1 after 0.25 s and 0.875 after 0.5 s.
    EXPECT_NEAR(rig.surprisedLips->scale(), 1.f, 1e-4);
    h.advance(0.25);
    EXPECT_NEAR(rig.surprisedLips->scale(), 0.875f, 1e-4);
    h.advance(2.6);
    // 0.25 + 0.25 + 2.6 = 3.1 s after the bottle was given, the screen has been told once.
    EXPECT_EQ(drunk, 1);
    milk.FeederSceneCompleted();
    EXPECT_FALSE(screen.bottleInMouth->isVisible());
    EXPECT_TRUE(screen.feederPanel->isVisible());
    EXPECT_EQ(screen.feederPanel->position(), screen.feederHome);
    EXPECT_EQ(screen.feederPanel->runningActionCount(), 0);
}

TEST_F(FeedTimeMilk, ARebuiltPanelStartsOverWithoutGrowingTheTree) {
    const auto count = [&] { return h.screen()->children().size(); };
    const size_t before = count();
    const engine::Sprite* old = milk.nodes().panel;
    drag(h.centreOf(milk.nodes().powderBox), inPanel(kit::MilkGame::kBottleMouth) + Vec2{30, -30});
    ASSERT_FALSE(milk.steps().powderStep);
    milk.CreateFeederMiniGame();
    EXPECT_NE(milk.nodes().panel, old);
    // The same number of children after the rebuild means the old panel left the layer as the new
    // one joined it.
    EXPECT_EQ(count(), before);
    EXPECT_TRUE(milk.steps().powderStep && milk.steps().milkPending);
    EXPECT_FALSE(milk.isOpen());
    // The old panel's timelines died with it: nothing comes of the powder poured.
    h.advance(7);
    // 7 s is longer than the 5.6 s readyToShake() waits after the same pour, yet the new capped
    // bottle has not moved in from beyond x 640.
    EXPECT_TRUE(milk.nodes().cappedBottle->position().x > 640);
}

TEST_F(FeedTimeMilk, ABottleShakenWhileThePanelIsRebuiltTakesItsProgressBarAlong) {
    const kit::MilkPanelNodes& m = milk.nodes();
    readyToShake();
    down(h.centreOf(m.emptyBottle));
    // Pressing the finished bottle is what shows the bar. It is a child of the layer, not of the
    // panel, so removing the panel would not hide it.
    ASSERT_TRUE(bar.frame()->isVisible());
    milk.CreateFeederMiniGame();
    EXPECT_FALSE(bar.frame()->isVisible());
    // The finger lifts after its bottle is gone; the release must not mark the new bottle, whose
    // tag stays 0.
    up();
    EXPECT_EQ(milk.nodes().emptyBottle->tag(), 0);
}

TEST_F(FeedTimeMilk, MilkMadeButNotDrunkGoesWithARebuiltPanel) {
    const kit::MilkPanelNodes& m = milk.nodes();
    readyToShake();
    const Vec2 from = h.centreOf(m.emptyBottle);
    down(from);
    for (int i = 0; i < 51; ++i) {
        move(from - Vec2{0, 40});
        move(from);
    }
    up();
    ASSERT_TRUE(screen.milkReadyIcon->isVisible());
    h.advance(0.3);
    // Finished milk makes the feeder panel on the screen pulse. That panel outlives a rebuild, so
    // the rebuild itself has to stop the action, put the scale back to 1 and hide the ready icon.
    ASSERT_EQ(screen.feederPanel->runningActionCount(), 1);  // the pulse
    milk.CreateFeederMiniGame();
    EXPECT_TRUE(milk.steps().milkPending);
    EXPECT_FALSE(screen.milkReadyIcon->isVisible());
    EXPECT_EQ(screen.feederPanel->runningActionCount(), 0);
    EXPECT_FLOAT_EQ(screen.feederPanel->scale(), 1);
}

}  // namespace
