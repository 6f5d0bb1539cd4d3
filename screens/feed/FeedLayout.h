// Where everything of the Feed-time screen stands, what differs per baby and
// the timings its files share. Design-space points unless a name says otherwise.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Geometry.h"

namespace feed {

using engine::Color3B;
using engine::Vec2;

inline constexpr int kBabies = 4;
constexpr int validBaby(int baby) { return baby >= 1 && baby <= kBabies ? baby : 1; }

// What differs from baby to baby (1 William, 2 Jimmy, 3 Lola, 4 Sophia) besides
// the dress-up figure's own per-baby face and the belt panel's picture.
inline constexpr std::array<const char*, kBabies> kLoadEvents{
    "BabyWilliam_FeedTime_Load", "BabyJimmy_FeedTime_Load", "BabyLola_FeedTime_Load", "BabySophia_FeedTime_Load"};
constexpr const char* loadEvent(int baby) { return kLoadEvents[static_cast<size_t>(validBaby(baby) - 1)]; }

// --- the baby (its places on the floor and in the chair are the seating's) ---------------
inline constexpr int kHeadZ = 7;
// Body space.
inline constexpr Vec2 kLeftTears{91.0f, 267.2f};
inline constexpr Vec2 kRightTears{257.9f, 267.2f};
inline constexpr Vec2 kBibOnBaby{173.4f, 173.0f};
inline constexpr Vec2 kBottleInMouth{170.4f, 187.4f};
inline constexpr float kBottleInMouthScale = 0.8f;
// Head space.
inline constexpr Vec2 kMouth{154.4f, 42.6f};
inline constexpr float kFaceScale = 0.875f;
inline constexpr Vec2 kFoodOnMouth{158.9f, 45.6f};
inline constexpr float kFoodOnMouthScale = 0.85f;
inline constexpr Vec2 kHeadRest{173.2f, 196.1f};  // body space: where a nod starts

// --- the table ---------------------------------------------------------------------------
inline constexpr Vec2 kBackground{320, 480};
inline constexpr float kToolsPanelX = 320;
// Each tool waits off the left edge and slides onto the table with ShowTableTools.
struct TableTool {
    Vec2 home;
    double wait;
};
inline constexpr TableTool kBibIcon{{76.8f, 75.8f}, 0.5};
inline constexpr TableTool kFeederPanel{{194.1f, 104.0f}, 1.0};
inline constexpr TableTool kCookiePanel{{309.2f, 68.0f}, 1.5};
inline constexpr TableTool kFruitPanel{{461.9f, 92.0f}, 2.0};
inline constexpr TableTool kTissueBox{{587.5f, 71.8f}, 2.5};
constexpr Vec2 offLeft(Vec2 home) { return {-home.x, home.y}; }

// --- bib ---------------------------------------------------------------------------------------
inline constexpr Vec2 kDraggedBib{93.8f, 75.8f};
inline constexpr Vec2 kBibHintHand{63.8f, 203.0f};
inline constexpr Vec2 kBibCarry{-25, 75};

// --- milk -------------------------------------------------------------------------------------
inline constexpr Vec2 kBarBack{64.0f, 502.1f};
inline constexpr Vec2 kBarFill{63.8f, 373.3f};
inline constexpr Vec2 kFeederHintHand{194.1f, 277.4f};
inline constexpr Vec2 kFeederCarry{-25, 75};

// --- tissue -------------------------------------------------------------------------------------
inline constexpr Vec2 kTissueCarry{-72.5f, 75};
inline constexpr Vec2 kWipeDone{332.7f, 547.0f};
inline constexpr uint8_t kWipePerMove = 5;  // 51 moves from full

// --- fruit -------------------------------------------------------------------------------------
inline constexpr std::array<Vec2, 4> kPlateSlots{{{501.0f, 112.3f}, {475.0f, 106.4f}, {446.0f, 107.2f}, {421.0f, 109.4f}}};
inline constexpr float kAppleDropLowering = 20;
inline constexpr uint8_t kFoodPerPiece = 60;

// --- cookies -------------------------------------------------------------------------------------
inline constexpr int kCookies = 4;
inline constexpr float kCookieX = 78.8f;  // tray space
inline constexpr std::array<float, kCookies> kCookieY{486.1f, 356.4f, 225.8f, 96.0f};
inline constexpr Vec2 kCookieTrayOk{144.1f, 559.5f};
inline constexpr float kTrayInset = 5;     // the tray's left edge sits this far off the screen
inline constexpr float kTrayOpenBelowMiddle = 20;
// The stain each cookie leaves on the mouth, cookie 1 to 4.
inline constexpr std::array<Color3B, kCookies> kCookieStain{{{255, 215, 0}, {139, 69, 19}, {255, 105, 180}, {255, 105, 180}}};
inline constexpr Color3B kWhite{255, 255, 255};

// --- wishes and effects ----------------------------------------------------------------------------
inline constexpr Vec2 kWishBubble{365.4f, 620.3f};
inline constexpr Vec2 kTissueWishIcon{83.8f, 93.8f};  // bubble space
inline constexpr Vec2 kFruitWishIcon{80.9f, 84.7f};
inline constexpr Vec2 kCookieWishIcon{80.9f, 93.8f};
inline constexpr Vec2 kSparkle{320, 430};

// --- timings (seconds) -------------------------------------------------------------------------------
inline constexpr double kToolsPanelUp = 0.2;
inline constexpr double kToolSlide = 0.3;
inline constexpr double kBubbleGrow = 0.7;
inline constexpr double kBubbleClose = 0.2;
inline constexpr double kBubbleCloseTissue = 0.25;
inline constexpr double kWishAfterWipe = 40;
inline constexpr double kNamedCookieAfter = 0.5;
inline constexpr double kTrayMove = 0.5;
inline constexpr double kHintFlash = 2;
inline constexpr double kChewStep = 0.125;  // four times: wait, show, wait, hide
inline constexpr int kChews = 4;
inline constexpr double kSwallow = 0.25;
inline constexpr double kStainFadeIn = 0.5;
inline constexpr double kPopUp = 0.2;
inline constexpr double kReturnEyes = 0.25;

}  // namespace feed
