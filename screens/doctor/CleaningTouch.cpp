// The doctor-care screen's three touch handlers. Each runs its tests in a
// fixed order on the first touch of the set; apart from the tools-enabled
// gate, every test runs whatever the earlier ones did.
#include "kit/Touches.h"
#include "screens/doctor/CleaningLayout.h"
#include "screens/doctor/CleaningScene.h"

using namespace doctor;

namespace {
// Turns the first finger's touches into tool calls: a press picks a tool up, a move drags what is
// in hand, and a lift puts it back. The handlers keep no record of their own; what is held and
// what is allowed is read from the nodes and from state_, which the tool methods update. A tool
// that reaches its target in mid-drag therefore has to change those marks itself, so that later
// moves and the lift leave it alone.
constexpr kit::EyeFollow kEyes{.gainX = 30.f, .gainY = 20.f, .returnSeconds = kReturnEyesSeconds};
}  // namespace

void CleaningScene::onTouchesBegan(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const CleaningNodes& n = nodes_;

    // Leaving stops the screen's sounds; this exit plays no button sound.
    if (home_.sprite()->isVisible() && home_.hit(p) && boardClosed() && gridClosed()) home_.leave();
    // The home button is tested above this gate, so the screen can be left while the tools are
    // locked.
    if (!state_.toolsEnabled) return;

    // thermometerReady is false while a reading runs, which keeps a second one from starting.
    if (kit::hits(n.thermometerPanel, p) && state_.thermometerReady && n.thermometerPanel->isVisible() &&
        boardClosed() && gridClosed())
        pickUpThermometer();
    if (kit::hits(n.tissueBoxFull, p) && boardClosed() && gridClosed()) pickUpTissue();
    if (n.creamClosed->isVisible() && kit::hits(n.creamClosed, p) && state_.creamEnabled && boardClosed() &&
        gridClosed())
        pickUpCreamTube();
    if (state_.towelFree && kit::hits(n.coldTowel, p) && state_.towelEnabled && boardClosed() && gridClosed())
        pickUpColdTowel();
    // Comes before the panel test below: the touch that opens the grid passes here while the grid
    // is still closed, so it presses no bottle.
    pressGridBottle(p);
    if (n.syrupPanel->isVisible() && state_.syrupEnabled && kit::hits(n.syrupPanel, p) && gridClosed() &&
        boardClosed())
        openSyrupGrid();
    if (kit::hits(n.gridClose, p)) closeSyrupGrid();
    if (kit::hits(n.chosenBottle, p) && state_.syrupEnabled && n.chosenBottle->isVisible() && boardClosed() &&
        gridClosed())
        pickUpDropper();
    if (kit::hits(n.magnifierPanel, p) && n.magnifierPanel->isVisible() && state_.germGameEnabled && gridClosed())
        pickUpMagnifier();
    // These two get every touch that passes the gate, even one that has just picked up a tool.
    KillGerms(p);
    startRubSound(p);
}

void CleaningScene::onTouchesMoved(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const CleaningNodes& n = nodes_;

    rig_.followEyes(p, kEyes);
    if (inHand(n.tissue)) dragTissue(p);
    if (inHand(n.thermometer)) dragThermometer(p);
    // Cream is rubbed in only while the tube is out of the hand.
    if (inHand(n.creamOpen)) dragCreamTube(p);
    else rubCream(p);
    // A towel laid on the forehead keeps its tag of 1, so towelFree is what stops the drag here
    // and the put-back on lifting.
    if (inHand(n.coldTowel) && state_.towelFree) dragColdTowel(p);
    if (n.dropper->isVisible() && inHand(n.dropper) && !state_.dropperBusy) dragDropper(p);
    if (inHand(n.magnifier) && state_.germGameEnabled) dragMagnifier(p);
}

void CleaningScene::onTouchesEnded(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const CleaningNodes& n = nodes_;

    rig_.returnEyes(kEyes);
    if (inHand(n.tissue)) {
        tissuecameback();
        lower(n.tissue);
    }
    // tuckInThermometer has already set the tag to 0, so lifting the finger after that leaves the
    // thermometer under the arm for its reading.
    if (inHand(n.thermometer)) putBackThermometer();
    if (inHand(n.creamOpen)) putBackCreamTube();
    // Takes the flavour under the lifting finger; with the grid closed it returns at once.
    chooseGridBottle(p);
    if (inHand(n.dropper) && n.dropper->isVisible()) putBackDropper();
    if (state_.towelFree && inHand(n.coldTowel)) putBackColdTowel();
    stopRubSound();
    if (inHand(n.magnifier)) putBackMagnifier();
}
