// The mom-care screen's three touch handlers. Each runs its tests in a fixed
// order on the first touch of the set; every test runs unless noted.
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/momcare/MomCareLayout.h"
#include "screens/momcare/MotherCareScene.h"

using namespace momcare;
using kit::Fruit;

namespace {
// A panel that does not exist counts as closed, so it cannot block the tools. One that is still
// shrinking, say at 0.1, counts as open.
bool closed(const engine::Node* panel) { return !panel || panel->scale() <= 0.f; }
// Tag 1 marks a tool as held; the move and end handlers use it to decide which tool gets the
// touch.
bool inHand(const engine::Node* node) { return node && node->tag() == 1; }
}  // namespace

void MotherCareScene::onTouchesBegan(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const MomCareNodes& n = nodes_;

    // The tools rest while the apple board or the dialogue is up.
    if (closed(fruit_.board(Fruit::Apple)) && closed(n.dialogue)) {
        if (kit::hits(n.towelPanel, p) && state_.towelEnabled) pickUpTowel();
        if (state_.stethoscopeFree && kit::hits(n.stethoscopePanel, p)) pickUpStethoscope();
        if (n.creamClosed->isVisible() && kit::hits(n.creamClosed, p) && state_.creamEnabled) pickUpCream();
        // The touch that takes the x-ray window does nothing else.
        if (state_.xrayEnabled && kit::hits(n.xrayTool, p) && pickUpXray()) return;
    }
    home_.tapped(p);
    if (kit::hits(n.dialogue, p)) tapDialogue();
    if (fruit_.fruitPanelTapped(p)) tapFruitPanel();
    fruit_.closeApple(p);
    fruit_.closeOrange(p);
    fruit_.pickPiece(Fruit::Apple, p);
    if (const auto picked = chooser_.pick(p)) pickFruit(*picked);
    if (chooser_.closeTapped(p)) closeChooser();
    fruit_.pickPiece(Fruit::Orange, p);
    fruit_.pickPiece(Fruit::Banana, p);
    // The finger's place is not tested here: once the cream is on, any touch that gets this far
    // starts the sound, and onTouchesEnded() stops it.
    if (state_.creamApplied) startRubSound();
}

void MotherCareScene::onTouchesMoved(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const MomCareNodes& n = nodes_;

    if (inHand(n.towelPanel)) dragTowel(p);
    if (state_.stethoscopeFree && inHand(n.stethoscope)) dragStethoscope(p);
    // Tested before dragCream(), so if that call lays the cream down, rubbing begins with the next
    // move and not with this one.
    if (state_.creamApplied) rubCream(p);
    if (inHand(n.creamOpen)) dragCream(p);
    if (state_.xrayEnabled && xrayInHand()) dragXray(p);
    moveFruit(p);
}

void MotherCareScene::onTouchesEnded(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const MomCareNodes& n = nodes_;

    if (inHand(n.towelPanel)) putBackTowel(p);
    if (state_.stethoscopeFree && inHand(n.stethoscope)) putBackStethoscope();
    if (inHand(n.creamOpen)) putBackCream();
    if (state_.xrayEnabled && xrayInHand()) putBackXray();
    // All three games are told of the release, whichever one is open, so no piece depends on a
    // check made here.
    fruit_.dropPieces(Fruit::Apple);
    fruit_.dropPieces(Fruit::Orange);
    fruit_.dropPieces(Fruit::Banana);
    if (state_.creamApplied) stopRubSound();
}

// --- fruit chooser ------------------------------------------------------------------

void MotherCareScene::tapFruitPanel() {
    kit::sound::play(kit::sound::kButton);
    chooser_.open();
    // Lifts the overlay from its rest at 0 to 2, above the tool panels at 1 and below the chooser,
    // which was built at 4.
    nodes_.overlay->setZOrder(kOverlayUnderChooserZ);
    nodes_.overlay->setVisible(true);
}

// Leaves the overlay as it is; the fruit games hold their own pointer to it through the host.
void MotherCareScene::pickFruit(Fruit fruit) { fruit_.open(fruit); }

// Undoes both overlay changes of tapFruitPanel(). Without the z reset the overlay would stay above
// the tool panels the next time it is shown.
void MotherCareScene::closeChooser() {
    nodes_.overlay->setVisible(false);
    nodes_.overlay->setZOrder(kOverlayRestZ);
}

// Does not ask which board is open: every call gets the point and has to decide for itself whether
// it applies.
void MotherCareScene::moveFruit(Vec2 p) {
    fruit_.dragPieces(Fruit::Apple, p);
    fruit_.cutApple(p);
    fruit_.cutBanana(p);
    fruit_.cutOrange(p);
    fruit_.dragPieces(Fruit::Orange, p);
    fruit_.dragPieces(Fruit::Banana, p);
}
