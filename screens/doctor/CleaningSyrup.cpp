// The syrup: the pop-up grid of six flavours, the chosen bottle, the dropper
// that gives two drops into the baby's mouth, and the cure that follows the
// first dose.
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/doctor/CleaningLayout.h"
#include "screens/doctor/CleaningScene.h"

using namespace doctor;

namespace {
// Follows one dose from choice to cure. Lifting a finger over a grid bottle repaints the syrup
// pictures and puts the chosen bottle where the panel was; pressing that bottle brings out the
// dropper, and dragging the dropper over the lips starts the drops. A timer then resets the props,
// brings the panel back and, if the syrup wish is showing on a sick baby, runs the cure. The
// dropper's tag (1 held, 0 let go) and state_.dropperBusy tell the touch handlers how far the dose
// has come.
constexpr const char* kMouthOpens = "sounds/doctor care_baby mouth open.mp3";
}  // namespace

void CleaningScene::openSyrupGrid() {
    const CleaningNodes& n = nodes_;
    n.dim->setVisible(true);
    n.syrupGrid->runAction(kit::scaleTo(kPanelSeconds, 1));
    // Ends the endless pulse that ColdTowelActionCompleted started. It can stop at any size
    // between 0.8 and 1, so the scale is reset as well.
    n.syrupPanel->stopAllActions();
    n.syrupPanel->setScale(1);
    kit::sound::play(kit::sound::kToolPickUp);
}

// Closing without a choice leaves the panel and the pictures as they were, so the grid can be
// opened again.
void CleaningScene::closeSyrupGrid() {
    nodes_.dim->setVisible(false);
    nodes_.syrupGrid->runAction(kit::scaleTo(kPanelSeconds, 0));
    kit::sound::play(kit::sound::kToolPickUp);
}

// Only shrinks or grows the bottle under the finger; the flavour is taken when the finger lifts,
// in chooseGridBottle.
void CleaningScene::pressGridBottle(Vec2 p) {
    if (gridClosed()) return;
    for (const auto& bottle : gridBottles_) {
        if (!kit::hits(bottle, p)) continue;
        bottle->setScale(kGridBottlePressed);
        kit::sound::play(kit::sound::kToolPickUp);
        return;
    }
}

// Goes by where the finger lifts, not by which bottle was pressed, and stops at the first bottle
// hit. A lift beside the bottles leaves the grid open.
void CleaningScene::chooseGridBottle(Vec2 p) {
    if (gridClosed()) return;
    for (const auto& bottle : gridBottles_) {
        if (!kit::hits(bottle, p)) continue;
        bottle->setScale(kGridBottleScale);
        ChangeSyrupBottle(bottle->tag());
        nodes_.dim->setVisible(false);
        nodes_.syrupGrid->runAction(kit::scaleTo(kPanelSeconds, 0));
        return;
    }
}

// Tags count from 1 and the table from 0, so flavour 3 reads kFlavours[2]. A number outside 1 to
// kFlavourCount keeps the old pictures, yet the bottle still replaces the panel.
void CleaningScene::ChangeSyrupBottle(int flavour) {
    const CleaningNodes& n = nodes_;
    if (flavour >= 1 && flavour <= kFlavourCount) {
        const Flavour& f = kFlavours[static_cast<size_t>(flavour - 1)];
        n.chosenBottle->setPicture(f.bottle);
        n.bottleOnly->setPicture(f.bottleOnly);
        n.dropper->setPicture(f.dropperFilled);
        n.emptyDropper->setPicture(f.dropperEmpty);
        n.drop->setPicture(f.drop);
    }
    n.chosenBottle->setVisible(true);
    n.syrupPanel->setVisible(false);
}

// Splits the chosen bottle into two pictures, the bottle without its dropper and the filled
// dropper, which from now on follows the finger.
void CleaningScene::pickUpDropper() {
    const CleaningNodes& n = nodes_;
    n.chosenBottle->stopAllActions();
    n.chosenBottle->setScale(1);
    n.dropper->setVisible(true);
    n.bottleOnly->setVisible(true);
    n.chosenBottle->setVisible(false);
    n.dropper->setTag(1);
    // The last dose faded the dropper out, so without this it would come back invisible.
    n.dropper->setOpacity(255);
    raise(n.dropper);
    ShowSpoonArrow();
    kit::sound::play(kit::sound::kToolPickUp);
    kit::sound::play(kMouthOpens);
}

void CleaningScene::ShowSpoonArrow() {
    nodes_.dropperArrow->setVisible(true);
    openMouth();
}

void CleaningScene::HideSpoonArrow() {
    nodes_.dropperArrow->setVisible(false);
    closeMouth();
}

// The mouth test runs on every move, so a dose starts while the finger is still down, not when it
// lifts.
void CleaningScene::dragDropper(Vec2 p) {
    nodes_.dropper->setPosition(p + kToolGrip);
    ApplySpoon();
}

void CleaningScene::ApplySpoon() {
    const CleaningNodes& n = nodes_;
    // The lips sit inside the face's own nodes, so their position is taken to world space before
    // it is compared with the dropper's box.
    const Vec2 mouth = rig_.surprisedLips->parent()->convertToWorldSpace(rig_.surprisedLips->position());
    if (!n.dropper->boundingBox().containsPoint(mouth)) return;
    n.dropper->setTag(0);
    // While this is set the move handler no longer drags the dropper, so it stays at the mouth
    // until SpoonActionCompleted clears it.
    state_.dropperBusy = true;
    n.dropperArrow->setVisible(false);
    n.dropper->setPosition(kDropperInMouth);

    // Two drops fall, shrinking as they go.
    n.drop->setPosition(kDropFallingX, n.drop->position().y);
    const Vec2 down{0, -kDropFall};
    const Vec2 up{0, kDropFall};
    n.drop->runAction(kit::seq({kit::fadeIn(0), kit::call([this] { PlayDropSound(); }), kit::moveBy(kDropSeconds, down),
                                kit::moveBy(0, up), kit::call([this] { PlayDropSound(); }),
                                kit::moveBy(kDropSeconds, down), kit::moveBy(0, up), kit::fadeOut(0)}));
    // Runs beside the moves above with the same timing: the steps between the falls take no time,
    // so each shrink from 1 to 0.6 spans exactly one fall.
    n.drop->runAction(kit::seq({kit::scaleTo(0, 1), kit::scaleTo(kDropSeconds, 0.6f), kit::scaleTo(0, 1),
                                kit::scaleTo(kDropSeconds, 0.6f)}));
    n.dropper->runAction(kit::fadeOut(kDropperFades));
    runAction(kit::seq({kit::wait(kDropsFall), kit::call([this] { SpoonActionCompleted(); })}));
}

// The finger lifted before the dropper reached the mouth. The chosen bottle stays out instead of
// the panel, so the same flavour can be tried again.
void CleaningScene::putBackDropper() {
    const CleaningNodes& n = nodes_;
    n.dropper->setTag(0);
    HideSpoonArrow();
    n.chosenBottle->stopAllActions();
    n.dropper->runAction(kit::seq({kit::moveTo(0, kDropper), kit::call([this] { Enabletoolstouch(); })}));
    hidebar();
    n.chosenBottle->setScale(kChosenBottleBump);
    n.chosenBottle->runAction(kit::scaleTo(kPanelSeconds, 1));
    n.dropper->setVisible(false);
    n.bottleOnly->setVisible(false);
    n.chosenBottle->setVisible(true);
    lower(n.dropper);
}

// Unlike putBackDropper, this hides the bottle and brings the panel back, so a flavour is chosen
// anew for the next dose.
void CleaningScene::SpoonActionCompleted() {
    const CleaningNodes& n = nodes_;
    lower(n.dropper);
    HideSpoonArrow();
    n.chosenBottle->stopAllActions();
    n.dropper->runAction(kit::seq({kit::moveTo(0, kDropper), kit::call([this] { Enabletoolstouch(); })}));
    // The bottle goes back into the panel at its own size, so the next flavour
    // chosen stands as big as the others.
    n.chosenBottle->setScale(1);
    n.dropper->setVisible(false);
    n.bottleOnly->setVisible(false);
    state_.dropperBusy = false;
    state_.syrupEnabled = true;
    state_.creamEnabled = true;
    n.syrupPanel->setVisible(true);
    n.chosenBottle->setVisible(false);
    // A dose given at another time still enables the tools and pleases the baby but cures nothing.
    // The cure silences all sounds, so it comes before BabyGetshappy.
    if (wish_.shows(n.wishSyrup) && isSick()) cure();
    BabyGetshappy();
}

void CleaningScene::cure() {
    const CleaningNodes& n = nodes_;
    wish_.hideAll();
    // A scale action still running on the bubble would overwrite the 0 set next.
    wish_.bubble()->stopAllActions();
    wish_.bubble()->setScale(0);
    state_.creamEnabled = true;
    // Opens the magnifier: both its pick-up and its drag test this flag.
    state_.germGameEnabled = true;
    kit::sound::stopAll();
    n.cryingMouth->setVisible(false);
    rig_.startBlink();
    n.tears.left->stopSystem();
    n.tears.right->stopSystem();
}
