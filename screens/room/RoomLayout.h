// Where everything of the room-decoration screen stands: the five categories
// (their pictures, places and z-orders), the category buttons, the choices in
// the bar, the baby's rest positions and the timings. Design-space points
// unless a name says otherwise.
#pragma once

#include <array>

#include "engine/core/Geometry.h"

namespace room {

using engine::Size;
using engine::Vec2;

inline constexpr int kBabies = 4;
inline constexpr int kCategories = 5;
inline constexpr int kChoices = 5;

// Category numbers, which are also the category buttons' tags.
enum Category : int { Lamps = 1, Floors = 2, Cradles = 3, Curtains = 4, Walls = 5 };

struct CategoryInfo {
    const char* name;
    const char* piece;   // the piece in the room, by choice number
    const char* choice;  // its picture in the choice bar
    Vec2 place;
    int z;
    std::array<Vec2, kChoices> choices;  // in the choice bar's space
};

namespace detail {
// Lamps sit a little differently in the bar from the other four categories.
inline constexpr std::array<Vec2, kChoices> kLampChoices{{{93.0f, 91.7f}, {202.0f, 91.7f}, {309.9f, 91.7f},
                                                           {416.9f, 91.7f}, {518.0f, 91.7f}}};
inline constexpr std::array<Vec2, kChoices> kRowChoices{{{80, 90}, {190, 90}, {300, 90}, {410, 90}, {520, 90}}};
}  // namespace detail

// Index: category number - 1.
inline constexpr std::array<CategoryInfo, kCategories> kCategoryInfo{{
    {"lamps", "roomdecoration/lamps/%d.png", "roomdecoration/lamps/grid/%d.png", {74.3f, 425.1f}, 3, detail::kLampChoices},
    {"floors", "roomdecoration/floors/%d.png", "roomdecoration/floors/grid/%d.png", {318.4f, 173.8f}, 0, detail::kRowChoices},
    {"cradles", "roomdecoration/cradle/%d.png", "roomdecoration/cradle/grid/%d.png", {318, 428}, 1, detail::kRowChoices},
    {"curtains", "roomdecoration/curtains/%d.png", "roomdecoration/curtains/grid/%d.png", {327.6f, 735.7f}, 0, detail::kRowChoices},
    {"walls", "roomdecoration/walls/%d.jpg", "roomdecoration/walls/grid/%d.png", {319.5f, 601.4f}, -1, detail::kRowChoices},
}};

constexpr bool validCategory(int c) { return c >= 1 && c <= kCategories; }
constexpr const CategoryInfo& categoryInfo(int c) { return kCategoryInfo[static_cast<size_t>(c - 1)]; }

// The cradle's front: drawn over the baby, anchored at its bottom edge and
// squashed to 0.85 of its height. Installed fronts stand 5 points right of and
// above where a flying front lands.
inline constexpr const char* kCradleFront = "roomdecoration/cradle/front%d.png";
inline constexpr int kCradleFrontZ = 3;
inline constexpr float kCradleFrontScaleY = 0.85f;
inline constexpr Vec2 kCradleFrontLanding{318, 428};     // y less half the front's height
inline constexpr Vec2 kCradleFrontInstalled{323, 433};   // y less half the front's height

// The lamp's hit box, a child of the installed lamp (lamp space).
inline constexpr Size kLampHitBoxSize{150, 150};
inline constexpr Vec2 kLampHitBox{93.7f, 467.9f};
inline constexpr int kLampHitBoxZ = 10;

// --- the baby ---------------------------------------------------------------
inline constexpr Vec2 kBodyBuilt{313.8f, 314.9f};
inline constexpr Vec2 kBodyRest{303.6f, 461.7f};  // in the cradle
inline constexpr float kBodyScale = 0.5f;
inline constexpr int kBodyZ = 2;
inline constexpr Vec2 kHeadRest{159.2f, 202.6f};  // body space

// --- furniture --------------------------------------------------------------
inline constexpr Vec2 kChoiceBarBuilt{319.9f, -85.1f};  // below the screen
inline constexpr float kChoiceBarRise = 170.3f;
inline constexpr int kUiZ = 4;  // choice bar, category buttons, home button
inline constexpr std::array<Vec2, kCategories> kCategoryButtons{
    {{585.0f, 730.1f}, {583.9f, 612.3f}, {585.0f, 493.4f}, {585.1f, 375.2f}, {584.3f, 258.5f}}};
inline constexpr const char* kCategoryButton = "roomdecoration/buttons/normal/%d.png";
inline constexpr const char* kCategoryHighlight = "roomdecoration/buttons/selected/%d.png";
inline constexpr int kHighlightTag = 1;
inline constexpr const char* kChoiceBar = "roomdecoration/buttons/grid.png";
inline constexpr const char* kNightOverlay = "dressupscene/blackbg.png";
inline constexpr Vec2 kNightOverlayAt{320, 480};
inline constexpr int kNightZ = 3;      // while the light is off
inline constexpr int kDayNightZ = 5;   // where the hidden overlay goes when the light comes on
inline constexpr const char* kChooseSound = "sounds/magic_wand_for pimples.mp3";

// --- timings (seconds) and sizes --------------------------------------------
inline constexpr double kChoiceBarDelay = 1.5;
inline constexpr double kChoiceBarSlide = 0.2;
inline constexpr double kPopInStep = 0.3;
inline constexpr double kFlightSeconds = 0.7;
inline constexpr float kFlightStartScale = 0.1f;
inline constexpr float kPressedScale = 1.1f;
inline constexpr double kReturnEyesSeconds = 1.0;

// What differs from baby to baby (1 William, 2 Jimmy, 3 Lola, 4 Sophia)
// beyond the rig's own pictures and face positions.
inline constexpr std::array<const char*, kBabies> kLoadEvents{
    "BabyWilliam_RoomDeco_Load", "BabyJimmy_RoomDeco_Load", "BabyLola_RoomDeco_Load", "BabySophia_RoomDeco_Load"};

// A baby number outside 1..4 falls back to the first baby rather than reading past the table.
constexpr int validBaby(int baby) { return baby >= 1 && baby <= kBabies ? baby : 1; }

}  // namespace room
