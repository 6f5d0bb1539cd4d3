// Where everything of the dress-up screen stands and what differs per baby:
// the wardrobe (category buttons, item strips, where each item goes on the
// baby), the toys, the paint tools and their colours, the sticker strip, and
// the sounds and timings the screen's files share. Design-space points unless
// a name says otherwise.
#pragma once

#include <array>

#include "engine/core/Geometry.h"

namespace dressup {

using engine::Color3B;
using engine::Size;
using engine::Vec2;

inline constexpr int kBabies = 4;
inline constexpr int kCategories = 4;  // 1 shirts, 2 pants, 3 hats, 4 shoes
inline constexpr int kItemsPerStrip = 7;  // index 0 takes the category off
inline constexpr int kClothes = 6;        // items 1..6

enum Category { kShirts = 1, kPants = 2, kHats = 3, kShoes = 4 };

// --- the room and the baby -------------------------------------------------
inline constexpr Vec2 kBackground{320.f, 480.f};
inline constexpr Vec2 kBody{318.0f, 377.0f};
inline constexpr Vec2 kCrocodileTail{39.9f, 64.0f};  // in the body
inline constexpr Vec2 kMagicianWand{10.2f, 236.5f};  // in the body

// --- wardrobe ----------------------------------------------------------------
inline constexpr std::array<Vec2, kCategories> kCategoryButtons{{
    {583.1f, 640.5f}, {583.9f, 514.6f}, {585.2f, 388.8f}, {585.1f, 263.6f}}};
inline constexpr int kSelectedMarkTag = 1;
inline constexpr int kStripTag = 1;  // each grid holds its item strip under this tag

inline constexpr Vec2 kGrid{320.f, 65.0f};
inline constexpr Vec2 kGridBelow{320.f, -165.0f};  // where grid 1 waits before it rises
inline constexpr Size kStripView{640.f, 110.f};
inline constexpr Size kStripContent{870.f, 110.f};
inline constexpr Vec2 kStripSlideFrom{100.f, 0.f};

// Item i of each strip, in the strip's container; index [category - 1][i].
inline constexpr std::array<std::array<Vec2, kItemsPerStrip>, kCategories> kStripItems{{
    {{{28.1f, 24.6f}, {126.2f, 26.2f}, {221.7f, 16.5f}, {347.3f, 21.8f}, {483.1f, 21.0f}, {602.8f, 20.2f}, {717.0f, 21.0f}}},
    {{{28.1f, 24.6f}, {138.1f, 14.5f}, {253.7f, 14.5f}, {371.2f, 14.5f}, {486.9f, 14.5f}, {604.8f, 14.5f}, {719.0f, 14.5f}}},
    {{{28.1f, 23.0f}, {118.1f, 17.7f}, {249.6f, 18.1f}, {385.2f, 14.9f}, {487.1f, 16.1f}, {600.8f, 14.9f}, {731.0f, 18.1f}}},
    {{{28.3f, 24.6f}, {130.0f, 16.5f}, {237.7f, 12.9f}, {353.4f, 12.9f}, {471.3f, 12.9f}, {592.9f, 14.5f}, {712.0f, 14.5f}}},
}};
inline constexpr std::array<const char*, kCategories> kStripIcons{
    "dressupscene/dressupitems/shirts/grid/%d.png", "dressupscene/dressupitems/pants/grid/%d.png",
    "dressupscene/dressupitems/hats/grid/%d.png", "dressupscene/dressupitems/shoes/grid/%d.png"};

// What each category starts with on the baby: an invisible (scale 0) first item.
inline constexpr Vec2 kHatPlaceholder{117.9f, 236.6f};    // in the head
inline constexpr Vec2 kPantsPlaceholder{175.0f, 68.8f};   // in the body
inline constexpr Vec2 kShirtPlaceholder{177.6f, 140.6f};  // in the body
inline constexpr Vec2 kShoesPlaceholder{173.7f, 39.6f};   // in the body

inline constexpr const char* kShirt = "dressupscene/dressupitems/shirts/%d.png";
inline constexpr const char* kPant = "dressupscene/dressupitems/pants/%d.png";
inline constexpr const char* kHat = "dressupscene/dressupitems/hats/%d.png";
inline constexpr const char* kShoe = "dressupscene/dressupitems/shoes/%d.png";

inline constexpr int kShirtWithWand = 4;
inline constexpr int kPantsWithTail = 3;
inline constexpr int kPirateHat = 6;  // each baby has its own
inline constexpr int kShirtBehind = 2;  // drawn at z 0, under the arms
inline constexpr int kShirtZ = 2, kShirtBehindZ = 0, kPantsZ = 1, kHatZ = 1, kShoesZ = 3;

// Items 1..6 on the body, the same for every baby; index i - 1.
inline constexpr std::array<Vec2, kClothes> kShirtsAt{{
    {174.0f, 153.4f}, {175.6f, 140.6f}, {177.6f, 164.1f}, {178.0f, 148.5f}, {177.6f, 140.6f}, {173.6f, 149.1f}}};
inline constexpr std::array<Vec2, kClothes> kPantsAt{{
    {175.6f, 63.2f}, {175.0f, 65.5f}, {175.0f, 65.5f}, {175.6f, 64.8f}, {175.0f, 68.8f}, {175.0f, 68.8f}}};
inline constexpr std::array<Vec2, kClothes> kShoesAt{{
    {171.6f, 39.3f}, {173.7f, 39.6f}, {173.7f, 39.6f}, {171.6f, 37.7f}, {173.7f, 39.6f}, {173.7f, 39.6f}}};

// --- toys ----------------------------------------------------------------------
inline constexpr Vec2 kLetterBlock{78.1f, 405.1f};
inline constexpr Vec2 kLetterBlockUp{78.1f, 465.1f};
inline constexpr float kLetterBlockHitScale = 1.5f;
inline constexpr Vec2 kFootballShadow{119.7f, 161.7f};
inline constexpr Vec2 kFootball{119.7f, 216.0f};

inline constexpr Vec2 kParticles{320.f, 480.f};
inline constexpr Vec2 kNextButton{575.9f, 799.6f};

// --- what differs from baby to baby (1 William, 2 Jimmy, 3 Lola, 4 Sophia) ------
struct BabyDressup {
    const char* loadEvent;
    const char* cameraEvent;
    const char* paintEvent;
    const char* pirateHat;
    std::array<Vec2, kClothes> hats;  // hats 1..6 in the head, index i - 1
    std::array<float, kClothes> hatScales;
};

inline constexpr std::array<BabyDressup, kBabies> kBabyDressup{{
    {"BabyWilliam_Dressup_Load", "BabyWilliam_Dressup_Camera_Btn", "BabyWilliam_Dressup_Paint_Btn",
     "dressupscene/dressupitems/hats/dress up_pirate_hat_William.png",
     {{{117.9f, 251.6f}, {153.8f, 221.2f}, {159.9f, 153.6f}, {161.6f, 290.5f}, {117.9f, 236.6f}, {163.7f, 219.6f}}},
     {1, 1, 1, 1, 1, 1}},
    {"BabyJimmy_Dressup_Load", "BabyJimmy_Dressup_Camera_Btn", "BabyJimmy_Dressup_Paint_Btn",
     "dressupscene/dressupitems/hats/dress up_pirate_hat_jimmy.png",
     {{{119.9f, 207.8f}, {152.0f, 204.2f}, {159.9f, 153.6f}, {155.6f, 253.7f}, {115.9f, 207.8f}, {163.7f, 206.6f}}},
     {1, 0.8f, 1, 0.9f, 1, 1}},
    {"BabyLola_Dressup_Load", "BabyLola_Dressup_Camera_Btn", "BabyLola_Dressup_Paint_Btn",
     "dressupscene/dressupitems/hats/dress up_pirate_hat_Lola.png",
     {{{119.9f, 231.3f}, {153.8f, 216.0f}, {159.9f, 153.6f}, {153.7f, 265.4f}, {115.9f, 221.2f}, {165.7f, 216.4f}}},
     {1, 1, 1, 1, 1, 1}},
    {"BabySophia_Dressup_Load", "BabySophia_Dressup_Camera_Btn", "BabySophia_Dressup_Paint_Btn",
     "dressupscene/dressupitems/hats/dress up_pirate_hat_Sophia.png",
     {{{128.0f, 226.1f}, {157.6f, 200.6f}, {159.9f, 153.6f}, {157.6f, 263.8f}, {114.1f, 211.1f}, {163.9f, 204.6f}}},
     {1, 0.875f, 1, 1, 1, 1}},
}};

// A baby number outside 1..4 falls back to the first baby rather than reading past the table.
constexpr int validBaby(int baby) { return baby >= 1 && baby <= kBabies ? baby : 1; }
constexpr const BabyDressup& babyDressup(int baby) { return kBabyDressup[validBaby(baby) - 1]; }

// --- photo and paint buttons ------------------------------------------------
inline constexpr Vec2 kCameraButton{400.8f, 84.1f};
inline constexpr Vec2 kPaintButton{238.0f, 84.9f};
inline constexpr Vec2 kTitleText{480.f, 76.0f};
inline constexpr float kTitleScale = 0.4f;
inline constexpr Vec2 kFlash{320.f, 480.f};
inline constexpr float kRaysTurn = 359.f;
inline constexpr float kButtonsOutOfSight = 30.f;  // below the screen's edge

// --- canvas and brush ---------------------------------------------------------
inline constexpr Vec2 kCanvas{320.f, 480.f};
inline constexpr Color3B kBrushStart{255, 0, 0};
inline constexpr uint8_t kBrushOpacity = 135;
inline constexpr Color3B kEraserColour{255, 255, 255};

// --- tool panel (children in the panel's space) --------------------------------
inline constexpr Vec2 kPanelRest{320.f, 76.5f};
inline constexpr Vec2 kPanelRaised{320.f, 184.5f};
inline constexpr Vec2 kPanelParked{320.f, -182.5f};     // at build
inline constexpr Vec2 kPanelPutAway{320.f, -282.5f};    // after the back button
inline constexpr int kPencils = 8;                      // 1 is the rainbow pencil
inline constexpr std::array<float, kPencils> kPencilX{127.5f, 191.6f, 255.4f, 318.2f, 382.2f, 447.1f, 512.0f, 574.8f};
inline constexpr float kPencilDown = 32.0f;
inline constexpr float kPencilUp = 62.0f;
inline constexpr Vec2 kEraserDown{60.9f, 18.0f};
inline constexpr Vec2 kEraserUp{60.9f, 37.0f};
inline constexpr Vec2 kArrowButton{61.8f, 132.7f};
// The arrow button's tag: what its next tap does.
inline constexpr int kArrowRaises = 1;
inline constexpr int kArrowLowers = 2;
inline constexpr float kPanelBottomY = -47.0f;
inline constexpr float kShadeStripDownY = -247.0f;
inline constexpr float kShadeStripUpY = 247.0f;
inline constexpr int kShades = 5;
inline constexpr std::array<float, kShades> kShadeX{55, 165, 275, 385, 495};
inline constexpr float kShadeY = 61.0f;
inline constexpr int kPanelIcons = 4;
inline constexpr std::array<int, kPanelIcons> kPanelIconTags{1, 2, 4, 5};
inline constexpr std::array<const char*, kPanelIcons> kPanelIconPictures{
    "PaintingScene/hud/panel_painting icon.png", "PaintingScene/hud/panel_sticker icon.png",
    "PaintingScene/hud/panel_camera icon.png", "PaintingScene/hud/panel_trash icon.png"};
inline constexpr std::array<float, kPanelIcons> kPanelIconX{73.6f, 229.5f, 408.0f, 563.9f};
inline constexpr float kPanelIconY = -50.8f;
enum PanelIcon { kPaintingIcon = 1, kStickersIcon = 2, kCameraIcon = 4, kTrashIcon = 5 };
inline constexpr Vec2 kStickerStrip{0.f, 1.0f};
inline constexpr Size kStickerStripView{640.f, 96.f};
inline constexpr Size kStickerStripContent{2250.f, 96.f};
inline constexpr int kStickerKinds = 20;
inline constexpr float kStickerIconFirstX = 50.f;
inline constexpr float kStickerIconStep = 110.f;
inline constexpr float kStickerIconY = 10.f;
inline constexpr Vec2 kStripHitArea{320.f, 54.8f};
inline constexpr Vec2 kPencilRowHitArea{320.f, 55.0f};
inline constexpr Size kHitAreaSize{640.f, 100.f};
inline constexpr Vec2 kBackButton{59.1f, 798.0f};

inline constexpr const char* kSticker = "PaintingScene/stickers/sticker_%d.png";
inline constexpr float kStickerStartScale = 0.6f;
inline constexpr uint8_t kStickerInHandOpacity = 135;
// Placed stickers beyond this many take the oldest off the picture, so a
// long session of sticking keeps the picture (and its drawing cost) bounded.
inline constexpr size_t kMaxStickers = 50;

// Shade s of pencil p (2..8), index [p - 2][s - 1]; shade 3 is the pencil's own colour.
inline constexpr int kOwnShade = 3;
inline constexpr std::array<std::array<Color3B, kShades>, kPencils - 1> kShadeColours{{
    {{{160, 73, 43}, {183, 101, 27}, {213, 131, 50}, {247, 196, 114}, {255, 227, 187}}},
    {{{178, 19, 19}, {230, 37, 38}, {255, 63, 63}, {255, 119, 106}, {255, 189, 175}}},
    {{{236, 114, 32}, {255, 154, 29}, {254, 212, 0}, {255, 236, 63}, {255, 245, 135}}},
    {{{0, 106, 20}, {0, 165, 2}, {0, 208, 59}, {127, 255, 108}, {193, 255, 164}}},
    {{{34, 84, 238}, {0, 153, 255}, {0, 201, 255}, {0, 240, 255}, {149, 255, 255}}},
    {{{127, 40, 214}, {199, 43, 238}, {255, 78, 242}, {255, 142, 237}, {255, 199, 255}}},
    {{{0, 0, 0}, {82, 82, 82}, {130, 130, 130}, {210, 210, 210}, {255, 255, 255}}},
}};

// --- sounds -------------------------------------------------------------------
inline constexpr const char* kToolComingSound = "sounds/tool_comes in-1.mp3";
inline constexpr const char* kChooseSound = "sounds/magic_wand_for pimples.mp3";
inline constexpr const char* kNextSound = "sounds/task complete task.mp3";
inline constexpr const char* kCheerSound = "sounds/cheer.mp3";
inline constexpr const char* kPaintToolSound = "sounds/birthday_candle pick up.mp3";
inline constexpr const char* kTrashSound = "sounds/trash.mp3";

// --- timings (seconds) ----------------------------------------------------------
inline constexpr double kButtonPopStep = 0.5;
inline constexpr double kPopSeconds = 0.2;
inline constexpr double kGridRisesAfter = 2.0;
inline constexpr double kGridMoveSeconds = 0.2;
inline constexpr double kItemTapSeconds = 0.1;
inline constexpr double kPutOnSeconds = 0.25;
inline constexpr double kHairOffSeconds = 0.15;
inline constexpr double kWobbleWait = 3.0;
inline constexpr double kWobbleSeconds = 0.5;
inline constexpr float kWobbleAngle = 10.f;
inline constexpr double kReturnEyesSeconds = 1.0;
inline constexpr double kFoldSeconds = 0.2;
inline constexpr double kButtonsLeaveStep = 0.3;
inline constexpr double kPhotoButtonsAfter = 1.5;
inline constexpr double kModeMoveSeconds = 0.3;   // paint mode in and out
inline constexpr double kPencilSeconds = 0.2;
inline constexpr double kEraserSeconds = 0.5;
inline constexpr double kShadeStripSeconds = 0.3;
inline constexpr double kPanelSeconds = 0.25;
inline constexpr double kTrashSeconds = 0.2;
inline constexpr double kStickerInSeconds = 0.25;

}  // namespace dressup
