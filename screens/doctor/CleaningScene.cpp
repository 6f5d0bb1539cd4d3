// The doctor-care screen's build step in its order, the timelines that start
// with it (pop-in, the first wish, the runny nose), and what every treatment
// shares: the baby's happy reaction and mouth, the saved z-order, the
// progress bar and the pop sound.
#include "screens/doctor/CleaningScene.h"

#include "app/Screen.h"
#include "kit/Actions.h"
#include "kit/AnalyticsManager.h"
#include "kit/PopIn.h"
#include "kit/Sound.h"
#include "screens/doctor/CleaningLayout.h"
#include "screens/selection/SelectionScene.h"

using namespace doctor;

namespace {
constexpr int kRaisedZ = 5;
}  // namespace

engine::Scene* CleaningScene::scene() { return app::sceneWith<CleaningScene>(); }

CleaningScene* CleaningScene::create() { return engine::createWithInit<CleaningScene>(); }

bool CleaningScene::init() {
    if (!Layer::init()) return false;
    // The number is made valid before it is used, since the event table is indexed with baby_ - 1.
    baby_ = validBaby(SelectionScene::characterseleted);
    AnalyticsManager::getinstance()->SendAnalyticsInfo(kLoadEvents[static_cast<size_t>(baby_ - 1)]);

    buildBaby();
    buildWishBubble();
    buildThermometer();
    buildSpotsAndCream();
    buildTissue();
    buildColdTowel();
    buildSyrup();
    buildFurniture();
    buildGermsGame();
    nodes_.background->setPosition(kBackground + Vec2{0, kLift});

    // This needs the body and the germy mouth to be built already, because the mouth's place in
    // the body is turned into a world point for the glass.
    state_.mouthPoint = rig_.body->convertToWorldSpace(nodes_.germyMouth->position());
    if (state_.soundPool.empty()) state_.soundPool = {1, 2, 3};
    startTimelines();

    setTouchEnabled(true);
    return true;
}

void CleaningScene::startTimelines() {
    const CleaningNodes& n = nodes_;
    popIn_ = {n.thermometerPanel, n.coldTowel, n.syrupPanel, n.creamClosed, n.magnifierPanel, n.tissueBoxFull};
    kit::popIn(popIn_, {.step = kPopInStep, .offset = 0}, [this] { PlayPopUpSound(); });
    // The tools become usable once the last of them is in.
    n.tissueBoxFull->runAction(kit::seq({kit::wait(kToolsReady), kit::call([this] { ScaleThermametor(); })}));
}

// Starts the endless pulse of the thermometer panel between 0.8 and 1, and also switches the tools
// on.
void CleaningScene::ScaleThermametor() {
    nodes_.thermometerPanel->runAction(kit::forever({kit::scaleTo(kPulse, 0.8f), kit::scaleTo(kPulse, 1.f)}));
    state_.toolsEnabled = true;
}

void CleaningScene::Enabletoolstouch() { state_.toolsEnabled = true; }

void CleaningScene::PlayPopUpSound() { kit::sound::play(kit::sound::kPopUp); }

void CleaningScene::PlayDropSound() { kit::sound::play(kit::sound::kPopUp); }

// The crying mouth's visibility is the one record of sickness. Before buildBaby() has set the
// handle the answer is false.
bool CleaningScene::isSick() const { return nodes_.cryingMouth && nodes_.cryingMouth->isVisible(); }

void CleaningScene::BabyGetshappy() {
    if (isSick()) return;
    // openMouth() may have left the surprised lips showing, so they go before the happy reaction
    // starts.
    rig_.surprisedLips->setVisible(false);
    rig_.happyReaction();
}

void CleaningScene::openMouth() {
    if (!isSick()) rig_.setMouth(kit::Mouth::Surprised);
}

void CleaningScene::closeMouth() {
    if (isSick()) return;
    rig_.surprisedLips->setVisible(false);
    rig_.normalLips->setVisible(true);
}

// There is a single slot, so a tool must be lowered before another is raised. Raising the same
// tool twice in a row would save 5 as its own z-order.
void CleaningScene::raise(engine::Node* tool) {
    state_.savedZ = tool->zOrder();
    tool->setZOrder(kRaisedZ);
}

void CleaningScene::lower(engine::Node* tool) { tool->setZOrder(state_.savedZ); }

// Anything short of full scale counts as closed, so the grid is still closed while it is growing
// open. boardClosed() follows the same rule.
bool CleaningScene::gridClosed() const { return nodes_.syrupGrid->scale() < 1.f; }

bool CleaningScene::boardClosed() const { return nodes_.germsBoard->scale() < 1.f; }

void CleaningScene::showbar() {
    // The bar is emptied before it appears, so the last treatment's progress doesn't flash up.
    bar_.setProgress(0);
    bar_.showbar();
}

void CleaningScene::hidebar() { bar_.hidebar(); }

bool CleaningScene::nextWish(engine::Sprite* done, engine::Sprite* next) {
    // A treatment done out of turn, or after the cure, leaves the bubble as it is and plays no
    // sound.
    if (!wish_.shows(done) || !isSick()) return false;
    wish_.show(next, kWishGrows);
    PlayPopUpSound();
    return true;
}
