// The milk in Sleep time: the feeder panel picked up and dropped on the mouth
// (opening the milk game while the milk is still to be made, else feeding
// the baby), and this screen's side of the milk game's operations.
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/sleep/CareLayout.h"
#include "screens/sleep/CareScene.h"

using namespace care;

void CareScene::setUpMilkGame() {
    CareNodes& n = nodes_;
    kit::MilkScreen screen{.layer = this,
                           .backdrop = n.backdrop,
                           .bar = &bar_,
                           .feederPanel = n.feederPanel,
                           .milkReadyIcon = n.milkReadyIcon,
                           .feederHintHand = nullptr,  // built after the panel; set below
                           .feederHome = state_.feederHome,
                           .bottleInMouth = n.bottleInMouth,
                           .milkLevel = n.milkLevel,
                           .rig = &rig_,
                           .stain = nullptr,
                           .onMilkMade = [this] { nodes_.popBurst->resetSystem(); },
                           .criesOnceMade = {},
                           .onDrunk = [this] { FeederSceneCompleted(); }};
    milk_.setup(screen, kit::kSleepTimeMilk);
}

// The hint hands, the tears and the milk on the mouth come after the panel in
// the build; the game learns of them once they exist.
void CareScene::connectMilkGame() {
    kit::MilkScreen screen = milk_.screen();
    screen.feederHintHand = nodes_.feederHintHand;
    screen.leftTears = nodes_.tears.left;
    screen.rightTears = nodes_.tears.right;
    screen.stain = nodes_.milkOnMouth;
    milk_.setup(screen, kit::kSleepTimeMilk);
}

void CareScene::CreateFeederMiniGame() { milk_.CreateFeederMiniGame(); }
void CareScene::ShowMilkPourParticle() { milk_.ShowMilkPourParticle(); }
void CareScene::StopMilkPourParticle() { milk_.StopMilkPourParticle(); }
void CareScene::ShowWaterPourParticle() { milk_.ShowWaterPourParticle(); }
void CareScene::StopWaterPourParticle() { milk_.StopWaterPourParticle(); }
void CareScene::PlayWaterPourSound() { milk_.PlayWaterPourSound(); }
void CareScene::PlayGlassonTableSound() { milk_.PlayGlassonTableSound(); }
void CareScene::StartNippleDrag() { milk_.StartNippleDrag(); }
void CareScene::StartFeederDrag() { milk_.StartFeederDrag(); }

engine::Action* CareScene::Animation(int count, std::string_view format, float delay, bool restore, bool forever) {
    return kit::MilkGame::Animation(count, format, delay, restore, forever);
}

void CareScene::GiveMilkToBaby() {
    state_.feederEnabled = false;
    milk_.GiveMilkToBaby();
}

void CareScene::FeederSceneCompleted() {
    state_.lampReady = true;
    milk_.FeederSceneCompleted();
    state_.feederEnabled = state_.toysEnabled = state_.tissueEnabled = true;
    state_.pacifierEnabled = state_.diaperEnabled = state_.blanketEnabled = true;
    ShowRandomThinking();
    // Also cuts the bubble's pop sound just started.
    kit::sound::stopAll();
    rig_.surprisedLips->setVisible(false);
    BabyGetshappy();
}

void CareScene::pickUpFeeder() {
    CareNodes& n = nodes_;
    n.feederHintHand->setVisible(false);
    n.feederPanel->setTag(1);
    n.feederPanel->stopAllActions();
    n.feederPanel->setScale(1);
    n.feederPanel->setZOrder(2);
    if (rig_.surprisedLips->isVisible()) {
        n.mouthHintHand->setVisible(true);
        n.mouthHintHand->runAction(kit::seq({kit::fadeTo(0, 255), kit::wait(2), kit::fadeTo(0, 0)}));
    }
    kit::sound::play(kit::sound::kToolPickUp);
    HideToyScrollview();
}

void CareScene::dropFeeder() {
    CareNodes& n = nodes_;
    n.feederPanel->setTag(0);
    const bool onMouth = n.feederPanel->boundingBox().containsPoint(n.bottleInMouth->position());
    const auto backHome = [&] {
        n.feederPanel->setZOrder(1);
        n.feederPanel->setPosition(state_.feederHome);
    };
    if (milk_.steps().milkPending) {
        if (onMouth && state_.feederEnabled) {
            milk_.open();
            n.feederPanel->setPosition(state_.feederHome);
            n.pacifierInMouth->setVisible(false);
            n.feederPanel->setZOrder(1);
        } else {
            backHome();
        }
    } else if (onMouth && state_.feederEnabled && n.milkReadyIcon->isVisible()) {
        n.milkReadyIcon->setVisible(false);
        GiveMilkToBaby();
        n.feederPanel->setZOrder(1);
    } else {
        // Also the empty panel dropped on the mouth: left there it would cover the face.
        backHome();
    }
    n.mouthHintHand->setVisible(false);
}
