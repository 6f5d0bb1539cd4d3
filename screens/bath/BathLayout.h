// Where everything of the bath screen stands: fixed positions, the per-baby
// soap and hair zones, the drop positions and the timings the screen's
// logic shares between its files. Design-space points unless a name says
// otherwise.
#pragma once

#include <array>
#include <span>

#include "engine/core/Geometry.h"

namespace bath {

using engine::Size;
using engine::Vec2;

inline constexpr int kBabies = 4;

// --- layout positions -----------------------------------------------------
inline constexpr Vec2 kBackground{320.f, 480.f};
inline constexpr Vec2 kBody{320.8f, 573.3f};
inline constexpr Vec2 kTeethDirtInHappyFace{48.0f, 27.4f};
inline constexpr Vec2 kShower{547.7f, 747.4f};  // panel, head and the shower origin
inline constexpr Vec2 kShowerHeadAnchor{1.3f, 0.95f};
inline constexpr Vec2 kSprayBoxRest{401.1f, 679.6f};
inline constexpr Size kSprayBoxSize{50.f, 50.f};
// Where the spray lands relative to the shower head under the finger.
inline constexpr Vec2 kSprayFromHead{-146.7128f, -67.856933f};
inline constexpr Vec2 kWaterInShowerHead{11.8f, 146.7f};
inline constexpr Vec2 kSoapDish{89.0f, 105.8f};
inline constexpr Vec2 kSoap{88.9f, 110.9f};
inline constexpr Vec2 kTowel{383.1f, 77.4f};
inline constexpr Vec2 kToyPanel{569.3f, 521.0f};
inline constexpr Vec2 kToyScrollerDesign{495.0f, 312.1f};
inline constexpr Size kToyScrollerView{200.f, 450.f};
inline constexpr Size kToyScrollerContent{200.f, 1200.f};
inline constexpr Vec2 kToyScrollerStartOffset{0.f, -600.f};
inline constexpr float kPanelToyX = 20.f;
inline constexpr float kPanelToyFirstY = 50.f;
inline constexpr Vec2 kPanelHitBox{570.0f, 535.8f};
inline constexpr Size kPanelHitBoxSize{150.f, 450.f};
inline constexpr Vec2 kOkButtonInPanel{14.1f, 603.4f};
inline constexpr Vec2 kUpArrowInPanel{82.4f, 584.2f};
inline constexpr Vec2 kDownArrowDesign{567.6f, 270.4f};
inline constexpr Vec2 kTubArea{311.6f, 337.4f};
inline constexpr Size kTubAreaSize{400.f, 225.f};
inline constexpr Vec2 kDuck{63.7f, 697.9f};
inline constexpr Vec2 kTubHintHand{287.5f, 394.2f};
inline constexpr Vec2 kDuckHintHand{66.0f, 584.9f};
inline constexpr Vec2 kToothbrush{550.7f, 84.1f};  // also the brush origin
inline constexpr Vec2 kBrushTipInBrush{29.9f, 10.9f};
inline constexpr Size kBrushTipSize{45.f, 20.f};
inline constexpr Vec2 kGlass{583.0f, 163.0f};
inline constexpr float kGlassScale = 0.8f;
inline constexpr Vec2 kTiltedGlass{313.7f, 546.4f};
inline constexpr Vec2 kSplash{313.7f, 537.8f};
inline constexpr Vec2 kShampooBottle{241.4f, 119.0f};
inline constexpr Vec2 kShampooPouring{409.5f, 785.2f};
inline constexpr Vec2 kShampooOnHairInBody{226.1f, 482.4f};
inline constexpr Vec2 kMud{319.8f, 564.2f};
inline constexpr Vec2 kExplosion{320.f, 480.f};
inline constexpr Vec2 kHomeButton{59.1f, 798.0f};

// The progress bar as fractions of the window, frame then fill (the fill
// also moves by a fixed amount): (0.931812 w, 0.52307 h) and (0.1 w - 0.25, 0.3925 h - 3.5).
inline constexpr Vec2 kBarFrameFraction{0.931812f, 0.52307f};
inline constexpr Vec2 kBarFillFraction{0.1f, 0.3925f};
inline constexpr Vec2 kBarFillShift{-0.25f, -3.5f};

// --- zones on the body (body space) ----------------------------------------
struct Zone {
    Vec2 centre;
    Size size;
};

inline constexpr Zone kSoapZone1{{98.3f, 339.2f}, {50.f, 50.f}};
inline constexpr Zone kSoapZone2{{356.8f, 330.4f}, {50.f, 50.f}};
inline constexpr Zone kSoapZone3{{192.1f, 566.8f}, {100.f, 100.f}};  // the babies with hair on top
inline constexpr Zone kSoapZone4{{225.1f, 380.9f}, {175.f, 225.f}};
inline constexpr Zone kSoapZone5{{229.3f, 234.0f}, {100.f, 45.f}};
inline constexpr Zone kSoapZone6{{124.4f, 240.9f}, {100.f, 30.f}};

inline constexpr std::array kSoapZonesFive{kSoapZone1, kSoapZone2, kSoapZone4, kSoapZone5, kSoapZone6};
inline constexpr std::array kSoapZonesSix{kSoapZone1, kSoapZone2, kSoapZone3, kSoapZone4, kSoapZone5, kSoapZone6};

inline constexpr Zone kHairCrown{{223.6f, 480.1f}, {250.f, 100.f}};
inline constexpr Zone kHairTuft{{210.5f, 568.7f}, {75.f, 75.f}};
inline constexpr std::array kHairZonesOne{kHairCrown};
inline constexpr std::array kHairZonesTwo{kHairTuft, kHairCrown};

// What differs from baby to baby (1 William, 2 Jimmy, 3 Lola, 4 Sophia).
struct BabyBath {
    const char* loadEvent;
    std::span<const Zone> soapZones;
    std::span<const Zone> hairZones;
};

inline constexpr std::array<BabyBath, kBabies> kBabyBath{{
    {"BabyWilliam_BathTime_Load", kSoapZonesFive, kHairZonesOne},
    {"BabyJimmy_BathTime_Load", kSoapZonesSix, kHairZonesTwo},
    {"BabyLola_BathTime_Load", kSoapZonesSix, kHairZonesTwo},
    {"BabySophia_BathTime_Load", kSoapZonesFive, kHairZonesOne},
}};

// A baby number outside 1..4 falls back to the first baby rather than reading past the table.
constexpr int validBaby(int baby) { return baby >= 1 && baby <= kBabies ? baby : 1; }
constexpr const BabyBath& babyBath(int baby) { return kBabyBath[validBaby(baby) - 1]; }

// Water drops after a shower, in list order.
inline constexpr std::array<Vec2, 10> kDrops{{
    {353.8f, 441.7f}, {289.9f, 468.4f}, {241.4f, 489.9f}, {362.9f, 493.8f}, {379.5f, 550.9f},
    {235.2f, 561.3f}, {414.8f, 601.2f}, {228.7f, 647.2f}, {259.1f, 704.0f}, {386.7f, 694.6f},
}};

// --- limits and rates ------------------------------------------------------
// The soap stops making lather while the list holds this many bubbles.
inline constexpr int kMaxLatherBubbles = 301;
// The bar's full mark for soaping (a little under the cap).
inline constexpr float kSoapBarFull = 300.f;
inline constexpr int kBrushStrokesForRinse = 50;  // more than this unlocks the glass
inline constexpr int kMaxTubToys = 3;
inline constexpr uint8_t kMudPerShowerMove = 3;
inline constexpr uint8_t kDirtPerBrushStroke = 3;
inline constexpr float kFullOpacity = 255.f;

// --- timings (seconds) -----------------------------------------------------
inline constexpr double kPopInStep = 0.5;
inline constexpr double kPanelSeconds = 0.2;     // closing the toy panel
inline constexpr double kPanelOpenSeconds = 0.5; // opening it with the duck
inline constexpr double kBubbleTimer = 2.0;
inline constexpr double kFloatSeconds = 10.0;
inline constexpr float kFloatRise = 200.f;  // beyond the window height
inline constexpr double kReturnEyesSeconds = 1.0;

}  // namespace bath
