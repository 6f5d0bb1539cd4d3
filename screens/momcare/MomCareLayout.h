// Where everything of the mom-care screen stands and how long its steps take.
// Design-space points unless a name says otherwise ("InBody": the cat body's
// space; "InStethoscope": the stethoscope's).
#pragma once

#include <array>

#include "engine/core/Geometry.h"
#include "kit/FruitGames.h"

namespace momcare {

using engine::Size;
using engine::Vec2;

// --- the cat --------------------------------------------------------------------
inline constexpr Vec2 kBackground{320.f, 480.f};
inline constexpr Vec2 kBody{338.0f, 510.2f};
inline constexpr Vec2 kEyelidsInBody{150.4f, 559.7f};
inline constexpr Vec2 kTailInBody{178.8f, 178.1f};
inline constexpr Vec2 kTailAnchor{1.f, 0.5f};
inline constexpr Vec2 kFaceInBody{157.4f, 485.9f};  // eating and sad faces
inline constexpr Vec2 kTargetMarkInBody{254.0f, 219.2f};
inline constexpr Vec2 kSoreSpotInBody{274.0f, 179.2f};  // the cream blob; the mark moves here

// Sweat: 15 points in the body's space, of which the first 11 get a drop.
inline constexpr std::array<Vec2, 15> kSweatPoints{{
    {207.9f, 489.3f}, {176.0f, 460.1f}, {90.3f, 518.9f}, {111.1f, 466.2f}, {217.7f, 534.0f},
    {72.2f, 496.8f}, {63.4f, 514.0f}, {164.7f, 567.6f}, {110.3f, 496.8f}, {204.3f, 499.0f},
    {109.1f, 606.3f}, {85.1f, 610.9f}, {183.4f, 601.8f}, {172.1f, 569.6f}, {90.4f, 618.4f},
}};
inline constexpr int kSweatDrops = 11;
inline constexpr float kDropScale = 0.5f;
inline constexpr uint8_t kWipeStep = 3;  // opacity per towel move over a drop
// 11 drops of 85 steps of 3: the wipe progress that fills the bar.
inline constexpr float kWipeFull = 2805.f;

// --- tools ----------------------------------------------------------------------
inline constexpr Vec2 kTowelHome{86.7f, 78.5f};  // the towel panel
inline constexpr Vec2 kTowelFraction{0.17f, 0.09f};
inline constexpr Vec2 kForeheadArrow{338.0f, 769.8f};
inline constexpr Vec2 kStethoscopePanel{193.0f, 65.8f};
inline constexpr Vec2 kStethoscopeHome{192.9f, 165.7f};
inline constexpr Vec2 kStethoscopeAnchor{0.5f, 1.f};
inline constexpr Size kChestPieceBox{50.f, 50.f};
inline constexpr float kChestPieceHeightFraction = 0.965f;
inline constexpr Vec2 kStethoscopeFromFinger{-75.f, 110.f};
inline constexpr Vec2 kHeartFraction{0.877617f, 0.461362f};
inline constexpr Vec2 kCreamHome{437.7f, 75.0f};
inline constexpr Vec2 kCreamFromFinger{-65.f, 65.f};
inline constexpr Vec2 kCreamDropFromFinger{10.f, 60.f};  // where the cream lands
inline constexpr Vec2 kRubbingHand{495.0f, 254.9f};
inline constexpr Vec2 kBarFrameFraction{0.931812f, 0.52307f};
inline constexpr Vec2 kBarFillFraction{0.931968f, 0.3925f};
inline constexpr Vec2 kBarFillShift{-0.25f, -3.5f};
inline constexpr Vec2 kSparkle{320.f, 480.f};
inline constexpr Vec2 kDimOverlay{320.f, 480.f};
inline constexpr Vec2 kDialogue{320.f, 480.f};
inline constexpr Vec2 kHintHand{437.7f, 175.0f};
inline constexpr float kHintHandRotation = -130.f;

// Cream: the blob lands at this scale, is rubbed in by this much per move and
// counts as rubbed in from 1.1 (about 80 moves); it never grows past 2.
inline constexpr float kBlobLanded = 0.3f;
inline constexpr float kBlobRubStep = 0.01f;
inline constexpr float kBlobRubbedIn = 1.1f;
inline constexpr float kBlobMost = 2.f;
inline constexpr float kBlobBarSpan = 0.8f;

// --- x-ray --------------------------------------------------------------------------
inline constexpr Vec2 kXrayHome{567.4f, 96.5f};  // the tool, and the window's corner at rest
inline constexpr Vec2 kXrayFromFinger{-45.f, 45.f};
inline constexpr Vec2 kRevealCentre{420.794f, 344.61f};

// --- fruit ------------------------------------------------------------------------------
inline constexpr kit::FruitLayout kFruitLayout{
    .fruitPanel = {318.6f, 104.2f},
    .fruitPanelZ = 1,
    .boardZ = 4,
    .plate = {318.6f, 99.1f},
    .plateZ = 2,
    .slots = {{{358.7f, 112.3f}, {334.8f, 106.4f}, {306.0f, 107.2f}, {280.0f, 109.4f}}},
    .flipRightSlotsOnDrop = false,
    .appleDropLowering = 0,
    .overlayRestZ = 0,
};

// --- wish bubble ------------------------------------------------------------------------
inline constexpr Vec2 kBubble{397.3f, 703.0f};
inline constexpr Vec2 kWishInBubble{80.9f, 84.7f};
inline constexpr float kWishScale = 0.7f;

// --- z-orders of the dim overlay ------------------------------------------------------
inline constexpr int kOverlayRestZ = 0;
inline constexpr int kOverlayUnderChooserZ = 2;
inline constexpr int kOverlayUnderDialogueZ = 3;

// The chime of a finished treatment, with the sparkle.
inline constexpr const char* kDoneSound = "sounds/NailParticles.mp3";

// --- timings (seconds) and angles ------------------------------------------------------
inline constexpr double kPopInStep = 0.5;
inline constexpr double kWishGap = 40.0;
inline constexpr double kBubbleGrow = 0.5;
inline constexpr double kBubbleClose = 0.2;
inline constexpr double kHeartCheck = 3.0;
inline constexpr double kPanelSeconds = 0.2;
inline constexpr float kTailWag = 15.f;
inline constexpr float kTowelWobble = 10.f;
inline constexpr double kRevealBlink = 2.0;
inline constexpr int kRevealBlinks = 4;

}  // namespace momcare
