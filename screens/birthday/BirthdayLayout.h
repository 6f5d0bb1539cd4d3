// Where everything of the first-birthday screen stands and what differs per
// baby: the party table and its five tools, the wish bubble, the photo, the
// cake board with its bases, creams and candles, the three choosers
// (balloons, glasses, hats), where glasses and hats sit on each baby, the
// tissue, and the sounds and timings the screen's files share. Design-space
// points unless a name says otherwise.
#pragma once

#include <array>

#include "engine/core/Geometry.h"

namespace birthday {

using engine::Color3B;
using engine::Size;
using engine::Vec2;

inline constexpr int kBabies = 4;

// --- the room, the baby and the party table ----------------------------------
inline constexpr Vec2 kBackground{320.f, 480.f};
inline constexpr Vec2 kHeadRest{173.2f, 196.1f};  // in the body: where a nod starts

// The table tools in the order they come up.
enum Tool { kHatPanel = 0, kGlassesPanel = 1, kBalloonsPanel = 2, kCakePanel = 3, kTissueBox = 4 };
inline constexpr int kTools = 5;
inline constexpr std::array<Vec2, kTools> kToolPlaces{{
    {70.0f, 76.0f}, {188.1f, 97.9f}, {322.2f, 74.0f}, {450.2f, 74.0f}, {577.5f, 77.6f}}};
inline constexpr float kToolsRiseFrom = 200.f;  // below their places

// --- wish bubble ------------------------------------------------------------------
inline constexpr Vec2 kWishBubble{365.4f, 620.3f};
inline constexpr Vec2 kCakeWish{73.8f, 93.8f};  // in the bubble
inline constexpr Vec2 kTissueWish{83.8f, 93.8f};
inline constexpr float kWishIconScale = 0.77f;
inline constexpr int kWishTimerTag = 1;  // the layer's action that brings the next cake wish

// --- photo ------------------------------------------------------------------------
inline constexpr Vec2 kCameraButton{576.f, 798.f};
inline constexpr float kCameraScale = 0.7f;
inline constexpr Vec2 kTitleText{480.f, 76.0f};
inline constexpr float kTitleScale = 0.4f;
inline constexpr Vec2 kFlash{320.f, 480.f};

// --- cake --------------------------------------------------------------------------
inline constexpr Vec2 kServedTray{312.2f, 338.9f};
inline constexpr Vec2 kTapToEat{222.0f, 474.5f};
inline constexpr Vec2 kMouthSmear{156.9f, 54.3f};  // in the head
inline constexpr float kMouthSmearScale = 0.8f;

inline constexpr int kCakeKinds = 4;  // bases, creams and candles each
enum CakeCategory { kBases = 1, kCreams = 2, kCandles = 3, kClearCake = 4 };
inline constexpr Vec2 kCakeBoard{321.0f, 455.5f};
// In the board.
inline constexpr Vec2 kCakeOk{564.7f, 683.8f};
inline constexpr std::array<float, kCakeKinds> kCakeButtonX{103.8f, 231.4f, 351.2f, 475.0f};
inline constexpr float kCakeButtonY = 630.5f;
inline constexpr std::array<float, kCakeKinds> kCakeIconX{107.2f, 231.4f, 355.3f, 480.0f};
inline constexpr float kCakeIconY = 530.5f;
inline constexpr float kCandleIconY = 535.5f;
inline constexpr float kCandleIconScaleX = 1.5f, kCandleIconScaleY = 0.75f;
inline constexpr Vec2 kCakeOnBoard{292.f, 205.5f};  // where the cake stands, in the board's space
inline constexpr Vec2 kEatingArea{310.8f, 390.6f};
inline constexpr float kEatingAreaScale = 1.1f;
inline constexpr Vec2 kBiteCanvas{320.f, 480.f};
inline constexpr Vec2 kDraggedCandleStart{320.f, 480.f};
// On the cake: the cream by base, the candle drop area by base, the flame on a candle.
inline constexpr std::array<Vec2, kCakeKinds> kCreamOnBase{{
    {176.3f, 141.5f}, {176.3f, 141.5f}, {176.3f, 151.5f}, {186.3f, 141.5f}}};
struct DropArea {
    Vec2 at;
    Size size;
};
inline constexpr std::array<DropArea, kCakeKinds> kDropAreas{{
    {{175.7f, 249.5f}, {365.f, 180.f}},
    {{175.7f, 229.5f}, {260.f, 180.f}},
    {{175.7f, 249.5f}, {300.f, 150.f}},
    {{175.7f, 235.5f}, {300.f, 180.f}},
}};
inline constexpr float kFlameY = 75.f;
inline constexpr float kFlameFlicker = 0.9f;
inline constexpr double kFlickerSeconds = 0.1;
// Planted candles beyond this many take the oldest off the cake, so a cake
// decorated on and on keeps its nodes (and its drawing cost) bounded.
inline constexpr size_t kMaxCandles = 30;
inline constexpr Vec2 kServedCake{312.8f, 371.3f};
inline constexpr float kServedCakeScale = 0.5f;

inline constexpr const char* kBase = "FirstBirthday/cakeminigame/base/%d.png";
inline constexpr const char* kCandle = "FirstBirthday/cakeminigame/candle/candle_%d.png";
inline constexpr const char* kCream = "FirstBirthday/cakeminigame/cream/%d/%d.png";

// The smear around the mouth, by cream.
inline constexpr std::array<Color3B, kCakeKinds> kSmearColours{{
    {255, 165, 0}, {139, 69, 19}, {255, 255, 0}, {255, 105, 180}}};
inline constexpr uint8_t kSmearPerBite = 50;
inline constexpr uint8_t kSmearFull = 250;  // five bites from a clean mouth
inline constexpr uint8_t kWipePerMove = 5;

// --- choosers (balloons, glasses, hats) ---------------------------------------------
enum ChooserKind { kBalloonChooser = 0, kGlassesChooser = 1, kHatChooser = 2 };
inline constexpr int kChoosers = 3;
inline constexpr int kChoices = 5;  // each chooser shows items 5..1, top to bottom
inline constexpr Vec2 kChooser{569.3f, 521.0f};
inline constexpr Vec2 kChooserStripDesign{495.0f, 312.1f};  // the strip's corner, with the chooser at full size
inline constexpr Size kChooserStripView{200.f, 450.f};
inline constexpr Vec2 kChooserHitArea{570.0f, 535.8f};
inline constexpr Size kChooserHitAreaSize{150.f, 450.f};
inline constexpr Vec2 kChooserOk{7.f, 599.f};  // in the chooser
inline constexpr Vec2 kChooserTopArrow{79.4f, 591.2f};
inline constexpr Vec2 kChooserBottomArrowDesign{567.6f, 270.4f};
inline constexpr float kArrowStep = 150.f;
inline constexpr float kStripLowest = -500.f;  // an arrow scrolls the container between this and 0
inline constexpr float kIconsFirstY = 50.f;
inline constexpr float kIconsSpread = 1.1f;
inline constexpr double kChooserSeconds = 0.25;
inline constexpr double kArrowSeconds = 0.5;

// How a chooser stacks its icons: icon i sits at (x, 1.1 * y); y starts at 50
// and grows after each icon by `heightFactor` times its height plus `gap`.
struct ChooserLayout {
    const char* icon;
    float x;
    float iconScale;
    float heightFactor;
    float gap;
    Size content;
    float containerY;
};
inline constexpr std::array<ChooserLayout, kChoosers> kChooserLayouts{{
    {"FirstBirthday/baloons/baloons_icons/boloon_icon_%d.png", 20.f, 1.f, 1.f, 50.f, {200.f, 770.f}, -330.f},
    {"FirstBirthday/birthday glasses/birthday glasses_%d.png", 0.f, 0.5f, 0.65f, 0.f, {200.f, 770.f}, -230.f},
    {"FirstBirthday/birthdayhats/hats_icons/icon_hat_%d.png", 20.f, 1.f, 1.5f, 20.f, {200.f, 880.f}, -400.f},
}};

// --- balloons ------------------------------------------------------------------------
inline constexpr const char* kBalloon = "FirstBirthday/baloons/balloon_0%d.png";
inline constexpr float kBalloonBlownFrom = 0.4f;
inline constexpr double kBlowSeconds = 0.5;
inline constexpr uint8_t kHeldBalloon = 254;  // the opacity that marks a balloon under the finger
inline constexpr Vec2 kBalloonHandOffset{-25.f, 75.f};
inline constexpr float kPopTravel = 10.f;  // less on either axis and the balloon pops
inline constexpr float kBob = 20.f;
inline constexpr double kBobSeconds = 1.0;
// Balloons beyond this many let the oldest one float away out of the top of
// the screen, so blowing on and on keeps the party's nodes bounded.
inline constexpr size_t kMaxBalloons = 15;
inline constexpr double kFlyAwaySeconds = 3.0;
inline constexpr Vec2 kBlowParticles{320.f, 480.f};
inline constexpr float kBlowParticlesScale = 1.25f;
// The burst of a popped balloon, by balloon number.
inline constexpr std::array<Color3B, kChoices> kBalloonColours{{
    {255, 255, 0}, {255, 0, 0}, {0, 255, 0}, {255, 127, 0}, {255, 20, 147}}};

// --- glasses and hats ------------------------------------------------------------------
inline constexpr const char* kGlasses = "FirstBirthday/birthday glasses/birthday glasses_%d.png";
inline constexpr int kPanelGlasses = 4;  // the pair the glasses panel turns into
inline constexpr float kPanelGlassesScale = 0.6f;
inline constexpr const char* kHat = "FirstBirthday/birthdayhats/birthday hat_%d.png";
inline constexpr int kPanelHatPicture = 1;  // the hat the hat panel turns into
inline constexpr Vec2 kHatPanelUsed{79.9f, 97.9f};  // where the hat panel rests after its first use
inline constexpr int kSmallHat = 5;  // the one hat worn at its own size
inline constexpr float kHatScale = 1.35f;
inline constexpr Vec2 kGlassesDropHint{324.6f, 616.1f};
inline constexpr Vec2 kHatDropHint{324.6f, 726.1f};
inline constexpr Vec2 kDragOffset{-75.f, 75.f};
inline constexpr double kPutOnSeconds = 0.5;
inline constexpr double kReactAfterPutOn = 0.25;
inline constexpr int kFirstGlasses = 1;  // made hidden at build
inline constexpr int kFirstHat = 2;

// --- tissue ----------------------------------------------------------------------------
inline constexpr Vec2 kTissueHome{577.5f, 77.6f};
inline constexpr Vec2 kTissueHandOffset{-25.f, 75.f};
inline constexpr Vec2 kTissueWipedAt{332.7f, 547.0f};
inline constexpr float kTissueWiggle = 20.f;
inline constexpr float kTissueFlyOff = 400.f;

// --- party particles -------------------------------------------------------------------
inline constexpr Vec2 kPartyParticles{320.f, 430.f};

// --- what differs from baby to baby (1 William, 2 Jimmy, 3 Lola, 4 Sophia) ---------------
struct BabyParty {
    const char* loadEvent;
    std::array<Vec2, kChoices> glasses;  // glasses 1..5 on the head, index n - 1
    std::array<Vec2, kChoices> hats;     // hats 1..5 on the head
};

inline constexpr std::array<BabyParty, kBabies> kBabyParty{{
    {"BabyWilliam_BirthDay_Load",
     {{{157.6f, 136.6f}, {161.8f, 139.1f}, {157.0f, 136.7f}, {155.6f, 131.5f}, {157.7f, 129.9f}}},
     {{{202.6f, 291.0f}, {192.7f, 289.3f}, {174.7f, 302.7f}, {199.7f, 291.0f}, {115.8f, 227.2f}}}},
    {"BabyJimmy_BirthDay_Load",
     {{{157.8f, 133.4f}, {160.9f, 139.3f}, {156.8f, 130.8f}, {155.8f, 134.7f}, {157.9f, 133.3f}}},
     {{{202.6f, 275.8f}, {189.7f, 267.5f}, {172.6f, 281.6f}, {185.7f, 271.5f}, {117.9f, 195.2f}}}},
    {"BabyLola_BirthDay_Load",
     {{{158.6f, 139.0f}, {160.9f, 141.0f}, {158.7f, 139.0f}, {156.9f, 133.4f}, {156.7f, 130.9f}}},
     {{{209.6f, 280.0f}, {186.6f, 273.3f}, {170.6f, 272.3f}, {191.7f, 264.6f}, {115.8f, 215.5f}}}},
    {"BabySophia_BirthDay_Load",
     {{{156.8f, 139.3f}, {161.9f, 140.1f}, {156.8f, 141.0f}, {156.9f, 136.7f}, {158.8f, 135.8f}}},
     {{{214.6f, 280.0f}, {190.6f, 276.8f}, {179.9f, 295.1f}, {193.7f, 279.0f}, {115.8f, 207.2f}}}},
}};

// A baby number outside 1..4 falls back to the first baby rather than reading past the table.
constexpr int validBaby(int baby) { return baby >= 1 && baby <= kBabies ? baby : 1; }
constexpr const BabyParty& babyParty(int baby) { return kBabyParty[static_cast<size_t>(validBaby(baby) - 1)]; }
// Item n (1..5) of a per-item table; numbers outside fall back to the first.
constexpr Vec2 itemAt(const std::array<Vec2, kChoices>& table, int n) {
    return table[static_cast<size_t>(n >= 1 && n <= kChoices ? n - 1 : 0)];
}

// --- eye-follow, head motion ------------------------------------------------------------
inline constexpr float kEyeGainX = 15.f, kEyeGainY = 10.f;
inline constexpr double kEyeReturnSeconds = 0.25;
inline constexpr float kTilt = 10.f;
inline constexpr float kNod = 5.f;

// --- sounds -----------------------------------------------------------------------------
inline constexpr const char* kComeInSound = "sounds/tool_comes in-1.mp3";
inline constexpr const char* kPutOnSound = "sounds/birthday_put on.mp3";
inline constexpr const char* kChimeSound = "sounds/NailParticles.mp3";
inline constexpr const char* kCandleSound = "sounds/birthday_candle pick up.mp3";
inline constexpr const char* kBiteSound = "sounds/birthday_cake bite.wav";
inline constexpr const char* kBlowSound = "sounds/birthday_balloon_blow1.mp3";
inline constexpr const char* kPopSound = "sounds/birthday_balloons_pop1.mp3";
inline constexpr const char* kTaskSound = "sounds/task complete task.mp3";
inline constexpr const char* kTowelSound = "sounds/towel.mp3";

// --- timings (seconds) --------------------------------------------------------------------
inline constexpr double kFirstWishAfter = 80.0;
inline constexpr double kWishSeconds = 0.7;
inline constexpr double kWishCloseSeconds = 0.25;
inline constexpr double kTableSeconds = 0.2;
inline constexpr double kToolStep = 0.5;
inline constexpr double kToolOffset = 0.3;
inline constexpr double kToolRiseSeconds = 0.2;
inline constexpr double kBiteFaceSeconds = 0.4;
inline constexpr double kTapToEatFade = 1.0;
inline constexpr double kDropHintSmall = 0.5, kDropHintLarge = 0.7;  // the pulse's durations and scales

}  // namespace birthday
