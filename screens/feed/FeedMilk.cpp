// The milk in Feed time: the bib that must go on first, the feeder panel
// picked up and dropped on the mouth (opening the milk game while the milk is
// still to be made, else feeding the baby), and this screen's side of the
// milk game's operations.
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "screens/feed/FeedLayout.h"
#include "screens/feed/FeedingScene.h"

using namespace feed;

namespace {
constexpr const char* kPickUpSound = "sounds/birthday_candle pick up.mp3";
constexpr const char* kPutOnSound = "sounds/birthday_put on.mp3";
}  // namespace

void FeedingScene::setUpMilkGame() {
    const FeedNodes& n = nodes_;
    kit::MilkScreen screen{.layer = this,
                           .backdrop = nullptr,        // built later; set below
                           .bar = &bar_,
                           .feederPanel = n.feederPanel,
                           .milkReadyIcon = n.milkReadyIcon,
                           .feederHintHand = nullptr,  // built after the panel; set below
                           .feederHome = state_.feederHome,
                           .bottleInMouth = n.bottleInMouth,
                           .milkLevel = n.milkLevel,
                           .rig = &rig_,
                           .stain = nullptr,
                           .onMilkMade = {},
                           .criesOnceMade = [this] { return rig_.surprisedLips->isVisible(); },
                           .onDrunk = [this] { FeederSceneCompleted(); }};
    milk_.setup(screen, kit::kFeedTimeMilk);
}

// The hint hand, the tears, the stain and the backdrop come after the panel in
// the build; the game learns of them once they exist.
void FeedingScene::connectMilkGame() {
    kit::MilkScreen screen = milk_.screen();
    screen.backdrop = nodes_.backdrop;
    screen.feederHintHand = nodes_.feederHintHand;
    screen.leftTears = nodes_.tears.left;
    screen.rightTears = nodes_.tears.right;
    screen.stain = nodes_.foodOnMouth;
    milk_.setup(screen, kit::kFeedTimeMilk);
}

void FeedingScene::CreateFeederMiniGame() { milk_.CreateFeederMiniGame(); }
void FeedingScene::ShowMilkPourParticle() { milk_.ShowMilkPourParticle(); }
void FeedingScene::StopMilkPourParticle() { milk_.StopMilkPourParticle(); }
void FeedingScene::ShowWaterPourParticle() { milk_.ShowWaterPourParticle(); }
void FeedingScene::StopWaterPourParticle() { milk_.StopWaterPourParticle(); }
void FeedingScene::PlayWaterPourSound() { milk_.PlayWaterPourSound(); }
void FeedingScene::PlayGlassonTableSound() { milk_.PlayGlassonTableSound(); }
void FeedingScene::StartNippleDrag() { milk_.StartNippleDrag(); }
void FeedingScene::StartFeederDrag() { milk_.StartFeederDrag(); }

engine::Action* FeedingScene::Animation(int count, std::string_view format, float delay, bool restore, bool forever) {
    return kit::MilkGame::Animation(count, format, delay, restore, forever);
}

void FeedingScene::GiveMilkToBaby() {
    state_.hasFed = true;
    state_.feederEnabled = false;
    milk_.GiveMilkToBaby();
}

void FeedingScene::FeederSceneCompleted() {
    milk_.FeederSceneCompleted();
    // Only the looks: a chewing under way keeps its own timeline.
    rig_.happyFace->setVisible(false);
    rig_.surprisedLips->setVisible(false);
    rig_.normalLips->setVisible(true);
    // A cry for milk that came during the drink ends with it, tears included.
    nodes_.tears.setVisible(false);
    state_.feederEnabled = false;
    nodes_.sparkle->resetSystem();
    kit::sound::stopAll();
    cycle_.setTurn(1);
    bubble_.fulfil(nodes_.milkWish, kBubbleClose);
    cycle_.scheduleNext(0);
    rotatehead();
}

// --- bib -----------------------------------------------------------------------------

void FeedingScene::pickUpBib() {
    const FeedNodes& n = nodes_;
    kit::sound::play(kPickUpSound);
    n.bibIcon->setVisible(false);
    n.draggedBib->setVisible(true);
    seatingHint(true);
}

void FeedingScene::dragBib(Vec2 p) {
    const FeedNodes& n = nodes_;
    n.draggedBib->setPosition(p + kBibCarry);
    if (!n.draggedBib->boundingBox().containsPoint(rig_.body->convertToWorldSpace(n.bibOnBaby->position()))) return;
    n.draggedBib->setVisible(false);
    n.bibOnBaby->setVisible(true);
    seatingHint(false);
    n.bibIcon->setVisible(true);
    kit::sound::play(kPutOnSound);
}

void FeedingScene::dropBib() {
    const FeedNodes& n = nodes_;
    n.draggedBib->setVisible(false);
    n.bibIcon->setVisible(true);
    n.draggedBib->setPosition(n.bibIcon->position());
    seatingHint(false);
}

// --- feeder panel ------------------------------------------------------------------------

void FeedingScene::pickUpFeeder() {
    const FeedNodes& n = nodes_;
    if (!n.bibOnBaby->isVisible()) {
        flash(n.bibHintHand);
        return;
    }
    n.feederHintHand->setOpacity(0);
    n.feederPanel->setTag(1);
    n.feederPanel->stopAllActions();
    n.feederPanel->setScale(1);
    kit::sound::play(kPickUpSound);
}

void FeedingScene::dropFeeder() {
    const FeedNodes& n = nodes_;
    n.feederPanel->setTag(0);
    const bool onMouth =
        n.feederPanel->boundingBox().containsPoint(rig_.body->convertToWorldSpace(n.bottleInMouth->position()));
    if (!milk_.steps().milkPending) {
        if (onMouth && state_.feederEnabled) {
            n.milkReadyIcon->setVisible(false);
            GiveMilkToBaby();
        } else {
            n.feederPanel->setPosition(state_.feederHome);
        }
        return;
    }
    // Carried in while another finger opened a fruit board: that board stays the only one.
    if (onMouth && state_.feederEnabled && !fruitBoardUp()) milk_.open();
    n.feederPanel->setPosition(state_.feederHome);
}
