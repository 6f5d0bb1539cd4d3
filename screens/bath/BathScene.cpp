// The bath screen's build step in its order, its furniture (progress bar,
// home button, pop-in), the baby's reactions and mouth states, and the toy
// panel's opening and closing.
#include "screens/bath/BathScene.h"

#include "app/Screen.h"
#include "engine/core/Director.h"
#include "kit/Actions.h"
#include "kit/AnalyticsManager.h"
#include "kit/PopIn.h"
#include "kit/Sound.h"
#include "screens/bath/BathLayout.h"
#include "screens/selection/SelectionScene.h"

using namespace bath;

namespace {
// The bar is built and kept up to date, but this screen never shows it: its
// frame and fill stand far apart, and the lather, mud, drops and teeth show
// the progress of each task on the baby itself.
constexpr bool kShowProgressBar = false;
}  // namespace

engine::Scene* BathScene::scene() { return app::sceneWith<BathScene>(); }

BathScene* BathScene::create() { return engine::createWithInit<BathScene>(); }

bool BathScene::init() {
    if (!Layer::init()) return false;
    baby_ = validBaby(SelectionScene::characterseleted);

    AnalyticsManager::getinstance()->SendAnalyticsInfo(babyBath(baby_).loadEvent);
    state_.winSize = engine::Director::instance().winSize();
    state_.soapBubbleCount = 0;
    state_.dropCount = 0;
    state_.tubToyCount = 0;

    buildLayout();
    SpawnBubble();
    buildFurniture();
    buildExplosion();

    setTouchEnabled(true);
    return true;
}

void BathScene::buildFurniture() {
    const float w = state_.winSize.width;
    const float h = state_.winSize.height;
    bar_.build(this, {kBarFrameFraction.x * w, kBarFrameFraction.y * h},
               Vec2{kBarFillFraction.x * w, kBarFillFraction.y * h} + kBarFillShift, 2);
    hidebar();

    home_.build(this, 1, {engine::Transition::SlideInFromLeft, 1.0});

    const BathNodes& n = nodes_;
    popIn_ = {n.soap, n.shampooBottle, n.towel, n.toothbrush, n.glass, n.showerPanel, n.duck};
    kit::popIn(popIn_, {.step = kPopInStep, .offset = 0}, [this] { PlayPopUpSound(); });
}

void BathScene::showbar() {
    if (kShowProgressBar) bar_.showbar();
}

void BathScene::hidebar() { bar_.hidebar(); }

void BathScene::PlayPopUpSound() { kit::sound::play(kit::sound::kPopUp); }

void BathScene::BabyGetshappy() {
    rig_.happyReaction();
    rotatehand();
}

void BathScene::rotatehand() { rig_.waveArm(); }

// One mouth at a time. Whatever the lips and the happy face were doing stops
// (a drink and spit cut short would otherwise shrink the lips for good, or
// open the surprised lips over the new mouth at 1.8 s), and the normal lips
// are back at full size.
void BathScene::showMouth(kit::Mouth mouth) {
    if (rig_.surprisedLips) rig_.surprisedLips->stopAllActions();
    rig_.setMouth(mouth);
    if (rig_.normalLips) rig_.normalLips->setScale(1.f);
}

void BathScene::mouthNormal() { showMouth(kit::Mouth::Normal); }

void BathScene::mouthSurprised() { showMouth(kit::Mouth::Surprised); }

// The happy face carries the teeth dirt, so the open smile shows the teeth.
void BathScene::mouthTeeth() { showMouth(kit::Mouth::Happy); }

void BathScene::closeToyPanel() {
    // A newer scaling replaces the older one, so closing during the opening stays closed.
    nodes_.toyPanel->stopAllActions();
    nodes_.toyPanel->runAction(kit::scaleTo(kPanelSeconds, 1.f, 0.f));
}

void BathScene::openToyPanel() {
    nodes_.toyPanel->stopAllActions();
    nodes_.toyPanel->runAction(kit::scaleTo(kPanelOpenSeconds, 1.f, 1.f));
}
