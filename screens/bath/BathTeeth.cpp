// Brushing the teeth and rinsing the mouth: the toothbrush and the glass take
// turns, and the baby drinks from the glass and spits the water out.
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/bath/BathLayout.h"
#include "screens/bath/BathScene.h"

using namespace bath;

namespace {
constexpr const char* kBrushSound = "sounds/baby bath_brush teeth.mp3";
constexpr const char* kDrinkSound = "sounds/leve 2_drink syrup.mp3";
constexpr const char* kSpitSound = "sounds/spit sound.mp3";
constexpr const char* kFoam = "BathScene/bubble.png";
}  // namespace

// --- toothbrush ---------------------------------------------------------------

void BathScene::pickUpToothbrush() {
    const BathNodes& n = nodes_;
    closeToyPanel();
    n.toothbrush->setVisible(false);
    n.brushInHand->setVisible(true);
    n.brushInHand->setTag(1);
    mouthTeeth();
    kit::sound::loop(kBrushSound);
    showbar();
}

void BathScene::dragBrush(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    nodes_.brushInHand->setPosition(p.x - kit::kSmallHandOffset, p.y + kit::kSmallHandOffset);
    CleanTeethDirt(touch);
}

void BathScene::CleanTeethDirt(const engine::Touch&) {
    const BathNodes& n = nodes_;
    const Vec2 tip = n.brushInHand->convertToWorldSpace(n.brushTip->position());
    if (!n.teethDirt->boundingBox().containsPoint(rig_.happyFace->convertToNodeSpace(tip))) return;

    // Foam that grows, lingers and is gone again.
    kit::put(this, kFoam, tip, 0)
        .scale(0)
        .run(kit::seq({kit::scaleTo(1.0, 0.3f), kit::wait(0.5), kit::scaleTo(0, 0), engine::RemoveSelf::create()}));
    ++state_.brushCount;
    if (n.teethDirt->opacity() > 0) {
        const uint8_t o = n.teethDirt->opacity();
        n.teethDirt->setOpacity(o > kDirtPerBrushStroke ? o - kDirtPerBrushStroke : 0);
        state_.brushProgress += kDirtPerBrushStroke;
        bar_.setProgress(state_.brushProgress / kFullOpacity);
    }
}

void BathScene::releaseBrush() {
    const BathNodes& n = nodes_;
    n.brushInHand->setTag(0);
    if (state_.brushCount > kBrushStrokesForRinse) {
        state_.brushCount = 0;
        state_.brushTurn = false;
        // The glass pulses to invite the rinse.
        n.glass->runAction(kit::forever({kit::scaleTo(0.5, 0.7f), kit::scaleTo(0.5, kGlassScale)}));
    }
    n.toothbrush->setVisible(true);
    n.brushInHand->setVisible(false);
    n.brushInHand->setPosition(state_.brushOrigin);
    hidebar();
    mouthNormal();  // the happy face goes, the normal lips come back
    kit::sound::stopAll();
}

// --- glass ------------------------------------------------------------------

void BathScene::pickUpGlass() {
    const BathNodes& n = nodes_;
    n.glass->setTag(1);
    n.glass->stopAllActions();
    n.glass->setScale(kGlassScale);
    kit::sound::play(kit::sound::kToolPickUp);
    closeToyPanel();
}

void BathScene::dragGlass(Vec2 p) {
    const BathNodes& n = nodes_;
    n.glass->setPosition(p.x - kit::kHandOffset, p.y + kit::kHandOffset);
    const Vec2 mouth = rig_.body->convertToWorldSpace(rig_.normalLips->position());
    if (n.glass->boundingBox().containsPoint(mouth) && n.glass->isVisible()) drinkAndSpit();
}

void BathScene::releaseGlass() {
    nodes_.glass->setTag(0);
    nodes_.glass->setPosition(kGlass);
}

// The baby drinks (0.25 to 0.8 s, mouth open), holds the water with its cheeks
// shrinking (0.8 to 1.8 s), spits with the sound at 1.8 s and is back to
// normal at 2.0 s; the splash then falls off the bottom of the screen.
void BathScene::drinkAndSpit() {
    const BathNodes& n = nodes_;
    const float h = state_.winSize.height;
    kit::sound::play(kDrinkSound);
    n.glass->setVisible(false);
    n.tiltedGlass->setVisible(true);
    n.tiltedGlass->runAction(kit::seq({kit::rotateBy(0.5, -15), kit::wait(0.3), kit::hide(), kit::rotateBy(0, 15)}));
    n.glass->setTag(0);
    n.glass->setPosition(kGlass);
    n.glass->runAction(kit::seq({kit::wait(0.8), kit::show()}));
    state_.brushTurn = true;
    // A new rinse starts the splash afresh rather than stacking its fall on the last one.
    n.splash->stopAllActions();
    n.splash->setPosition(kSplash);

    rig_.normalLips->stopAllActions();
    rig_.normalLips->runAction(kit::seq({kit::wait(0.25), kit::hide(), kit::wait(0.55), kit::show(),
                                         kit::scaleTo(1.0, 0.85f), kit::hide(),
                                         kit::call([this] { PlayBabySpitSound(); }), kit::scaleTo(0.2, 1.0f),
                                         kit::show()}));
    rig_.surprisedLips->runAction(kit::seq({kit::wait(0.25), kit::show(), kit::wait(0.55), kit::hide(),
                                            kit::wait(1.0), kit::show(), kit::wait(0.2), kit::hide()}));
    n.splash->runAction(kit::together(
        {kit::seq({kit::wait(2.0), kit::call([this] { PlayPopUpSound(); }), kit::scaleTo(0.5, 1.0f), kit::wait(0.5),
                   kit::moveBy(3.0, {0, -h})}),
         kit::seq({kit::wait(3.0), kit::scaleTo(3.0, 0)})}));
}

void BathScene::PlayBabySpitSound() { kit::sound::play(kSpitSound); }
