// The diaper change of Sleep time: the diaper panel dragged onto a dirty
// diaper opens a panel in which both tapes are closed, then the baby is clean.
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "screens/sleep/CareLayout.h"
#include "screens/sleep/CareScene.h"

using namespace care;

namespace {
constexpr const char* kComesIn = "sounds/tool_comes in-1.mp3";
constexpr const char* kDoneSound = "sounds/task complete task.mp3";
// Tags the diaper hint hand's pending appearance so a finished change can cancel it.
constexpr int kHintAppears = 0x5eed;
}  // namespace

// Tag 1 is what dragged() tests for, and z-order 2 lifts the panel over nodes at 1 while it is
// carried. dropDiaperPanel and openDiaperChange each undo both.
void CareScene::pickUpDiaperPanel() {
    const CareNodes& n = nodes_;
    n.diaperPanel->setTag(1);
    n.diaperPanel->setZOrder(2);
    HideToyScrollview();
    kit::sound::play(kit::sound::kToolPickUp);
}

void CareScene::dropDiaperPanel() {
    const CareNodes& n = nodes_;
    n.diaperPanel->setTag(0);
    n.diaperPanel->setZOrder(1);
    n.diaperPanel->setPosition(kDiaperPanel);
}

void CareScene::openDiaperChange() {
    const CareNodes& n = nodes_;
    // An earlier change leaves both tapes closed, so they are reset here. Without this, closeTape
    // would find both closed pictures visible after the first tap and finish at once.
    n.rightTapeOpen->setVisible(true);
    n.leftTapeOpen->setVisible(true);
    n.rightTapeClosed->setVisible(false);
    n.leftTapeClosed->setVisible(false);
    state_.diaperGameOpen = true;
    n.diaperChange->runAction(kit::scaleTo(kPopUp, 1.f));
    n.backdrop->setVisible(true);
    n.diaperPanel->setZOrder(1);
    n.diaperPanel->setTag(0);
    n.diaperPanel->setPosition(kDiaperPanel);
    // The hand waits 0.3 s while the panel grows for 0.2 s, so it shows 0.1 s after the panel has
    // reached full size.
    engine::Action* appear = kit::seq({kit::wait(0.3), kit::show()});
    appear->setTag(kHintAppears);
    n.diaperHintHand->runAction(appear);
    kit::sound::play(kComesIn);
}

// Leaves the change unfinished: the diaper stays dirty and the wish unanswered, because both are
// dealt with in DiaapperMinigameCompleted.
void CareScene::closeDiaperChange() {
    const CareNodes& n = nodes_;
    n.diaperChange->runAction(kit::scaleTo(kPopUp, 0.f));
    n.backdrop->setVisible(false);
    n.diaperHintHand->setVisible(false);
    state_.diaperGameOpen = false;
    kit::sound::play(kit::sound::kButton);
}

void CareScene::closeTape(bool right) {
    const CareNodes& n = nodes_;
    (right ? n.rightTapeOpen : n.leftTapeOpen)->setVisible(false);
    (right ? n.rightTapeClosed : n.leftTapeClosed)->setVisible(true);
    if (right) n.diaperHintHand->setPosition(kDiaperHintAtLeftTape);
    // The tapes may be closed in either order; the call that leaves both closed pictures visible
    // ends the change.
    if (n.rightTapeClosed->isVisible() && n.leftTapeClosed->isVisible()) finishDiaperChange();
    kit::sound::play(kit::sound::kButton);
}

void CareScene::finishDiaperChange() {
    const CareNodes& n = nodes_;
    // Tapes closed quickly must not let the hint hand appear after the change.
    n.diaperHintHand->stopActionByTag(kHintAppears);
    n.diaperHintHand->setVisible(false);
    // The closed tapes stay in view for 1 s, then the panel shrinks for 0.2 s, so the baby changes
    // after about 1.2 s. The backdrop goes as the shrinking starts.
    n.diaperChange->runAction(
        kit::seq({kit::wait(1), kit::scaleTo(kPopUp, 0.f), kit::call([this] { DiaapperMinigameCompleted(); })}));
    n.backdrop->runAction(kit::seq({kit::wait(1), kit::hide()}));
}

void CareScene::DiaapperMinigameCompleted() {
    const CareNodes& n = nodes_;
    n.dirtyDiaper->setVisible(false);
    n.cleanDiaper->setVisible(true);
    n.diaperSmell->stopSystem();
    n.diaperSparkle->start();
    kit::sound::play(kDoneSound);
    n.sadLips->setVisible(false);
    rig_.normalLips->setVisible(true);
    BabyGetshappy();
    // Closing the right tape moved the hand to the left one; the next change has to start from the
    // first spot again.
    n.diaperHintHand->setPosition(kDiaperHintHand);
    cycle_.answer(n.diaperWish, kBubbleClose, kit::NextWish::Always, kNextWish);
}
