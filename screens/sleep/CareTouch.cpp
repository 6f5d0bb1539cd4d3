// The Sleep-time screen's three touch handlers. Each runs its tests in a
// fixed order on the first touch of the set; a test that passes runs its
// branch and the later tests still run (only switching the lamp on ends the
// handler).
#include "engine/ui/ScrollView.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/sleep/CareLayout.h"
#include "screens/sleep/CareScene.h"

using namespace care;
using engine::Sprite;

namespace {
// Touches are turned into tool actions here. The first handler decides what was pressed and starts
// it, the second moves whichever tool is being dragged and fires what happens on contact, and the
// third drops what is still held. Contact can end a drag early, and the third handler then finds
// nothing to drop for that tool. The start and end points are kept in state_, where chooseToy
// compares them to tell a tap from a scroll.
constexpr kit::EyeFollow kEyes{.gainX = 30.f, .gainY = 20.f, .returnSeconds = kReturnEyes};

// Tools ride at a fixed offset from the finger. The contact tests use the tool's position or box,
// so they too are shifted by kCarry from the touch point.
void carry(Sprite* tool, Vec2 p) { tool->setPosition(p + kCarry); }
}  // namespace

// Guards both directions of the switch. A scale below 1 counts as not fully open, for the pacifier
// grid and the diaper change alike.
bool CareScene::lampSwitchable() const {
    const CareNodes& n = nodes_;
    return state_.lampReady && !milk_.isOpen() && n.pacifierGrid->scale() < 1.f && !n.toyList->isVisible() &&
           n.diaperChange->scale() < 1.f;
}

void CareScene::onTouchesBegan(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const CareNodes& n = nodes_;
    const CareState& s = state_;
    state_.touchStart = p;

    // Leaving stops every sound effect of the screen before the click.
    if (home_.sprite()->isVisible() && home_.hit(p) && noPopUpOpen()) home_.leave();
    if (lampOn() && kit::hits(n.tissueBox, p) && n.tissueBox->isVisible() && s.tissueEnabled && noPopUpOpen())
        pickUpTissue();
    if (lampOn() && kit::hits(n.blanket, p) && s.blanketEnabled && noPopUpOpen()) tapBlanket();
    if (lampOn() && n.toyPanel->isVisible() && s.toysEnabled && noPopUpOpen() && kit::hits(n.toyPanel, p))
        pickUpToyPanel();
    if (n.toyListBackground->isVisible() && kit::hits(n.toyListOk, p)) {
        kit::sound::play(kit::sound::kButton);
        HideToyScrollview();
    }
    if (lampOn() && n.pacifierBox->isVisible() && s.pacifierEnabled && noPopUpOpen() && kit::hits(n.pacifierBox, p))
        pickUpPacifierBox();
    // The pointer is tested because there may be no pacifier yet, and visibility because
    // HideChoosni keeps the hidden sprite.
    if (lampOn() && n.pacifierInMouth && n.pacifierInMouth->isVisible() && s.pacifierEnabled &&
        kit::hits(n.pacifierInMouth, p) && n.pacifierGrid->scale() <= 0.f && n.diaperChange->scale() < 1.f)
        sendPacifierAway();
    if (kit::hits(n.lampOff, p) && n.lampOff->isVisible() && lampSwitchable()) {
        lightOn();
        // lightOn has just made lampOn visible, so without this return the next test could accept
        // the same touch and switch the lamp straight off again.
        return;
    }
    if (kit::hits(n.lampOn, p) && n.lampOn->isVisible() && lampSwitchable()) lightOff();
    if (lampOn() && kit::hits(n.diaperPanel, p) && s.diaperEnabled && noPopUpOpen()) pickUpDiaperPanel();
    if (kit::hits(n.diaperChangeClose, p)) closeDiaperChange();
    if (n.rightTapeOpen->isVisible() && kit::hits(n.rightTapeOpen, p)) closeTape(true);
    if (n.leftTapeOpen->isVisible() && kit::hits(n.leftTapeOpen, p)) closeTape(false);
    for (const auto& choice : pacifiers_) {
        // Only a fully grown grid takes a choice; while it pops in or shrinks away its scale is
        // below 1.
        if (kit::hits(choice, p) && n.pacifierGrid->scale() >= 1.f) choosePacifier(choice);
    }
    if (kit::hits(n.gridClose, p)) closePacifierGrid();
    if (lampOn() && s.toyInHand && n.toyInHand && n.toyInHand->isVisible() && kit::hits(n.toyInHand, p) &&
        n.diaperChange->scale() < 1.f && n.pacifierGrid->scale() < 1.f)
        rattleToy();
    if (n.toyList->isVisible() && kit::hits(n.downArrow, p)) {
        kit::sound::play(kit::sound::kButton);
        // The click sounds even at the end of the list, but the list moves only while it is above
        // its lowest position. The up arrow mirrors this with kListHighest.
        if (n.toyList->container()->position().y > kListLowest) scrollToyList(-kArrowStep);
    }
    if (n.toyList->isVisible() && kit::hits(n.upArrow, p)) {
        kit::sound::play(kit::sound::kButton);
        if (n.toyList->container()->position().y < kListHighest) scrollToyList(kArrowStep);
    }
    if (lampOn() && n.feederPanel->isVisible() && s.feederEnabled && noPopUpOpen() && kit::hits(n.feederPanel, p))
        pickUpFeeder();
    milk_.touchBegan(p);
}

void CareScene::onTouchesMoved(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const CareNodes& n = nodes_;

    milk_.touchMoved(*touch);
    if (dragged(n.draggedPacifierBox)) carry(n.draggedPacifierBox, p);
    if (dragged(n.toyPanel)) carry(n.toyPanel, p);
    if (dragged(n.feederPanel)) carry(n.feederPanel, p);
    if (dragged(n.diaperPanel)) dragDiaperPanel(p);
    // Tested after the panel has been carried, so it sees this move's position. openToyList clears
    // the tag, which keeps later moves of the same touch from opening the list again.
    if (dragged(n.toyPanel) && n.toyPanel->boundingBox().containsPoint(n.toyDropMarker->position())) openToyList();
    if (dragged(n.tissue)) dragTissue(p);
    rig_.followEyes(p, kEyes);
}

void CareScene::onTouchesEnded(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const CareNodes& n = nodes_;

    rig_.returnEyes(kEyes);
    milk_.touchEnded();
    if (dragged(n.draggedPacifierBox)) dropPacifierBox();
    if (dragged(n.feederPanel)) dropFeeder();
    if (dragged(n.toyPanel)) dropToyPanel();
    if (dragged(n.diaperPanel)) dropDiaperPanel();
    if (dragged(n.tissue)) dropTissue();
    // Must be stored before chooseToy, which works out the finger's travel from touchStart and
    // touchEnd.
    state_.touchEnd = p;
    chooseToy(p);
}

void CareScene::dragDiaperPanel(Vec2 p) {
    const CareNodes& n = nodes_;
    carry(n.diaperPanel, p);
    const Vec2 onBody = rig_.body->convertToNodeSpace(n.diaperPanel->position());
    // The diaper's box is in the body's space, hence the conversion. diaperGameOpen blocks a
    // repeat opening until makeDiaperDirty clears it for the next dirty diaper.
    if (n.dirtyDiaper->boundingBox().containsPoint(onBody) && !state_.diaperGameOpen && n.dirtyDiaper->isVisible())
        openDiaperChange();
}

void CareScene::dragTissue(Vec2 p) {
    const CareNodes& n = nodes_;
    carry(n.tissue, p);
    Sprite* milk = n.milkOnMouth;
    // Here the mouth is brought out to world space instead, because the tissue's box is not
    // measured in the body's space.
    const Vec2 mouth = rig_.body->convertToWorldSpace(milk->position());
    // Milk below full scale or already wiped away is ignored, so finishWiping runs once for each
    // time the milk fades out.
    if (!n.tissue->boundingBox().containsPoint(mouth) || milk->scale() < 1.f || milk->opacity() == 0) return;
    // Each move over the mouth wipes a fixed amount, so a still finger wipes nothing. The
    // comparison prevents an unsigned wrap: if kWipePerMove were 10, an opacity of 25 would go 15,
    // 5, 0.
    milk->setOpacity(milk->opacity() > kWipePerMove ? static_cast<uint8_t>(milk->opacity() - kWipePerMove) : 0);
    if (milk->opacity() == 0) finishWiping();
}
