// The towel that wipes the sweat, the stethoscope that listens to the heart
// and the cream rubbed into the sore spot.
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/momcare/MomCareLayout.h"
#include "screens/momcare/MotherCareScene.h"

using namespace momcare;

namespace {
// Runs the three hands-on treatments, each as a pick-up, a drag that tests for contact, and a
// put-back. Tag 1 on the towel's panel, the stethoscope or the open cream marks that tool as held.
// The towel finishes when the last drop is wiped, the stethoscope after a timed heart check, and
// the cream once its blob is rubbed large enough, which unlocks the x-ray. Towel and cream share
// the progress bar, while stethoscope and cream share the blinking target mark, so each sets up
// what it borrows.
constexpr const char* kTowelSound = "sounds/towel.mp3";
constexpr const char* kHeartSound = "sounds/heartbeat.mp3";
constexpr const char* kCreamSound = "sounds/level 2_cream sound.mp3";
constexpr const char* kRubSound = "sounds/soap.mp3";
constexpr int kRaised = 3;  // a tool in hand
constexpr int kLowered = 2;  // a tool put back

// As an unsigned byte: 255 is 85 steps of 3, so a drop lands on 0 exactly.
uint8_t fadedBy(uint8_t opacity, uint8_t step) { return static_cast<uint8_t>(opacity - step); }
}  // namespace

// --- towel ----------------------------------------------------------------------

void MotherCareScene::pickUpTowel() {
    const MomCareNodes& n = nodes_;
    n.towelPanel->setTag(1);
    n.towelPanel->setVisible(false);
    n.towel->setVisible(true);
    // The two turns cancel out, so the towel swings to one side and back every 0.2 s without
    // drifting.
    n.towel->runAction(kit::forever({kit::rotateBy(0.1, -kTowelWobble), kit::rotateBy(0.1, kTowelWobble)}));
    kit::sound::loop(kTowelSound);
    kit::sound::play(kit::sound::kToolPickUp);
    showbar();
    n.foreheadArrow->setVisible(true);
    eyesShut();
    n.towel->setZOrder(kRaised);
    sadFace(true);
}

void MotherCareScene::dragTowel(Vec2 p) {
    nodes_.towel->setPosition(p);
    removedrops(p);
    // Each drop wiped from 255 down to 0 adds 255 to the progress, so kWipeFull has to match the
    // total opacity of the sweat.
    bar_.setProgress(state_.wipeProgress / kWipeFull);
}

// Takes one step off each drop under the towel per call, so wiping advances with finger moves, not
// with time. With the list already empty the loop is skipped and wiped stays false, which keeps
// sweatDone from running twice.
void MotherCareScene::removedrops(Vec2) {
    const engine::Rect towel = nodes_.towel->boundingBox();
    bool wiped = false;
    for (size_t i = 0; i < drops_.size();) {
        engine::Sprite* drop = drops_[i];
        // Drops sit in the body's space, so their positions are converted before the test against
        // the towel's box. A drop already at 0 is skipped because a further step of 3 would wrap
        // round to 253.
        if (drop->opacity() == 0 || !towel.containsPoint(nodes_.body->convertToWorldSpace(drop->position()))) {
            ++i;
            continue;
        }
        drop->setOpacity(fadedBy(drop->opacity(), kWipeStep));
        state_.wipeProgress += kWipeStep;
        if (drop->opacity() != 0) {
            ++i;
            continue;
        }
        // Gone from the face for good: a wiped drop leaves the body too, so the
        // sweat of every wish does not pile up under the next.
        drop->removeFromParent();
        // The next drop slides into slot i, so the index must not advance here or that drop would
        // be missed.
        drops_.erase(drops_.begin() + static_cast<long>(i));
        wiped = drops_.empty();
    }
    if (wiped) sweatDone();
}

// Ends the wipe while the towel may still be in the hand, so it returns the tool itself.
// towelOnTray stops all sounds and therefore comes before celebrate, or it would cut off a sound
// started there.
void MotherCareScene::sweatDone() {
    sadFace(false);
    nodes_.towel->setPosition(state_.towelHome);
    towelOnTray();
    celebrate();
    wish_.close(kBubbleClose);
    nextWishIn(kWishGap, &MotherCareScene::ShowFruitMiniGameThinking);
}

void MotherCareScene::putBackTowel(Vec2 p) {
    nodes_.towel->setPosition(p);
    if (drops_.empty()) nodes_.towel->setPosition(state_.towelHome);
    towelOnTray();
    nodes_.towel->setZOrder(kLowered);
    sadFace(false);
}

// The towel out of the hand, its panel back on the tray, her eyes open again.
void MotherCareScene::towelOnTray() {
    const MomCareNodes& n = nodes_;
    // The wobble ends with the towel put down, or each pick-up would add one more.
    n.towel->stopAllActions();
    // The wobble can be stopped in mid-swing, so the angle is set back to upright.
    n.towel->setRotation(0);
    n.towel->setVisible(false);
    n.towelPanel->setTag(0);
    // Stopping a pop-in under way would leave the panel part grown.
    n.towelPanel->stopAllActions();
    n.towelPanel->setScale(1);
    n.towelPanel->setPosition(state_.towelHome);
    n.towelPanel->setVisible(true);
    kit::sound::stopAll();
    n.foreheadArrow->setVisible(false);
    hidebar();
    eyesOpen();
}

// --- stethoscope --------------------------------------------------------------------

void MotherCareScene::pickUpStethoscope() {
    const MomCareNodes& n = nodes_;
    kit::sound::play(kit::sound::kToolPickUp);
    n.stethoscope->setVisible(true);
    n.stethoscopePanel->setVisible(false);
    n.stethoscope->setTag(1);
    showstethoscopmark();
    n.stethoscope->setZOrder(kRaised);
    sadFace(true);
}

void MotherCareScene::dragStethoscope(Vec2 p) {
    nodes_.stethoscope->setPosition(p + kStethoscopeFromFinger);
    applystethoscope();
}

void MotherCareScene::applystethoscope() {
    const MomCareNodes& n = nodes_;
    const Vec2 mark = n.body->convertToWorldSpace(n.targetMark->position());
    // The chest piece's box is in the stethoscope's space, so the mark goes from body to world to
    // stethoscope space before the test.
    if (!n.chestPiece->boundingBox().containsPoint(n.stethoscope->convertToNodeSpace(mark))) return;
    // The mark blinks, so contact in its dark phase waits for a later move. Once the check has
    // begun the mark stays hidden, which also prevents a second check from starting.
    if (!n.targetMark->isVisible()) return;
    hidestethoscopmark();
    n.heart->setVisible(true);
    state_.stethoscopeFree = false;
    // The timer runs on the scene, not on the stethoscope, so stopping the tool's actions does not
    // cancel the end of the check.
    runAction(kit::seq({kit::wait(kHeartCheck), kit::call([this] { endstethoscopechekup(); })}));
    kit::sound::loop(kHeartSound);
    n.stethoscope->setTag(0);
}

// Closes the heart check: returns the tool, frees it for use and silences the heartbeat before
// celebrating.
void MotherCareScene::endstethoscopechekup() {
    const MomCareNodes& n = nodes_;
    sadFace(false);
    n.heart->setVisible(false);
    hidestethoscopmark();
    n.stethoscope->stopAllActions();
    state_.stethoscopeFree = true;
    n.stethoscope->setPosition(state_.stethoscopeHome);
    n.stethoscope->setVisible(false);
    n.stethoscopePanel->setVisible(true);
    kit::sound::stopAll();
    celebrate();
}

// Return without a finished check: no celebration, and neither stethoscopeFree nor the sounds are
// touched.
void MotherCareScene::putBackStethoscope() {
    const MomCareNodes& n = nodes_;
    n.stethoscope->setTag(0);
    n.stethoscope->setVisible(false);
    n.stethoscopePanel->setVisible(true);
    hidestethoscopmark();
    n.stethoscope->stopAllActions();
    n.stethoscope->setPosition(state_.stethoscopeHome);
    n.stethoscope->setZOrder(kLowered);
    sadFace(false);
}

void MotherCareScene::showstethoscopmark() {
    // Clears an earlier blink first, or two would toggle the same sprite against each other.
    nodes_.targetMark->stopAllActions();
    nodes_.targetMark->runAction(engine::RepeatForever::create(engine::Blink::create(0.5, 1)));
}

void MotherCareScene::hidestethoscopmark() {
    nodes_.targetMark->stopAllActions();
    // A blink can stop in either phase, so the mark is hidden explicitly.
    nodes_.targetMark->setVisible(false);
}

// --- cream ----------------------------------------------------------------------------

void MotherCareScene::pickUpCream() {
    const MomCareNodes& n = nodes_;
    kit::sound::play(kit::sound::kToolPickUp);
    n.creamClosed->setVisible(false);
    n.creamOpen->setVisible(true);
    n.creamOpen->setTag(1);
    // pickUpXray may be pulsing the closed cream as a hint; cut short, it would keep a scale
    // between 1 and 1.1.
    n.creamClosed->stopAllActions();
    n.creamClosed->setScale(1);
    n.targetMark->setPosition(kSoreSpotInBody);
    showstethoscopmark();
    n.creamOpen->setZOrder(kRaised);
    sadFace(true);
}

void MotherCareScene::dragCream(Vec2 p) {
    const MomCareNodes& n = nodes_;
    n.creamOpen->setPosition(p + kCreamFromFinger);
    if (n.creamBlob->isVisible()) return;
    // The test uses the spot where cream leaves the tool, not the finger. The blob is still hidden
    // here, but its box already marks the target.
    if (!n.creamBlob->boundingBox().containsPoint(n.body->convertToNodeSpace(p + kCreamDropFromFinger))) return;
    n.creamBlob->setVisible(true);
    n.creamBlob->setScale(0);
    n.creamBlob->runAction(kit::scaleTo(0.25, kBlobLanded));
    kit::sound::play(kCreamSound);
    hidestethoscopmark();
    state_.creamApplied = true;
    n.rubbingHand->setVisible(true);
    // The towel fills this same bar, so it is emptied before it is shown.
    bar_.setProgress(0);
    showbar();
}

// Each move inside the blob enlarges it by one step, and its scale doubles as the record of
// progress. The bar reads 0 at kBlobLanded and 1 at kBlobLanded + kBlobBarSpan.
void MotherCareScene::rubCream(Vec2 p) {
    engine::Sprite* blob = nodes_.creamBlob;
    if (!blob->boundingBox().containsPoint(nodes_.body->convertToNodeSpace(p)) || blob->scale() >= kBlobMost) return;
    blob->setScale(blob->scale() + kBlobRubStep);
    bar_.setProgress((blob->scale() - kBlobLanded) / kBlobBarSpan);
    eyesShut();
    if (blob->scale() >= kBlobRubbedIn) creamRubbedIn();
}

// Hands over from cream to x-ray: both cream flags go off and xrayEnabled goes on. The blob keeps
// its scale, which pickUpXray checks.
void MotherCareScene::creamRubbedIn() {
    state_.creamApplied = false;
    nodes_.rubbingHand->setVisible(false);
    state_.creamEnabled = false;
    hidebar();
    kit::sound::stopAll();
    celebrate();
    state_.xrayEnabled = true;
    eyesOpen();
}

// Only the tool returns to the tray; a blob already on the spot stays there, ready for rubbing.
void MotherCareScene::putBackCream() {
    const MomCareNodes& n = nodes_;
    n.creamOpen->setTag(0);
    n.creamOpen->stopAllActions();
    n.creamOpen->setPosition(state_.creamHome);
    n.creamClosed->setVisible(true);
    n.creamOpen->setVisible(false);
    hidestethoscopmark();
    n.creamOpen->setZOrder(kLowered);
    sadFace(false);
}

void MotherCareScene::startRubSound() {
    // A second finger must not leave the first one's loop running for good.
    if (state_.rubSound != 0) kit::sound::stop(state_.rubSound);
    // The id is kept so that this loop alone can be stopped; 0 means none is running.
    state_.rubSound = kit::sound::loop(kRubSound);
}

void MotherCareScene::stopRubSound() {
    kit::sound::stop(state_.rubSound);
    state_.rubSound = 0;
    // Rubbing shut her eyes; lifting the finger opens them again.
    if (nodes_.eyelids->isPaused()) eyesOpen();
}
