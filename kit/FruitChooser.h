// The fruit chooser both fruit screens open from their fruit panel: a pop-up
// with an apple, a banana and an orange to pick and a close button. Picking a
// fruit closes the chooser and leaves the dark overlay up for the fruit's
// board; the host screen shows and hides that overlay itself.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Sprite.h"
#include "kit/FruitGames.h"

namespace kit {

class FruitChooser {
public:
    static constexpr double kSeconds = 0.2;

    // Adds the closed chooser (scale 0) with its close button and icons to `layer` at `z`.
    void build(engine::Node* layer, int z);

    // Scales the chooser up.
    void open();
    // Touch began: the first fruit icon hit plays the pick-up sound, closes the
    // chooser and is answered; the host then opens that fruit's board.
    // Both answer only while the chooser is open: one on its way out must not
    // open a second board over the first, nor take away the board's overlay.
    std::optional<Fruit> pick(engine::Vec2 designPoint);
    // Touch began: the close button plays the button sound and closes the chooser.
    bool closeTapped(engine::Vec2 designPoint);
    // Opened and neither picked from nor closed since.
    bool isOpen() const { return open_; }

    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* closeButton() const { return close_; }
    // Apple, banana, orange; each icon's tag is its fruit's number.
    const std::array<engine::Sprite*, 3>& icons() const { return icons_; }

private:
    engine::Sprite* panel_ = nullptr;  // owned by the node tree
    engine::Sprite* close_ = nullptr;
    std::array<engine::Sprite*, 3> icons_{};
    bool open_ = false;
};

}  // namespace kit
