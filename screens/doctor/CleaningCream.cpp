// The rash cream, creamed on the three sore spots by the tube's tip and rubbed
// away with a finger, and the tissue that wipes the runny nose.
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/doctor/CleaningLayout.h"
#include "screens/doctor/CleaningScene.h"

using namespace doctor;

namespace {
constexpr const char* kCreamSound = "sounds/level 2_cream sound.mp3";
constexpr const char* kRubSound = "sounds/soap.mp3";
constexpr const char* kHealed = "sounds/NailParticles.mp3";
constexpr const char* kNoseBlow = "sounds/doctor care_nose blow.mp3";
// Tag of the one spot, out of tags 1 to 3, whose cream blob carries the rubbing hand.
constexpr int kSpotWithHand = 2;

// Rubbing takes 5 off at a time and stops at nothing (it never wraps round to opaque).
uint8_t rubbed(uint8_t opacity) { return opacity > kRubStep ? static_cast<uint8_t>(opacity - kRubStep) : 0; }
}  // namespace

// --- cream -----------------------------------------------------------------

void CleaningScene::pickUpCreamTube() {
    const CleaningNodes& n = nodes_;
    kit::sound::play(kit::sound::kToolPickUp);
    n.creamClosed->setVisible(false);
    n.creamOpen->setVisible(true);
    // Tag 1 is what inHand() tests for; putBackCreamTube() sets it back to 0.
    n.creamOpen->setTag(1);
    raise(n.creamOpen);
    openMouth();
    // The arrows point at the spots for a moment.
    for (engine::Sprite* arrow : n.spotArrows)
        arrow->runAction(kit::seq({kit::fadeIn(0), kit::wait(kSpotArrowsShow), kit::fadeOut(0)}));
}

void CleaningScene::dragCreamTube(Vec2 p) {
    const CleaningNodes& n = nodes_;
    n.creamOpen->setPosition(p + kToolGrip);
    // The spots are children of the body, so the tip goes into body space before their boxes are
    // tested.
    const Vec2 tip = rig_.body->convertToNodeSpace(p + kTubeTip);
    for (size_t k = 0; k < n.spots.size(); ++k) {
        engine::Sprite* spot = n.spots[k];
        // Only an untouched spot is at 255. Creaming sets it to 250, so further moves over the
        // same spot leave it alone and it gets a single blob.
        if (!spot->boundingBox().containsPoint(tip) || spot->opacity() != 255) continue;
        spot->setOpacity(kSpotCreamed);
        // This empties the bar but not rubProgress, so the next rub shows the running total again.
        showbar();
        applycream(rig_.body->convertToWorldSpace(spot->position()), spot->tag());
        n.spotArrows[k]->setVisible(false);
    }
}

// Puts a blob of cream on the scene at the spot's world point and keeps it in creamBlobs_ for
// rubCream(). The blob of spot 2 lies one z-level higher, because the hand is its child and should
// stay above the other blobs.
void CleaningScene::applycream(Vec2 worldPoint, int spotTag) {
    CleaningState& s = state_;
    engine::Sprite* blob = kit::put(this, "cleaningscene/rashcream/rash cream_ splash.png", worldPoint,
                                    spotTag == kSpotWithHand ? 1 : 0)
                               .scale(0)
                               .run(kit::scaleTo(0.1, 1));
    creamBlobs_.emplace_back(blob);
    if (spotTag == kSpotWithHand) {
        // The hand swings 50 points right and back for ever, hidden until all three spots are
        // creamed.
        s.rubbingHand = kit::put(blob, "cleaningscene/rashcream/hand_for cream.png", kRubbingHandInBlob, 1)
                            .run(kit::forever({kit::moveBy(0.5, {50, 0}), kit::moveBy(0.5, {-50, 0})}))
                            .hidden();
    }
    ++s.creamApplications;
    // The count is checked after the hand is made, so the hand appears with the third blob whether
    // spot 2 was creamed first or last.
    if (s.creamApplications > 2 && s.rubbingHand) s.rubbingHand->setVisible(true);
    kit::sound::play(kCreamSound);
    s.creamApplied = true;
}

void CleaningScene::putBackCreamTube() {
    const CleaningNodes& n = nodes_;
    n.creamOpen->setTag(0);
    // A fade or move still running on the tube would compete with the jump home, so it is stopped
    // first.
    n.creamOpen->stopAllActions();
    n.creamOpen->runAction(kit::moveTo(0, state_.tubeHome));
    n.creamClosed->setVisible(true);
    n.creamOpen->setVisible(false);
    closeMouth();
    lower(n.creamOpen);
}

// Takes one step off each blob under the finger that covers a spot also under it, and copies the
// blob's opacity to that spot. The spots are tested in body space, but the blobs belong to the
// scene and are tested with the unconverted point.
void CleaningScene::rubCream(Vec2 p) {
    const CleaningNodes& n = nodes_;
    CleaningState& s = state_;
    const Vec2 inBody = rig_.body->convertToNodeSpace(p);
    for (const auto& blob : creamBlobs_) {
        for (engine::Sprite* spot : n.spots) {
            // A blob rubbed away has no cream left to give another spot it overlaps.
            if (!spot->boundingBox().containsPoint(inBody) || !blob->boundingBox().containsPoint(p) ||
                spot->opacity() == 0 || blob->opacity() == 0)
                continue;
            blob->setOpacity(rubbed(blob->opacity()));
            if (spot->tag() == kSpotWithHand && s.rubbingHand) s.rubbingHand->setOpacity(blob->opacity());
            // Three spots of 51 rubs at 5 each add up to 765, which is kRubFull. After one whole
            // spot the bar stands at 255 / 765, a third.
            s.rubProgress += kRubStep;
            bar_.setProgress(static_cast<float>(s.rubProgress) / kRubFull);
            spot->setOpacity(blob->opacity());
            // The check on opacity 0 above skips a healed spot from now on, so it is counted and
            // sparkles once.
            if (spot->opacity() == 0) {
                ++s.healedSpots;
                n.sparkle->setPosition(rig_.body->convertToWorldSpace(spot->position()));
                n.sparkle->resetSystem();
                kit::sound::play(kHealed);
            }
        }
        // The finish needs all three spots. The count goes back to 0 and creamDone blocks a second
        // celebration.
        if (s.healedSpots <= 2) continue;
        s.healedSpots = 0;
        n.creamClosed->stopAllActions();
        if (s.creamDone) continue;
        s.creamDone = true;
        // With this off, startRubSound() and stopRubSound() both return at once, so no new rubbing
        // loop can start after the finish.
        s.creamApplied = false;
        // Silence the rubbing first, so the happy sound and the chime are heard.
        kit::sound::stopAll();
        BabyGetshappy();
        hidebar();
        n.popBurst->resetSystem();
        kit::sound::play(kHealed);
    }
}

void CleaningScene::startRubSound(Vec2 p) {
    CleaningState& s = state_;
    if (!s.creamApplied) return;
    const Vec2 inBody = rig_.body->convertToNodeSpace(p);
    for (engine::Sprite* spot : nodes_.spots) {
        if (!spot->boundingBox().containsPoint(inBody) || spot->opacity() == 0) continue;
        // A second finger must not leave the first one's loop playing for ever.
        if (s.rubSound != 0) kit::sound::stop(s.rubSound);
        // The handle is kept so that stopRubSound() can end this loop; 0 means that none is
        // playing.
        s.rubSound = kit::sound::loop(kRubSound);
    }
}

void CleaningScene::stopRubSound() {
    if (!state_.creamApplied || state_.rubSound == 0) return;
    kit::sound::stop(state_.rubSound);
    state_.rubSound = 0;
}

// --- tissue ------------------------------------------------------------------

void CleaningScene::pickUpTissue() {
    const CleaningNodes& n = nodes_;
    kit::sound::play(kit::sound::kToolPickUp);
    n.tissue->setVisible(true);
    n.tissue->setTag(1);
    n.tissueBoxEmpty->setVisible(true);
    n.tissueBoxFull->setVisible(false);
    raise(n.tissue);
    openMouth();
}

void CleaningScene::dragTissue(Vec2 p) {
    const CleaningNodes& n = nodes_;
    n.tissue->setPosition(p + kTissueGrip);
    // The scale is the runny nose's state: 1 is fully grown, and wipeNose() sets it to 0. One wipe
    // therefore can't trigger again on the next move.
    if (n.tissue->boundingBox().containsPoint(n.runnyNose->position()) && n.runnyNose->scale() >= 1.f) wipeNose();
}

void CleaningScene::wipeNose() {
    const CleaningNodes& n = nodes_;
    // Two actions run side by side on the tissue. Four wiggles of 0.3 seconds fill 1.2 seconds,
    // just the wait before the throw, which slides it 400 points right in 0.3 seconds and then
    // calls tissuecameback().
    n.tissue->runAction(kit::repeat(4, {kit::moveBy(kWipeWiggle, {20, 0}), kit::moveBy(kWipeWiggle, {-20, 0})}));
    n.tissue->runAction(kit::seq({kit::wait(kWipeThrowAfter), kit::moveBy(kWipeThrow, {kWipeThrowBy, 0}),
                                  kit::call([this] { tissuecameback(); })}));
    // The tissue leaves the hand here, while its animation still has to play.
    n.tissue->setTag(0);
    n.runnyNose->setScale(0);
    // Any earlier growth is stopped before the new one is queued. The nose runs again after 8
    // seconds and takes 0.2 more to become wipeable.
    n.runnyNose->stopAllActions();
    n.runnyNose->runAction(kit::seq({kit::wait(kNoseDelay), kit::scaleTo(kNoseGrows, 1)}));
    n.tissue->setPosition(kWipeAt);
    lower(n.tissue);
    kit::sound::play(kNoseBlow);
}

void CleaningScene::tissuecameback() {
    const CleaningNodes& n = nodes_;
    n.tissue->setPosition(state_.tissueHome);
    n.tissue->setVisible(false);
    n.tissueBoxEmpty->setVisible(false);
    n.tissueBoxFull->setVisible(true);
    n.tissue->setTag(0);
    closeMouth();
}
