// The thermometer, tucked under the arm with a rising reading, and the cold
// towel laid on the forehead: the first two wishes of the sick baby.
#include <cstdio>

#include "engine/media/Label.h"
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "kit/UtilitiesRandom.h"
#include "screens/doctor/CleaningLayout.h"
#include "screens/doctor/CleaningScene.h"

using namespace doctor;

namespace {
// Runs the two treatments on one pattern: pick up, drag until the target is met, hand over to
// timed actions, then reset the props. Meeting the arm starts a rising bar and a stepping number
// side by side, and the end of the bar's sequence closes the reading. Meeting the forehead swaps
// the towel for one lying there until a timer ends. Each ending asks nextWish whether to move on,
// and on a yes unlocks the next tool and makes it pulse.
constexpr const char* kReadingSound = "sounds/thermometerscale.mp3";
constexpr const char* kIcePack = "sounds/level 3_Ice Pack.mp3";

// One of `count` choices from the host's random value in [0, 1].
size_t hostChoice(size_t count) {
    const float r = Utilities::Random::getInstance()->getRandomZerotoOne();
    // r * 99 is cut to a whole number from 0 to 99 and wrapped into range: r = 0.5 gives 49, and
    // 49 % 4 picks choice 1. The wrap also keeps r = 1 in range. count must not be 0.
    return static_cast<size_t>(static_cast<int>(r * 99)) % count;
}

void place(engine::Node* node, Vec2 finger, Vec2 grip) { node->setPosition(finger + grip); }
}  // namespace

// --- thermometer -------------------------------------------------------------

void CleaningScene::pickUpThermometer() {
    const CleaningNodes& n = nodes_;
    kit::sound::play(kit::sound::kToolPickUp);
    n.thermometerPanel->stopAllActions();
    n.thermometerPanel->setScale(1);
    // The mark blinks where the thermometer goes.
    n.armMark->setOpacity(255);
    n.thermometerPanel->setVisible(false);
    n.thermometer->setVisible(true);
    // Starts tilted and turns upright while it is already being dragged.
    n.thermometer->setRotation(kThermometerPickUpTilt);
    n.thermometer->runAction(kit::rotateTo(kPanelSeconds, 0));
    n.thermometer->setTag(1);
    raise(n.thermometer);
    openMouth();
}

void CleaningScene::dragThermometer(Vec2 p) {
    const CleaningNodes& n = nodes_;
    place(n.thermometer, p, kThermometerGrip);
    if (!state_.thermometerReady) return;
    // Taken into the thermometer's own space, where the tip's box is measured, so the test also
    // holds during the opening tilt.
    const Vec2 arm = n.thermometer->convertToNodeSpace(n.armTarget->position());
    if (n.thermometerTip->boundingBox().containsPoint(arm)) tuckInThermometer();
}

// Starts the bar and the digits together. Both rise over kReadingRise; the bar's sequence then
// holds and calls ThermometerSceneEnded.
void CleaningScene::tuckInThermometer() {
    const CleaningNodes& n = nodes_;
    CleaningState& s = state_;
    n.thermometer->setTag(0);
    n.thermometer->setPosition(kTuckedIn);
    n.thermometerScale->setVisible(true);
    n.thermometerBar->setVisible(true);
    n.thermometerBar->setScaleY(0);
    n.thermometerBar->runAction(kit::seq({kit::scaleTo(kReadingRise, 1, 1), kit::wait(kReadingHold),
                                          kit::call([this] { ThermometerSceneEnded(); })}));
    n.reading->runAction(
        kit::seq({kit::wait(kReadingBlinkDelay), engine::Blink::create(kReadingBlink, kReadingBlinks)}));

    // Blocks another tuck-in or pick-up until ThermometerSceneEnded sets it again.
    s.thermometerReady = false;
    n.digitPanel->setVisible(true);
    s.readingValue = s.readingStart;
    // A fixed text, not made from readingStart, so a different start value needs a change here
    // too.
    n.reading->setText("90.0");
    s.readingTarget = kReadingChoices[hostChoice(kReadingChoices.size())];
    // Splits the rise into equal steps: from 90 to 101 in ten steps, each adds 1.1 and waits a
    // tenth of kReadingRise.
    s.readingIncrement = (s.readingTarget - s.readingStart) / static_cast<float>(s.readingSteps);
    s.readingStepDelay = static_cast<float>(kReadingRise) / static_cast<float>(s.readingSteps);
    runAction(kit::seq({kit::wait(s.readingStepDelay), kit::call([this] { IncreaseThermometerbgDigit(); })}));

    kit::sound::play(kReadingSound);
    n.armMark->setOpacity(0);
}

// Takes one step and schedules the next. The call that finds the target reached returns without
// scheduling, which ends the chain.
void CleaningScene::IncreaseThermometerbgDigit() {
    CleaningState& s = state_;
    if (!(s.readingValue < s.readingTarget)) return;
    s.readingValue += s.readingIncrement;
    // Ten float steps can fall just short of the target (and an eleventh
    // would overshoot it by a whole step): the last step lands on it.
    if (s.readingTarget - s.readingValue < s.readingIncrement * 0.5f) s.readingValue = s.readingTarget;
    // Room for one decimal, such as "101.3"; snprintf would cut a longer text rather than overrun
    // the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(s.readingValue));
    nodes_.reading->setText(text);
    runAction(kit::seq({kit::wait(s.readingStepDelay), kit::call([this] { IncreaseThermometerbgDigit(); })}));
}

// The finger lifted before the tip met the arm. thermometerReady is still true, so it can be
// picked up again at once.
void CleaningScene::putBackThermometer() {
    const CleaningNodes& n = nodes_;
    n.thermometer->setTag(0);
    n.armMark->setOpacity(0);
    n.thermometer->setPosition(kThermometer);
    n.thermometer->setVisible(false);
    n.thermometerPanel->setVisible(true);
    closeMouth();
    lower(n.thermometer);
}

void CleaningScene::ThermometerSceneEnded() {
    const CleaningNodes& n = nodes_;
    n.thermometer->setPosition(kThermometer);
    lower(n.thermometer);
    n.thermometer->setVisible(false);
    n.thermometerPanel->setVisible(true);
    state_.thermometerReady = true;
    n.digitPanel->setVisible(false);
    n.thermometerScale->setVisible(false);
    n.thermometerBar->setVisible(false);
    closeMouth();
    // When nextWish returns false, the towel is neither unlocked nor set pulsing, and the reading
    // just ends.
    if (nextWish(n.wishThermometer, n.wishTowel)) {
        state_.towelEnabled = true;
        // Has no end of its own; pickUpColdTowel stops it.
        n.coldTowel->runAction(kit::forever({kit::scaleTo(kPulse, 0.8f), kit::scaleTo(kPulse, 1.f)}));
    }
    BabyGetshappy();
}

// --- cold towel ----------------------------------------------------------------

void CleaningScene::pickUpColdTowel() {
    const CleaningNodes& n = nodes_;
    kit::sound::play(kit::sound::kToolPickUp);
    n.coldTowel->setTag(1);
    raise(n.coldTowel);
    // Stops the pulse, then restores full size, since the pulse may stop partway.
    n.coldTowel->stopAllActions();
    n.coldTowel->setScale(1);
    n.foreheadArrow->setVisible(true);
    openMouth();
}

void CleaningScene::dragColdTowel(Vec2 p) {
    place(nodes_.coldTowel, p, kToolGrip);
    ApplyColdTowel();
}

void CleaningScene::ApplyColdTowel() {
    const CleaningNodes& n = nodes_;
    // It is enough for the towel's box to cover the forehead towel's position; the two need not
    // line up.
    if (!n.coldTowel->boundingBox().containsPoint(n.foreheadTowel->position())) return;
    n.foreheadTowel->setVisible(true);
    n.foreheadTowel->setScale(1);
    n.foreheadTowel->runAction(kit::scaleTo(kPanelSeconds, 1));
    // Fades over the same time as the timer below, so the redness is gone when the towel comes
    // off.
    n.redForehead->runAction(kit::fadeTo(kTowelOnForehead, 0));
    n.foreheadArrow->setVisible(false);
    n.coldTowel->setVisible(false);
    // The tag stays 1, so this flag alone keeps the touch handlers from moving or putting back the
    // hidden towel.
    state_.towelFree = false;
    runAction(kit::seq({kit::wait(kTowelOnForehead), kit::call([this] { ColdTowelActionCompleted(); })}));
    kit::sound::play(kIcePack);
}

// Reached only when the finger lifts before the forehead is met; the towel returns without its
// pulse.
void CleaningScene::putBackColdTowel() {
    const CleaningNodes& n = nodes_;
    n.coldTowel->setTag(0);
    n.coldTowel->stopAllActions();
    n.foreheadArrow->setVisible(false);
    n.coldTowel->runAction(kit::seq({kit::moveTo(0, kColdTowel), kit::call([this] { Enabletoolstouch(); })}));
    closeMouth();
    lower(n.coldTowel);
}

void CleaningScene::ColdTowelActionCompleted() {
    const CleaningNodes& n = nodes_;
    lower(n.coldTowel);
    n.foreheadTowel->setVisible(false);
    n.coldTowel->setPosition(kColdTowel);
    n.coldTowel->setVisible(true);
    state_.towelEnabled = true;
    state_.towelFree = true;
    // towelFree is true again, so with the tag left at 1 a finger still on the screen would go on
    // dragging the towel.
    n.coldTowel->setTag(0);
    if (nextWish(n.wishTowel, n.wishSyrup)) {
        state_.syrupEnabled = true;
        // Runs until openSyrupGrid stops it.
        n.syrupPanel->runAction(kit::forever({kit::scaleTo(kPulse, 0.8f), kit::scaleTo(kPulse, 1.f)}));
    }
    BabyGetshappy();
}
