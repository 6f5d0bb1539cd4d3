// The smaller tools of Sleep time: the tissue that wipes the milk off the
// mouth, the blanket, the lamp, and the pacifier box with its grid of
// pacifiers.
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "screens/sleep/CareLayout.h"
#include "screens/sleep/CareScene.h"

using namespace care;

namespace {
// These methods move the tools of the sleep screen between their resting place, the finger and the
// baby. A pick-up shows the carried sprite and marks it with tag 1, the touch handlers move it,
// and a drop or a finished job clears the tag and restores the resting picture. Jobs that succeed
// report to cycle_ with the wish they answer. The pacifier grid has no open flag of its own: its
// scale serves as one, so the animations here also decide which touches are accepted.
constexpr const char* kTowelSound = "sounds/towel.mp3";
constexpr const char* kDoneSound = "sounds/task complete task.mp3";
constexpr const char* kComesIn = "sounds/tool_comes in-1.mp3";
constexpr const char* kPacifierSound = "sounds/baby care_pacifier sound.mp3";
}  // namespace

// --- tissue ----------------------------------------------------------------------

void CareScene::pickUpTissue() {
    // The box has a full and an empty picture, and exactly one of them shows: the empty one while
    // the tissue is out. The towel sound loops until stopEffects, so both ways of ending a wipe
    // must call it.
    const CareNodes& n = nodes_;
    kit::sound::loop(kTowelSound);
    n.tissue->setVisible(true);
    n.tissue->setTag(1);
    n.emptyTissueBox->setVisible(true);
    n.tissueBox->setVisible(false);
    n.tissue->setZOrder(2);
}

void CareScene::dropTissue() {
    const CareNodes& n = nodes_;
    n.tissue->setTag(0);
    n.tissue->setZOrder(1);
    stopEffects();
    tissuecameback();
}

// Runs from dragTissue once the milk has faded to nothing, while the finger is still down.
void CareScene::finishWiping() {
    const CareNodes& n = nodes_;
    cycle_.answer(n.tissueWish, kBubbleCloseTissue, kit::NextWish::Always, kNextWish);
    n.tissue->setPosition(kWipeDone);
    n.tissue->runAction(kit::repeat(4, {kit::moveBy(0.15, {20, 0}), kit::moveBy(0.15, {-20, 0})}));
    // Runs beside the shaking above: the tissue slides 400 to the right in 0.3 s, then
    // tissuecameback hides it and puts it home.
    n.tissue->runAction(kit::seq({kit::wait(0), kit::moveBy(0.3, {400, 0}), kit::call([this] { tissuecameback(); })}));
    // With the tag cleared, lifting the finger no longer counts as a drop, so dropTissue does not
    // cut this exit short.
    n.tissue->setTag(0);
    // Stop first, then play: the other order would silence the done sound along with the towel
    // loop.
    stopEffects();
    kit::sound::play(kDoneSound);
    BabyGetshappy();
}

void CareScene::tissuecameback() {
    const CareNodes& n = nodes_;
    n.tissue->setPosition(state_.tissueHome);
    n.tissue->setVisible(false);
    n.emptyTissueBox->setVisible(false);
    n.tissueBox->setVisible(true);
    n.tissue->setTag(0);
}

// --- blanket ---------------------------------------------------------------------

void CareScene::tapBlanket() {
    const CareNodes& n = nodes_;
    kit::sound::play(kit::sound::kToolPickUp);
    BabyGetshappy();
    // The blanket's current height is its only state. At kBlanketHigh or above a tap lowers it and
    // lets the eyelids move again; below that a tap raises it.
    if (n.blanket->scaleY() >= kBlanketHigh) {
        n.blanket->runAction(kit::scaleTo(0.5, 1.f, kBlanketLowered));
        rig_.eyelids->resume();
    } else {
        n.blanket->runAction(kit::scaleTo(0.5, 1.f, kBlanketRaised));
    }
    cycle_.answer(n.blanketWish, kBubbleClose, kit::NextWish::IfAnswered, kNextWish);
}

// --- lamp ------------------------------------------------------------------------

void CareScene::lightOn() {
    const CareNodes& n = nodes_;
    stopEffects();
    kit::sound::play(kit::sound::kButton);
    n.lampOff->setVisible(false);
    n.lampOn->setVisible(true);
    n.lightOff->setVisible(false);
    rig_.eyelids->resume();
    // A child flicking the lamp gets one wish, 5 s after the last switch-on.
    cycle_.rescheduleNext(kNextWish);
}

void CareScene::lightOff() {
    const CareNodes& n = nodes_;
    kit::sound::play(kit::sound::kButton);
    n.lampOn->setVisible(false);
    n.lampOff->setVisible(true);
    n.lightOff->setVisible(true);
    // Pausing keeps the eyelids' own animation from changing the opacity set next, so the lids
    // stay fully drawn until lightOn or a lowered blanket resumes them.
    rig_.eyelids->pause();
    rig_.eyelids->setOpacity(255);
    HideToyScrollview();
}

// --- pacifiers -------------------------------------------------------------------

void CareScene::pickUpPacifierBox() {
    const CareNodes& n = nodes_;
    // A second sprite is dragged in place of the box, starting exactly where the box stood, so the
    // swap is not seen.
    n.draggedPacifierBox->setPosition(n.pacifierBox->position());
    n.draggedPacifierBox->setVisible(true);
    n.draggedPacifierBox->setTag(1);
    n.draggedPacifierBox->setZOrder(2);
    n.pacifierBox->setVisible(false);
    kit::sound::play(kit::sound::kToolPickUp);
    HideToyScrollview();
}

void CareScene::dropPacifierBox() {
    const CareNodes& n = nodes_;
    n.draggedPacifierBox->setTag(0);
    n.draggedPacifierBox->setVisible(false);
    n.draggedPacifierBox->setZOrder(1);
    n.pacifierBox->setVisible(true);
    // Hiding the sprite left its position alone, so this is still the point where it was let go.
    // It is converted because the lips' box is measured in the body's space.
    const Vec2 onBody = rig_.body->convertToNodeSpace(n.draggedPacifierBox->position());
    // A miss ends here with the box already back in place and no wish answered.
    if (!rig_.normalLips->boundingBox().containsPoint(onBody)) return;
    // Grows from nothing to full size, dips to 0.7 and returns, 0.65 s in all. Choices need a
    // scale of at least 1, so they are refused during the dip.
    n.pacifierGrid->setScale(0);
    n.pacifierGrid->runAction(kit::seq({kit::scaleTo(0.25, 1.f), kit::scaleTo(0.2, 0.7f), kit::scaleTo(0.2, 1.f)}));
    n.backdrop->setVisible(true);
    n.pacifierBox->setPosition(kPacifierBox);
    cycle_.answer(n.pacifierWish, kBubbleClose, kit::NextWish::IfAnswered, kNextWish);
}

void CareScene::choosePacifier(engine::Sprite* choice) {
    const CareNodes& n = nodes_;
    createChoosni(choice->tag());
    n.pacifierGrid->runAction(kit::scaleTo(kPopUp, 0.f));
    n.backdrop->setVisible(false);
    kit::sound::play(kit::sound::kButton);
}

void CareScene::closePacifierGrid() {
    const CareNodes& n = nodes_;
    n.pacifierGrid->runAction(kit::scaleTo(kPopUp, 0.f));
    n.backdrop->setVisible(false);
    kit::sound::play(kit::sound::kButton);
}

void CareScene::createChoosni(int choice) {
    CareNodes& n = nodes_;
    // Pictures count from 1 and kPacifierY from 0, so choice 1 reads entry 0. A number outside the
    // table leaves the present pacifier as it is.
    if (choice < 1 || choice > static_cast<int>(kPacifierY.size())) return;
    if (n.pacifierInMouth) n.pacifierInMouth->removeFromParent();
    n.pacifierInMouth = kit::put(this, kit::pic("CareScene/choosni/%d.png", choice),
                                 {kPacifierX, kPacifierY[static_cast<size_t>(choice - 1)]}, 0)
                            .scale(kPacifierScale)
                            .run(kit::forever({kit::scaleTo(0.5, 0.725f), kit::scaleTo(0.5, kPacifierScale), kit::wait(1)}));
    BabyGetshappy();
    kit::sound::play(kPacifierSound);
}

// The caller must have checked that there is a pacifier, since it is used here without a test.
void CareScene::sendPacifierAway() {
    engine::Sprite* pacifier = nodes_.pacifierInMouth;
    kit::sound::play(kComesIn);
    // The target lies one picture width beyond x 640: a pacifier 100 wide goes to 740, at its
    // present height.
    const Vec2 away{640 + pacifier->contentSize().width, pacifier->position().y};
    pacifier->runAction(kit::seq({kit::moveTo(0.5, away), kit::call([this] { HideChoosni(); })}));
}

// The sprite is parked and hidden but not removed, so pacifierInMouth stays set. Code that asks
// whether the baby has a pacifier must test visibility as well as the pointer.
void CareScene::HideChoosni() {
    engine::Sprite* pacifier = nodes_.pacifierInMouth;
    if (!pacifier) return;
    pacifier->setPosition(kPacifierParked);
    pacifier->setVisible(false);
}
