// Soap, shower and towel: lathering the baby, rinsing lather and mud away,
// and drying the drops the shower leaves.
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "screens/bath/BathLayout.h"
#include "screens/bath/BathScene.h"

using namespace bath;

namespace {
// Runs a washing cycle in which each tool leaves work for another: soap puts bubbles on the baby,
// the shower takes bubbles and mud away, and letting go of the shower lays out the drops that the
// towel wipes off. Each tool has a pick-up, a drag called on every move and a release. Pick-up
// starts a looping sound and shows the bar, the drag reports progress to it, and the release must
// undo both and put the mouth back to normal.
constexpr const char* kSoapSound = "sounds/soap.mp3";
constexpr const char* kTowelSound = "sounds/towel.mp3";
constexpr const char* kShowerSound = "sounds/shower.mp3";
constexpr float kTowelWobble = 10.f;

// Stops at 0 because an unsigned byte would wrap: 2 faded by 3 gives 0 here, where plain
// subtraction would give 255.
uint8_t fadedBy(uint8_t opacity, uint8_t step) { return opacity > step ? opacity - step : 0; }
}  // namespace

// --- soap -------------------------------------------------------------------

void BathScene::pickUpSoap() {
    closeToyPanel();
    soap_.take();
    // The baby shuts its eyes against the soap.
    rig_.eyelids->setOpacity(255);
    // Paused so that an action already running on the eyelids cannot change the opacity just set;
    // releaseSoap has to resume them.
    rig_.eyelids->pause();
    mouthNormal();
    kit::sound::play(kit::sound::kToolPickUp);
    kit::sound::loop(kSoapSound);
    showbar();
}

void BathScene::dragSoap(Vec2 p) {
    soap_.follow(p);
    const Vec2 at = nodes_.soap->position();
    // The zones' boxes are in the body's space, so the soap's place is converted before the test,
    // and it is read only after follow has moved the soap.
    const Vec2 inBody = rig_.body->convertToNodeSpace(at);
    // One bubble per zone under the soap per move.
    for (engine::Sprite* zone : nodes_.soapZones) {
        if (!zone->boundingBox().containsPoint(inBody)) continue;
        // The cap looks at the bubbles now in the list, while the bar below is driven by the
        // separate soapBubbleCount.
        if (soapBubbles_.size() >= static_cast<size_t>(kMaxLatherBubbles)) continue;
        createbubble(at);
        bar_.setProgress(static_cast<float>(state_.soapBubbleCount) / kSoapBarFull);
    }
}

void BathScene::releaseSoap() {
    soap_.putBack();
    mouthNormal();
    rig_.eyelids->setOpacity(0);
    rig_.eyelids->resume();
    hidebar();
    kit::sound::stopAll();
}

// --- towel ------------------------------------------------------------------

void BathScene::pickUpTowel() {
    const BathNodes& n = nodes_;
    closeToyPanel();
    towel_.take();
    mouthSurprised();
    n.towel->setVisible(false);
    n.towelInHand->setVisible(true);
    // The two turns cancel out, -10 then +10, so the towel swings to one side and back without
    // drifting.
    n.towelInHand->runAction(kit::forever({kit::rotateBy(0.1, -kTowelWobble), kit::rotateBy(0.1, kTowelWobble)}));
    kit::sound::loop(kTowelSound);
    kit::sound::play(kit::sound::kToolPickUp);
    showbar();
}

void BathScene::dragTowel(Vec2 p) {
    nodes_.towelInHand->setPosition(p.x - kit::kHandOffset, p.y + kit::kHandOffset);
    removedrops(p);
    // The casts keep the fraction: 3 wiped drops out of 10 give 0.3, where whole-number division
    // would give 0 until the last drop.
    bar_.setProgress(static_cast<float>(state_.dropCount) / static_cast<float>(kDrops.size()));
}

void BathScene::releaseTowel() {
    const BathNodes& n = nodes_;
    mouthNormal();
    towel_.putBack();
    n.towelInHand->stopAllActions();
    // Stopped mid-wobble it would keep the tilt, and the next wobble would start from there.
    n.towelInHand->setRotation(0);
    n.towelInHand->setPosition(state_.towelOrigin);
    kit::sound::stopAll();
    n.towel->setVisible(true);
    n.towelInHand->setVisible(false);
    BabyGetshappy();
    hidebar();
}

void BathScene::removedrops(Vec2) {
    // The towel's box does the wiping, not the finger, so dragTowel has to move the towel before
    // it calls this.
    const engine::Rect towel = nodes_.towelInHand->boundingBox();
    for (const auto& drop : drops_) {
        // Scale 0 marks a drop as wiped, so a second pass of the towel does not count it again.
        if (drop->scale() < 1.f || !drop->boundingBox().intersects(towel)) continue;
        drop->setScale(0);
        ++state_.dropCount;
    }
}

// Wiped or not, the drops all come back, so the count must restart with them. Every release of the
// shower does this, however short its use.
void BathScene::showdrops() {
    for (const auto& drop : drops_) drop->setScale(1);
    state_.dropCount = 0;
}

// --- shower -----------------------------------------------------------------

void BathScene::pickUpShower() {
    const BathNodes& n = nodes_;
    n.showerPanel->setVisible(false);
    n.showerHead->setVisible(true);
    n.showerHead->setTag(1);
    mouthSurprised();
    n.water->resetSystem();
    kit::sound::play(kit::sound::kToolPickUp);
    kit::sound::loop(kShowerSound);
    showbar();
}

void BathScene::dragShower(Vec2 p) {
    const BathNodes& n = nodes_;
    n.showerHead->setPosition(p);
    // Head and spray box are both in their new place before removesoapbuble runs.
    n.sprayBox->setPosition(n.showerHead->position() + kSprayFromHead);
    removesoapbuble(p);
    // Wherever the shower points, the mud is gone after 85 moves.
    if (n.mud->opacity() > 0) {
        // Progress grows only while mud is left, so further moves do not push the bar on.
        state_.showerProgress += kMudPerShowerMove;
        bar_.setProgress(state_.showerProgress / kFullOpacity);
        n.mud->setOpacity(fadedBy(n.mud->opacity(), kMudPerShowerMove));
    }
}

void BathScene::releaseShower() {
    const BathNodes& n = nodes_;
    n.showerHead->setTag(0);
    n.showerPanel->setVisible(true);
    n.showerHead->setVisible(false);
    n.sprayBox->setPosition(kSprayBoxRest);
    hidebar();
    mouthNormal();
    n.showerHead->setPosition(state_.showerOrigin);
    n.water->stopSystem();
    kit::sound::stopAll();
    BabyGetshappy();
    showdrops();
}
