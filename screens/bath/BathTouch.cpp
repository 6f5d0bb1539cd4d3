// The bath screen's three touch handlers. Each runs its tests in a fixed
// order on the first touch of the set; a test that hits runs its branch and,
// unless noted, the later tests still run.
#include "engine/ui/ScrollView.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/bath/BathLayout.h"
#include "screens/bath/BathScene.h"

using namespace bath;
using engine::Sprite;

namespace {
// Turns touches into the handling of the bath tools: one handler picks a tool up, the next drags
// what is in hand and the last puts it back. The shown pick-up methods for shower, brush, glass
// and duck set tag 1 and their releases set 0, while soap_ and towel_ are asked themselves. State
// is read at each test, so a branch can change what a later test of the same touch sees.
constexpr kit::EyeFollow kEyes{.gainX = 30.f, .gainY = 20.f, .returnSeconds = kReturnEyesSeconds};
constexpr float kScrollStep = 150.f;
constexpr float kScrollLowest = -500.f;
}  // namespace

void BathScene::onTouchesBegan(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const BathNodes& n = nodes_;

    if (home_.sprite() && home_.sprite()->isVisible()) home_.tapped(p);
    if (soap_.hit(p)) pickUpSoap();
    if (towel_.hit(p)) pickUpTowel();
    if (n.showerPanel->isVisible() && kit::hits(n.showerPanel, p) && n.toyPanel->scaleY() < 1.f) pickUpShower();
    // brushTurn shuts out either the toothbrush or the glass. releaseBrush clears it after enough
    // strokes and drinkAndSpit sets it again; picking up the brush leaves it alone, so one touch
    // cannot take both.
    if (kit::hits(n.toothbrush, p) && n.toothbrush->isVisible() && state_.brushTurn) pickUpToothbrush();
    if (kit::hits(n.glass, p) && !state_.brushTurn) pickUpGlass();
    if (kit::hits(n.shampooBottle, p) && state_.bottleReady) pickUpShampoo();
    for (Sprite* zone : n.hairZones) {
        if (kit::hits(zone, p) && n.shampooOnHair->opacity() > 0) startLathering();
    }
    // Popping takes the bubble out of the list: go through a copy.
    const engine::RefVector<Sprite> floating = floatingBubbles_;
    for (const auto& bubble : floating) {
        // There is no break, so bubbles that overlap under the finger are each popped.
        if (kit::hits(bubble, p)) popBubble(bubble, p);
    }
    if (kit::hits(n.duck, p)) pickUpDuck();
    pickUpPanelToy(*touch);
    if (kit::hits(n.okButton, p)) {
        kit::sound::play(kit::sound::kButton);
        closeToyPanel();
    }
    squeezeTubToy(p);
    if (kit::hits(n.downArrow, p)) {
        kit::sound::play(kit::sound::kButton);
        // The bound is tested before the step, not after it: at -450 a press still passes and the
        // list goes on to -600, where the next press does nothing.
        if (n.toyScroller->container()->position().y > kScrollLowest) scrollToys(-kScrollStep);
    }
    if (kit::hits(n.upArrow, p)) {
        kit::sound::play(kit::sound::kButton);
        if (n.toyScroller->container()->position().y < 0.f) scrollToys(kScrollStep);
    }
}

void BathScene::onTouchesMoved(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const BathNodes& n = nodes_;

    rig_.followEyes(p, kEyes);
    if (towel_.inHand()) dragTowel(p);
    if (soap_.inHand()) dragSoap(p);
    if (inHand(n.showerHead)) dragShower(p);
    if (inHand(n.brushInHand)) dragBrush(*touch);
    // dragGlass may start the drink, which clears the glass's tag and sends it home while the
    // finger is still down.
    if (inHand(n.glass)) dragGlass(p);
    if (inHand(n.shampooBottle)) dragShampoo(p);
    if (state_.bottleReady) rubShampoo(p);
    if (inHand(n.duck)) n.duck->setPosition(p.x - kit::kSmallHandOffset, p.y + kit::kSmallHandOffset);
    // Moved by the finger's travel, not set to its place, so the toy keeps its distance from the
    // finger.
    if (state_.draggedToy) state_.draggedToy->setPosition(state_.draggedToy->position() + touch->delta());
}

void BathScene::onTouchesEnded(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const BathNodes& n = nodes_;

    rig_.returnEyes(kEyes);
    if (towel_.inHand()) releaseTowel();
    if (soap_.inHand()) releaseSoap();
    if (inHand(n.showerHead)) releaseShower();
    if (inHand(n.brushInHand)) releaseBrush();
    if (inHand(n.glass)) releaseGlass();
    if (inHand(n.shampooBottle)) releaseShampoo();
    if (state_.lathering) {
        state_.lathering = false;
        kit::sound::stopAll();
    }
    if (inHand(n.duck)) releaseDuck();
    // Whether the toy lands in the tub is judged by its own position; p only says where the tub
    // toy is put.
    if (state_.draggedToy) releaseToy(p);
    if (n.shampooOnHair->opacity() > 0 && n.shampooOnHair->scale() >= 1.f && state_.latherSound != 0) {
        kit::sound::stop(state_.latherSound);
    }
}
