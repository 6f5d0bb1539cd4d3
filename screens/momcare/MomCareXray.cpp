// The x-ray: once the cream is rubbed in, the tool becomes a window that
// follows the finger and shows the skeleton through its glass; reaching the
// target snaps it there, blinks it and brings up the dialogue.
#include "engine/core/IntervalActions.h"
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/momcare/MomCareLayout.h"
#include "screens/momcare/MotherCareScene.h"
#include "screens/momcare/XraySkeleton.h"

using namespace momcare;

namespace {
// Carries one x-ray from pick-up through dragging and the reveal to the dialogue. The window and
// XraySkeleton::point must move together, since the point places the clipped skeleton picture
// under the glass. An x-ray ends either in putBackXray, when the tool is returned, or in
// xrayscenended, after the reveal's blinking; both hide the window and reset the point to (0, 0).
constexpr const char* kScanSound = "sounds/lots of candies_xray tool_scanning.mp3";
constexpr const char* kRevealSound = "sounds/x_ray_revel.mp3";
constexpr const char* kCheerSound = "sounds/cheer.mp3";
constexpr double kWindowHome = 1.0;
constexpr double kDialogueGrow = 0.25;
constexpr double kDialogueBounce = 0.2;
constexpr double kDialogueClose = 0.25;
constexpr double kHintPulse = 0.2;
constexpr double kHintStep = 0.25;
constexpr float kHintRise = 20.f;
}  // namespace

// Tag 1 lasts from pickUpXray until reveal or putBackXray, so the window no longer counts as held
// while it blinks.
bool MotherCareScene::xrayInHand() const { return nodes_.xrayTool->tag() == 1; }

bool MotherCareScene::pickUpXray() {
    const MomCareNodes& n = nodes_;
    // The blob's scale, raised by rubCream, serves as the proof that the cream is rubbed in.
    if (n.creamBlob->scale() < kBlobRubbedIn) {
        // Not yet: point at the cream first.
        n.creamClosed->runAction(kit::seq({kit::scaleTo(kHintPulse, 1.1f), kit::scaleTo(kHintPulse, 1.f),
                                           kit::scaleTo(kHintPulse, 1.1f), kit::scaleTo(kHintPulse, 1.f)}));
        n.hintHand->setPosition(kHintHand);
        // Two rises and two falls of 20 cancel out, so after 1 s the hand is hidden where it
        // started.
        n.hintHand->runAction(kit::seq({kit::show(), kit::moveBy(kHintStep, {0, kHintRise}),
                                        kit::moveBy(kHintStep, {0, -kHintRise}), kit::moveBy(kHintStep, {0, kHintRise}),
                                        kit::moveBy(kHintStep, {0, -kHintRise}), kit::hide()}));
        return false;
    }
    sadFace(true);
    kit::sound::play(kit::sound::kToolPickUp);
    kit::sound::loop(kScanSound);
    n.xrayTool->setTag(1);
    n.xrayTool->setVisible(false);
    n.xrayWindow->setVisible(true);
    n.xrayTool->stopAllActions();
    n.xrayTool->setScale(1);
    return true;
}

void MotherCareScene::dragXray(Vec2 p) {
    const MomCareNodes& n = nodes_;
    n.xrayWindow->setPosition(p + kXrayFromFinger);
    // The window is anchored at its bottom-left corner, so adding the glass offset gives the
    // glass's corner. With the window at (200, 300) the point is (225, 325), and the 126 by 87
    // glass reaches to (351, 412).
    XraySkeleton::point = n.xrayWindow->position() + XraySkeleton::kGlassInWindow;
    const engine::Node* circle = XraySkeleton::_circle;
    if (!circle || !circle->parent()) return;
    // The circle lives in the skeleton layer, so it is brought through world space into this
    // layer's space. The whole window box counts as a hit, frame included, not just the glass.
    const Vec2 target = convertToNodeSpace(circle->parent()->convertToWorldSpace(circle->position()));
    if (n.xrayWindow->boundingBox().containsPoint(target)) reveal();
}

void MotherCareScene::reveal() {
    const MomCareNodes& n = nodes_;
    // Stays false until xrayscenended, so the flag covers the whole blink.
    state_.xrayEnabled = false;
    n.xrayWindow->setPosition(state_.revealPoint);
    n.xrayTool->setTag(0);
    kit::sound::stopAll();
    kit::sound::play(kRevealSound);
    XraySkeleton::point = state_.revealPoint + XraySkeleton::kGlassInWindow;
    // The closing call belongs to the window's own actions: stopping them during the blink would
    // cancel xrayscenended and leave xrayEnabled false.
    n.xrayWindow->runAction(
        kit::seq({engine::Blink::create(kRevealBlink, kRevealBlinks), kit::call([this] { xrayscenended(); })}));
}

// Ends an x-ray that did not reach the target; xrayEnabled is left as it is and no dialogue
// appears.
void MotherCareScene::putBackXray() {
    const MomCareNodes& n = nodes_;
    n.xrayTool->setTag(0);
    n.xrayTool->setVisible(true);
    n.xrayWindow->setVisible(false);
    n.xrayWindow->stopAllActions();
    XraySkeleton::point = {0, 0};
    n.xrayWindow->setPosition(state_.xrayHome);
    kit::sound::stopAll();
    sadFace(false);
}

void MotherCareScene::xrayscenended() {
    const MomCareNodes& n = nodes_;
    sadFace(false);
    n.sparkle->resetSystem();
    kit::sound::play(kCheerSound);

    state_.xrayEnabled = true;
    n.xrayTool->setTag(0);
    n.xrayTool->setVisible(true);
    n.xrayWindow->setVisible(false);
    n.xrayWindow->stopAllActions();
    XraySkeleton::point = {0, 0};
    // Started after stopAllActions, which would otherwise end this move too. The window is already
    // hidden while it slides home.
    n.xrayWindow->runAction(kit::moveTo(kWindowHome, state_.xrayHome));

    n.overlay->setVisible(true);
    n.dialogue->setOpacity(255);
    // Grows to full size, dips to 0.7 and recovers, 0.65 s in all.
    n.dialogue->runAction(kit::seq({kit::scaleTo(kDialogueGrow, 1.f), kit::scaleTo(kDialogueBounce, 0.7f),
                                    kit::scaleTo(kDialogueBounce, 1.f)}));
    n.overlay->setZOrder(kOverlayUnderDialogueZ);

    // The cream must go on and be rubbed in again before the next x-ray.
    n.creamBlob->setScale(1);
    n.creamBlob->setVisible(false);
    state_.creamEnabled = true;
}

void MotherCareScene::tapDialogue() {
    kit::sound::play(kit::sound::kButton);
    // Tapped while it still bounces in, it must not bounce back after closing.
    nodes_.dialogue->stopAllActions();
    nodes_.dialogue->runAction(kit::scaleTo(kDialogueClose, 0.f));
    nodes_.overlay->setVisible(false);
}
