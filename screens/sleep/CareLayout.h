// Where everything of the Sleep-time screen stands, what differs per baby and
// the timings its files share. Design-space points unless a name says otherwise.
#pragma once

#include <array>

#include "engine/core/Geometry.h"

namespace care {

using engine::Size;
using engine::Vec2;

// Sets both the range validBaby accepts and the length of kBabyCare. Raising it without adding a
// row still compiles, but leaves a last row with null strings.
inline constexpr int kBabies = 4;
// Babies count from 1. A number outside 1 to 4, such as 0 or 5, becomes 1, so callers can use the
// result without a check of their own.
constexpr int validBaby(int baby) { return baby >= 1 && baby <= kBabies ? baby : 1; }

// What differs from baby to baby (1 William, 2 Jimmy, 3 Lola, 4 Sophia).
struct BabyCare {
    const char* loadEvent;
    Vec2 milkOnMouth;    // body space
    Vec2 bottleInMouth;
    const char* diaperChange;  // the diaper-change panel's picture
};

// Row order is the baby number, since babyCare looks rows up by position. The fourth baby's mouth
// points lie 4 points further left than the others', and the second baby has its own panel
// picture.
inline constexpr std::array<BabyCare, kBabies> kBabyCare{{
    {"BabyWilliam_SleepTime_Load", {193.1f, 349.5f}, {320.6f, 467.3f}, "CareScene/diapper/minigame/diapperminigamebg1.png"},
    {"BabyJimmy_SleepTime_Load", {193.1f, 349.5f}, {320.6f, 467.3f}, "CareScene/diapper/minigame/diapperminigamebg2.png"},
    {"BabyLola_SleepTime_Load", {193.1f, 349.5f}, {320.6f, 467.3f}, "CareScene/diapper/minigame/diapperminigamebg1.png"},
    {"BabySophia_SleepTime_Load", {189.1f, 349.5f}, {316.6f, 467.3f}, "CareScene/diapper/minigame/diapperminigamebg1.png"},
}};
// The number is made valid before 1 is subtracted, so the index stays within 0 to 3: baby 3 reads
// row 2, while baby 7 is taken as 1 and reads row 0. The reference is to a constant table and
// stays valid for the whole run.
constexpr const BabyCare& babyCare(int baby) { return kBabyCare[static_cast<size_t>(validBaby(baby) - 1)]; }

// --- the baby (body space) ----------------------------------------------------
inline constexpr Vec2 kBody{321.0f, 494.8f};
inline constexpr Vec2 kShirt{189.1f, 246.6f};
inline constexpr Vec2 kSadLips{186.5f, 338.9f};
inline constexpr Vec2 kDiaper{186.2f, 148.2f};
inline constexpr Vec2 kSmellOnBody{183.2f, 135.3f};

// --- room, wish bubble, lamp ----------------------------------------------------
inline constexpr Vec2 kBackground{320, 480};
inline constexpr Vec2 kWishBubble{407.3f, 690.1f};
inline constexpr Vec2 kWishIcon{83.8f, 87.8f};      // bubble space
inline constexpr Vec2 kDiaperWishIcon{83.8f, 92.8f};
inline constexpr Vec2 kLamp{578.0f, 607.1f};

// --- tools on the table -------------------------------------------------------------
inline constexpr Vec2 kBlanket{322.1f, 157.4f};
// A fraction of the picture's size, not points: halfway across and just above the bottom edge.
inline constexpr Vec2 kBlanketAnchor{0.5f, 0.07f};
inline constexpr float kBlanketLowered = 0.25f;
inline constexpr float kBlanketRaised = 0.85f;
// Lies between the lowered and raised values, so a blanket short of fully raised, at 0.8 for
// instance, already counts as high.
inline constexpr float kBlanketHigh = 0.735f;  // at or above: the next tap lowers it
inline constexpr Vec2 kToyPanel{189.0f, 88.8f};
inline constexpr Vec2 kPacifierBox{295.7f, 82.3f};
inline constexpr Vec2 kDraggedPacifierBox{320.6f, 89.0f};
inline constexpr Vec2 kFeederPanel{68.4f, 123.9f};
// The panel's resting place, to which both a drop and the opening of the diaper change return it.
inline constexpr Vec2 kDiaperPanel{428.2f, 85.1f};
inline constexpr Vec2 kTissue{579.6f, 91.4f};
// A dragged tool sits up and left of the finger.
inline constexpr Vec2 kCarry{-50.f, 50.f};

// --- toys ------------------------------------------------------------------------
inline constexpr Vec2 kToyInHand{177.1f, 479.9f};
inline constexpr Vec2 kToyInHandAnchor{0.8169f, 0.1494f};
inline constexpr float kToyInHandScale = 0.9f;
inline constexpr Vec2 kToyDropMarker{167.9f, 483.0f};
inline constexpr Vec2 kToyListBackground{569.3f, 521.0f};
inline constexpr Vec2 kToyListOk{14.1f, 603.4f};  // background space
inline constexpr Vec2 kToyList{495.0f, 312.1f};
inline constexpr Size kToyListView{200.f, 450.f};
inline constexpr Size kToyListContent{200.f, 1100.f};
// The content is 650 points taller than the view. Steps of 150 from here give -460, -310, -160 and
// -10. The value -160 is still below kListHighest, so the fourth step is allowed and a fifth is
// not.
inline constexpr Vec2 kToyListStart{0.f, -610.f};
inline constexpr float kToyListX = 20.f;
inline constexpr float kToyListScale = 0.8f;
inline constexpr Vec2 kToyListHitArea{570.0f, 535.8f};
inline constexpr Size kToyListHitSize{150.f, 450.f};
inline constexpr Vec2 kUpArrow{568.5f, 798.0f};
inline constexpr Vec2 kDownArrow{567.6f, 270.4f};
inline constexpr float kArrowStep = 150.f;
// The start offset of -610 is already below this limit, so the down arrow has nothing to do until
// the list has been moved up.
inline constexpr float kListLowest = -600.f;   // the down arrow works above this
inline constexpr float kListHighest = -100.f;  // the up arrow works below this
inline constexpr Vec2 kToyCatch{130.2f, 520.5f};  // where a chosen toy lands
inline constexpr float kToyJump = 100.f;

// --- pacifiers ------------------------------------------------------------------------
inline constexpr Vec2 kPacifierPlaceholder{320.f, 517.6f};
inline constexpr Vec2 kPacifierGrid{326.0f, 455.5f};
inline constexpr Vec2 kGridClose{553.5f, 691.9f};  // grid space
// Three rows of three, from the top row down and left to right. Index 5 is therefore the middle
// row's right-hand point, {465.9, 357.6}.
inline constexpr std::array<Vec2, 9> kGridPoints{{
    {91.5f, 537.5f}, {272.6f, 536.9f}, {464.9f, 543.4f},
    {88.4f, 352.8f}, {271.1f, 353.8f}, {465.9f, 357.6f},
    {91.5f, 171.1f}, {273.4f, 173.8f}, {465.0f, 172.4f},
}};
inline constexpr float kPacifierX = 320.f;
// Nine heights to go with the single kPacifierX. Leaving one out would still compile and put a 0
// at the end.
inline constexpr std::array<float, 9> kPacifierY{522.6f, 522.6f, 511.9f, 509.9f, 511.3f, 527.1f, 533.6f, 514.3f, 510.7f};
inline constexpr float kPacifierScale = 0.75f;
inline constexpr Vec2 kPacifierParked{335.3f, 499.2f};

// --- milk ---------------------------------------------------------------------------------
inline constexpr Vec2 kBarBack{64.0f, 502.1f};
inline constexpr Vec2 kBarFill{63.8f, 373.3f};
inline constexpr Vec2 kFeederHintHand{67.6f, 277.4f};
inline constexpr Vec2 kMouthHintHand{319.3f, 615.8f};

// --- diaper ---------------------------------------------------------------------------------
inline constexpr Vec2 kDiaperSparkle{438.5f, 536.2f};
inline constexpr Vec2 kDiaperChange{320.f, 469.1f};
inline constexpr Vec2 kRightTapeOpen{445.7f, 295.7f};  // diaper-change panel space
inline constexpr Vec2 kLeftTapeOpen{7.5f, 305.9f};
inline constexpr Vec2 kBigDiaper{220.1f, 199.7f};
// The closed tapes lie further in than the open ones: the right goes from x 445.7 to 350.9, the
// left from 7.5 to 99.3. They are separate pictures that closeTape swaps, so each needs its own
// point.
inline constexpr Vec2 kRightTapeClosed{350.9f, 287.2f};
inline constexpr Vec2 kLeftTapeClosed{99.3f, 295.7f};
inline constexpr Vec2 kDiaperChangeClose{433.6f, 516.7f};
inline constexpr Vec2 kDiaperHintHand{546.2f, 607.8f};
inline constexpr Vec2 kDiaperHintAtLeftTape{71.8f, 623.9f};
inline constexpr Vec2 kPopBurst{320.f, 480.f};

// --- tissue ---------------------------------------------------------------------------------
inline constexpr Vec2 kWipeDone{332.7f, 547.0f};
// Divides 255 evenly, so the count ends exactly at 0. A step of 4 would leave 3 over after 63
// moves.
inline constexpr uint8_t kWipePerMove = 3;  // 85 moves from full

// --- timings (seconds) ------------------------------------------------------------------
inline constexpr double kPopInStep = 0.5;
inline constexpr double kFirstToolAfter = 1.0;
inline constexpr double kNextWish = 5.0;
inline constexpr double kBubbleClose = 0.2;
inline constexpr double kBubbleCloseTissue = 0.25;
// Keep this below the 0.3 s that openDiaperChange waits, or the hint hand would show before the
// panel is full size.
inline constexpr double kPopUp = 0.2;
inline constexpr double kReturnEyes = 1.0;

}  // namespace care
