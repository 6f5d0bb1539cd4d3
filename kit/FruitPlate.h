// The plate of a cut fruit: four bite-size pieces the player drags one by one
// to the eater's mouth. A picked piece grows while carried; one dropped
// anywhere else goes back to the first free slot, since eaten pieces leave the
// list. Built hidden; the last cut shows it.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"

namespace kit {

// Where the plate and its pieces stand on the host screen.
struct PlateLayout {
    engine::Vec2 position;
    int z = 0;
    std::array<engine::Vec2, 4> slots;  // design space; slots 3 and 4 are laid flipped
    bool flipRightSlotsOnDrop = false;  // a dropped piece on slot 3 or 4 is flipped again
    float dropLowering = 0;             // plate points a dropped piece sits below its slot
};

class FruitPlate {
public:
    static constexpr const char* kPicture = "momycare/appleminigame/plate_apple.png";
    static constexpr float kPlateScale = 0.455f;
    static constexpr float kPieceScale = 1.22f;
    static constexpr float kCarriedScale = 2.2f;
    static constexpr float kHandOffset = 75.f;
    static constexpr double kSwallowSeconds = 0.25;

    // Adds the hidden plate to `layer` with four pieces of `piecePicture`.
    void build(engine::Node* layer, std::string_view piecePicture, const PlateLayout& layout);
    // Takes the plate and every piece off the screen.
    void remove();

    // Touch began: the first piece hit (plate shown) is taken into the hand.
    bool pick(engine::Vec2 designPoint);
    // Touch moved: carried pieces follow the finger. The first one whose centre
    // reaches `mouth`'s bounding box leaves the list, shrinks away there and
    // is returned; null when none was eaten.
    engine::Sprite* drag(engine::Vec2 designPoint, const engine::Node* mouth);
    // Touch ended: carried pieces go back to the slots of their place in the list.
    void drop();

    void show() const;
    bool isShown() const { return plate_ && plate_->isVisible(); }
    bool isEmpty() const { return pieces_.empty(); }
    engine::Sprite* plate() const { return plate_; }
    const engine::RefVector<engine::Sprite>& pieces() const { return pieces_; }
    // Where the piece on `slot` (0..3) stands in the plate's space.
    engine::Vec2 slotInPlate(size_t slot) const;

private:
    engine::Sprite* plate_ = nullptr;  // owned by the node tree
    engine::RefVector<engine::Sprite> pieces_;
    PlateLayout layout_;
};

}  // namespace kit
