// The Sleep-time screen's build step in its order, the opening sequence and
// the furniture operations (toy list, bar, pop sound, the first tool's pulse).
#include "screens/sleep/CareScene.h"

#include "app/Screen.h"
#include "engine/ui/ScrollView.h"
#include "kit/Actions.h"
#include "kit/AnalyticsManager.h"
#include "kit/Place.h"
#include "kit/PopIn.h"
#include "kit/Sound.h"
#include "screens/selection/SelectionScene.h"
#include "screens/sleep/CareLayout.h"

using namespace care;

engine::Scene* CareScene::scene() { return app::sceneWith<CareScene>(); }

CareScene* CareScene::create() { return engine::createWithInit<CareScene>(); }

bool CareScene::init() {
    if (!Layer::init()) return false;
    // A selection outside the known babies falls back to baby 1, so the table lookups that follow
    // stay in range.
    baby_ = validBaby(SelectionScene::characterseleted);
    AnalyticsManager::getinstance()->SendAnalyticsInfo(babyCare(baby_).loadEvent);
    kit::MilkGame::loadFrames();

    // The build order matters. setUpMilkGame copies node pointers out of nodes_, so a feeder node
    // built after it would reach the milk game as null; connectMilkGame runs last to pass on the
    // later ones.
    nodes_.background = kit::put(this, "CareScene/bg.jpg", kBackground, 0);
    buildBaby();
    buildWishBubble();
    buildRoom();
    buildToyList();
    buildPacifiers();
    buildFeeder();
    setUpMilkGame();
    CreateFeederMiniGame();
    buildHintsAndDiaper();
    buildCryingFace();
    buildTissue();
    connectMilkGame();

    // Only the feeder works at first. FeederSceneCompleted switches on the other tools and the
    // lamp once the baby has drunk.
    state_.toysEnabled = state_.tissueEnabled = state_.pacifierEnabled = false;
    state_.diaperEnabled = state_.blanketEnabled = state_.lampReady = state_.toyInHand = false;
    state_.feederEnabled = true;
    rig_.happyCount = 0;
    setUpWishCycle();
    startOpening();

    setTouchEnabled(true);
    return true;
}

void CareScene::startOpening() {
    const CareNodes& n = nodes_;
    opening_ = {n.feederPanel, n.toyPanel, n.pacifierBox, n.diaperPanel, n.tissueBox, bubble_.bubble()};
    // The bubble is built closed; it grows to full size with the tools.
    bubble_.bubble()->setScale(1);
    // The callback acts on the bubble alone, and that is what starts the feeder's pulse 1 s later.
    // Taking the bubble out of opening_ would leave the first tool still.
    kit::popIn(opening_, {.step = kPopInStep, .offset = 0}, [this] { PlayPopUpSound(); },
               [this](engine::Node* node) {
                   if (node != bubble_.bubble()) return;
                   node->runAction(kit::seq({kit::wait(kFirstToolAfter), kit::call([this] { ScaleFirstTool(); })}));
               });
}

void CareScene::ShowToyScrollview() {
    const CareNodes& n = nodes_;
    n.upArrow->setVisible(true);
    n.downArrow->setVisible(true);
    n.toyListBackground->setVisible(true);
    n.toyList->setVisible(true);
}

// Picking up the feeder or the diaper panel also calls this, so the list is not left open while
// either is carried.
void CareScene::HideToyScrollview() {
    const CareNodes& n = nodes_;
    n.upArrow->setVisible(false);
    n.downArrow->setVisible(false);
    n.toyListBackground->setVisible(false);
    n.toyList->setVisible(false);
}

void CareScene::showbar() { bar_.showbar(); }

void CareScene::hidebar() { bar_.hidebar(); }

void CareScene::PlayPopUpSound() { kit::sound::play(kit::sound::kPopUp); }

// One beat lasts 1 s, half of it down to 0.9 and half back to 1. It repeats until pickUpFeeder
// stops the panel's actions and resets its scale.
void CareScene::ScaleFirstTool() {
    nodes_.feederPanel->runAction(kit::forever({kit::scaleTo(0.5, 0.9f), kit::scaleTo(0.5, 1.f)}));
}

// The darkness picture is itself the lamp's state; there is no separate flag to keep in step.
bool CareScene::lampOn() const { return !nodes_.lightOff->isVisible(); }

// The grid and the diaper panel count as open only at full scale. One that is still growing or
// already shrinking, at 0.5 for example, counts as closed.
bool CareScene::noPopUpOpen() const {
    return nodes_.pacifierGrid->scale() < 1.f && !milk_.isOpen() && nodes_.diaperChange->scale() < 1.f;
}
