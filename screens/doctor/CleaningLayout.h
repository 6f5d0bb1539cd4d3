// Where everything of the doctor-care screen stands and the numbers its files
// share: fixed positions, the per-baby values, the syrup flavours, the germs
// board, and the timings of the treatments. Design-space points unless a name
// says another space.
#pragma once

#include <array>

#include "engine/core/Geometry.h"

namespace doctor {

using engine::Size;
using engine::Vec2;

inline constexpr int kBabies = 4;

// A baby number outside 1..4 falls back to the first baby rather than reading past a table.
constexpr int validBaby(int baby) { return baby >= 1 && baby <= kBabies ? baby : 1; }

inline constexpr std::array<const char*, kBabies> kLoadEvents{
    "BabyWilliam_DoctorCare_Load", "BabyJimmy_DoctorCare_Load", "BabyLola_DoctorCare_Load",
    "BabySophia_DoctorCare_Load"};

// --- the room and the baby ------------------------------------------------
inline constexpr Vec2 kBackground{320.f, 480.f};
inline constexpr Vec2 kBody{321.0f, 494.8f};
// The room and the baby move up by this once built.
inline constexpr float kLift = 15.f;
inline constexpr Vec2 kDiaperInBody{186.2f, 148.2f};
inline constexpr Vec2 kRedForeheadInBody{180.8f, 522.9f};
inline constexpr Vec2 kGermyMouthInBody{186.6f, 350.0f};

// --- wish bubble ------------------------------------------------------------
inline constexpr Vec2 kWishBubble{407.3f, 690.1f};
inline constexpr Vec2 kWishThermometer{89.8f, 87.0f};
inline constexpr Vec2 kWishTowel{88.8f, 92.8f};
inline constexpr Vec2 kWishSyrup{88.8f, 92.8f};
inline constexpr float kWishThermometerScale = 0.6f;
inline constexpr float kWishTowelScale = 0.7f;
inline constexpr float kWishSyrupScale = 0.6f;

// --- thermometer ------------------------------------------------------------
inline constexpr Vec2 kThermometer{76.4f, 90.0f};  // panel, and the one in hand at rest
inline constexpr Vec2 kThermometerTipInHand{22.9f, 29.4f};
inline constexpr Size kThermometerTipSize{45.f, 45.f};
inline constexpr Vec2 kArmTarget{261.0f, 437.5f};
inline constexpr Size kArmTargetSize{15.f, 15.f};
inline constexpr Vec2 kThermometerScale{583.5f, 459.7f};
inline constexpr Vec2 kThermometerBar{580.4f, 425.8f};
inline constexpr Vec2 kArmMark{254.0f, 433.6f};
inline constexpr Vec2 kDigitPanel{581.4f, 599.4f};
inline constexpr Vec2 kReadingLabelInPanel{42.0f, 30.5f};
inline constexpr engine::Color3B kReadingColour{1, 41, 40};
inline constexpr Vec2 kTuckedIn{346.9f, 476.4f};
inline constexpr Vec2 kThermometerGrip{-25.f, 50.f};  // from the finger
inline constexpr float kThermometerPickUpTilt = -35.f;

inline constexpr float kReadingStart = 90.0f;
inline constexpr int kReadingSteps = 10;
inline constexpr std::array<float, 5> kReadingChoices{99.2f, 99.5f, 100.0f, 100.5f, 101.0f};
inline constexpr const char* kFirstReadingText = "101.0";

// --- sore spots and cream ---------------------------------------------------
inline constexpr std::array<Vec2, 3> kWoundPoints{{{257.9f, 97.0f}, {187.5f, 234.9f}, {103.8f, 480.0f}}};
inline constexpr Vec2 kSpotArrowFromWound{25.f, 25.f};
inline constexpr Vec2 kCreamTube{434.7f, 86.1f};
inline constexpr Vec2 kRubbingHandInBlob{80.f, -40.f};
inline constexpr Vec2 kToolGrip{-50.f, 50.f};    // the towel, tube, dropper and glass from the finger
inline constexpr Vec2 kTubeTip{-50.f, 100.f};    // the tube's tip from the finger
inline constexpr int kRubStep = 5;
inline constexpr float kRubFull = 765.f;         // three spots of 51 steps of 5
inline constexpr int kSpotCreamed = 250;

// --- tissue and nose ----------------------------------------------------------
inline constexpr Vec2 kRunnyNose{325.9f, 566.2f};
inline constexpr Vec2 kTissue{72.1f, 299.1f};  // in hand, and both boxes
inline constexpr Vec2 kTissueGrip{-25.f, 50.f};
inline constexpr Vec2 kWipeAt{332.7f, 547.0f};

// --- cold towel ----------------------------------------------------------------
inline constexpr Vec2 kColdTowel{198.2f, 84.7f};
inline constexpr Vec2 kForeheadTowel{334.2f, 691.8f};
inline constexpr Vec2 kForeheadArrow{337.2f, 706.3f};

// --- syrup -----------------------------------------------------------------------
inline constexpr Vec2 kSyrupGrid{321.0f, 496.8f};
inline constexpr Vec2 kGridCloseInGrid{522.7f, 552.4f};
inline constexpr float kGridBottleScale = 1.24f;
inline constexpr float kGridBottlePressed = 1.14f;
inline constexpr Vec2 kSyrupPanel{329.9f, 100.7f};  // also the chosen bottle and the bottle alone
inline constexpr Vec2 kDropper{0.38f * 640.f, 0.104084f * 960.f};
inline constexpr Vec2 kDropInDropper{4.0f, -5.1f};
inline constexpr float kDropFallingX = -1.1f;
inline constexpr float kDropFall = 35.f;
inline constexpr Vec2 kDropperArrow{335.0f, 558.0f};
inline constexpr Vec2 kDropperInMouth{369.0f, 649.3f};
inline constexpr float kChosenBottleBump = 1.05f;

struct Flavour {
    const char* folder;
    const char* bottle;       // with the dropper in it: the grid and the chosen bottle
    const char* bottleOnly;   // while the dropper is out
    const char* dropperFilled;
    const char* dropperEmpty;
    const char* drop;
    Vec2 inGrid;
};

// Flavour k is kFlavours[k - 1]; a grid bottle's tag is its flavour number.
inline constexpr std::array<Flavour, 6> kFlavours{{
    {"apple", "cleaningscene/syrup/apple/syrup bottle.png", "cleaningscene/syrup/apple/syrup bottle_only.png",
     "cleaningscene/syrup/apple/dropper_filled.png", "cleaningscene/syrup/apple/dropper_empty.png",
     "cleaningscene/syrup/apple/dropper_medicine.png", {134.0f, 410.9f}},
    {"strawberry", "cleaningscene/syrup/strawberry/syrup bottle.png",
     "cleaningscene/syrup/strawberry/syrup bottle_only.png", "cleaningscene/syrup/strawberry/dropper_filled.png",
     "cleaningscene/syrup/strawberry/dropper_empty.png", "cleaningscene/syrup/strawberry/dropper_medicine.png",
     {282.7f, 410.9f}},
    {"bannana", "cleaningscene/syrup/bannana/syrup bottle.png", "cleaningscene/syrup/bannana/syrup bottle_only.png",
     "cleaningscene/syrup/bannana/dropper_filled.png", "cleaningscene/syrup/bannana/dropper_empty.png",
     "cleaningscene/syrup/bannana/dropper_medicine.png", {431.6f, 410.9f}},
    {"grappes", "cleaningscene/syrup/grappes/syrup bottle.png", "cleaningscene/syrup/grappes/syrup bottle_only.png",
     "cleaningscene/syrup/grappes/dropper_filled.png", "cleaningscene/syrup/grappes/dropper_empty.png",
     "cleaningscene/syrup/grappes/dropper_medicine.png", {134.0f, 154.7f}},
    {"orange", "cleaningscene/syrup/orange/syrup bottle.png", "cleaningscene/syrup/orange/syrup bottle_only.png",
     "cleaningscene/syrup/orange/dropper_filled.png", "cleaningscene/syrup/orange/dropper_empty.png",
     "cleaningscene/syrup/orange/dropper_medicine.png", {282.7f, 154.7f}},
    {"chocolate", "cleaningscene/syrup/chocolate/syrup bottle.png",
     "cleaningscene/syrup/chocolate/syrup bottle_only.png", "cleaningscene/syrup/chocolate/dropper_filled.png",
     "cleaningscene/syrup/chocolate/dropper_empty.png", "cleaningscene/syrup/chocolate/dropper_medicine.png",
     {431.6f, 154.7f}},
}};
inline constexpr int kFlavourCount = static_cast<int>(kFlavours.size());

// --- furniture -----------------------------------------------------------------
inline constexpr Vec2 kBarFrame{0.1f * 640.f, 0.52307f * 960.f};
inline constexpr Vec2 kBarFill{0.1f * 640.f - 0.25f, 0.3925f * 960.f - 3.5f};
inline constexpr Vec2 kHomeButton{59.1f, 798.0f};
inline constexpr Vec2 kCentre{320.f, 480.f};  // pop burst, sparkle, dim overlay

// --- germs mini-game -------------------------------------------------------------
inline constexpr Vec2 kMagnifier{557.6f, 75.9f};  // the glass at rest and its panel
inline constexpr float kMagnifierRestScale = 0.8f;
inline constexpr Vec2 kGermsBoard{320.f, 480.f};
inline constexpr Vec2 kGermBar{320.f, 820.f};
inline constexpr Vec2 kGermBarFillInBar{23.0f, 18.6f};
// In the board's space.
inline constexpr Vec2 kHairOnBoard{255.7f, 168.9f};
inline constexpr float kJumpLeft = 117.1f;
inline constexpr float kJumpWidth = 260.56f;
inline constexpr float kJumpBottom = 155.2f;
inline constexpr float kJumpTop = 416.9f;
inline constexpr Vec2 kWalkLeft{106.0f, 366.9f};
inline constexpr Vec2 kWalkRight{416.5f, 366.9f};
inline constexpr int kJumpingGerms = 8;
inline constexpr int kWalkingKind = 4;
inline constexpr int kGermsPerGame = 9;
inline constexpr float kBurstScale = 1.25f;

// --- timings (seconds) ------------------------------------------------------------
inline constexpr double kPopInStep = 0.5;
inline constexpr double kToolsReady = 2.5;
inline constexpr double kWishFirstShows = 5.0;
inline constexpr double kWishGrows = 0.5;
inline constexpr double kNoseDelay = 8.0;
inline constexpr double kNoseGrows = 0.2;
inline constexpr double kPulse = 0.5;
inline constexpr double kPanelSeconds = 0.2;  // the syrup grid and the germs board opening
inline constexpr double kReturnEyesSeconds = 1.0;
inline constexpr double kReadingRise = 3.0;
inline constexpr double kReadingHold = 2.5;
inline constexpr double kReadingBlinkDelay = 4.0;
inline constexpr double kReadingBlink = 1.5;
inline constexpr int kReadingBlinks = 5;
inline constexpr double kTowelOnForehead = 3.0;
inline constexpr double kDropsFall = 3.0;
inline constexpr double kDropSeconds = 1.0;
inline constexpr double kDropperFades = 2.0;
inline constexpr double kSpotArrowsShow = 2.0;
inline constexpr double kWipeWiggle = 0.15;
inline constexpr double kWipeThrowAfter = 1.2;
inline constexpr double kWipeThrow = 0.3;
inline constexpr float kWipeThrowBy = 400.f;
inline constexpr double kGermJumpUp = 1.0;
inline constexpr double kGermJumpDown = 0.7;
inline constexpr double kGermWaitBefore = 5.0;  // at most, before a jump
inline constexpr double kGermWaitAfter = 3.0;   // at most, after a jump
inline constexpr double kGermWalk = 1.0;
inline constexpr double kGermShrink = 0.2;
inline constexpr double kBurstFades = 0.5;
inline constexpr double kGameEndsAfterLastHit = 0.5;
inline constexpr double kBoardCloses = 0.5;
inline constexpr double kGlassReturnsAfter = 1.0;
inline constexpr double kGlassReturns = 0.2;
inline constexpr double kNextBoardAfter = 1.2;

}  // namespace doctor
