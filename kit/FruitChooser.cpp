/*
 * Shows a pop-up with three fruit icons and turns a touch on one of them into a Fruit. Touches are
 * gated by open_ rather than by the panel's scale: open sets it as the growing starts, and pick
 * and closeTapped clear it as the shrinking starts. build has to come first, because open does
 * nothing without a panel.
 */
#include "kit/FruitChooser.h"

#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"

namespace kit {

namespace {
using engine::Vec2;

constexpr Vec2 kChooser{326.0f, 455.5f};
constexpr Vec2 kCloseInChooser{559.5f, 665.1f};
struct Icon {
    const char* picture;
    Vec2 at;
};
constexpr std::array<Icon, 3> kIcons{{
    {"momycare/fruitsminigame/apple_icon.png", {158.8f, 435.3f}},
    {"momycare/fruitsminigame/banana_icon.png", {413.7f, 436.2f}},
    {"momycare/fruitsminigame/orange_icon.png", {287.2f, 193.0f}},
}};
}  // namespace

void FruitChooser::build(engine::Node* layer, int z) {
    panel_ = put(layer, kFruitBoardPicture, kChooser, z).scale(0).opacity(255);
    close_ = put(panel_, "CareScene/close.png", kCloseInChooser, 0);
    for (size_t i = 0; i < kIcons.size(); ++i) {
        // The tag is the index plus one, which pick casts back to a Fruit: banana at index 1 gets
        // tag 2. The order of kIcons must therefore follow the enum.
        icons_[i] = put(panel_, kIcons[i].picture, kIcons[i].at, 1).tag(static_cast<int>(i) + 1);
    }
}

void FruitChooser::open() {
    if (!panel_) return;
    panel_->runAction(scaleTo(kSeconds, 1.f));
    open_ = true;
}

std::optional<Fruit> FruitChooser::pick(Vec2 p) {
    if (!open_) return std::nullopt;
    for (engine::Sprite* icon : icons_) {
        if (!hits(icon, p)) continue;
        open_ = false;
        sound::play(sound::kToolPickUp);
        panel_->runAction(scaleTo(kSeconds, 0.f));
        return static_cast<Fruit>(icon->tag());
    }
    return std::nullopt;
}

bool FruitChooser::closeTapped(Vec2 p) {
    if (!open_ || !hits(close_, p)) return false;
    open_ = false;
    sound::play(sound::kButton);
    panel_->runAction(scaleTo(kSeconds, 0.f));
    return true;
}

}  // namespace kit
