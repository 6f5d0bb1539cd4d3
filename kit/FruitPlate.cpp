/*
 * Keeps the pieces of a cut fruit on a plate and moves them between their slots, the player's hand
 * and the mouth. A piece's tag carries the state between touches: pick sets it to 1, drag moves
 * the pieces so marked, and drop or swallowing clears it. Slots and touches arrive in design space
 * and are converted to the plate's own space, so the plate must be placed and scaled before its
 * pieces.
 */
#include "kit/FruitPlate.h"

#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"

namespace kit {

namespace {
bool inHand(const engine::Sprite* piece) { return piece->tag() == 1; }
bool onRightSlot(size_t slot) { return slot >= 2; }
}  // namespace

void FruitPlate::build(engine::Node* layer, std::string_view piecePicture, const PlateLayout& layout) {
    layout_ = layout;
    plate_ = put(layer, kPicture, layout.position, layout.z).scale(kPlateScale).hidden();
    pieces_.clear();
    for (size_t slot = 0; slot < layout.slots.size(); ++slot) {
        pieces_.emplace_back(
            put(plate_, piecePicture, slotInPlate(slot), 1).scale(kPieceScale).flipX(onRightSlot(slot)));
    }
}

void FruitPlate::remove() {
    if (plate_) plate_->removeFromParent();
    plate_ = nullptr;
    pieces_.clear();
}

engine::Vec2 FruitPlate::slotInPlate(size_t slot) const {
    return plate_ ? plate_->convertToNodeSpace(layout_.slots[slot]) : layout_.slots[slot];
}

void FruitPlate::show() const {
    if (plate_) plate_->setVisible(true);
}

bool FruitPlate::pick(engine::Vec2 p) {
    if (!isShown()) return false;
    for (const auto& piece : pieces_) {
        if (!hits(piece, p)) continue;
        piece->setTag(1);
        piece->setScale(kCarriedScale);
        sound::play(sound::kToolPickUp);
        return true;
    }
    return false;
}

engine::Sprite* FruitPlate::drag(engine::Vec2 p, const engine::Node* mouth) {
    for (auto it = pieces_.begin(); it != pieces_.end(); ++it) {
        engine::Sprite* piece = it->get();
        if (!inHand(piece)) continue;
        // The offset is applied before the conversion, in design units: a finger at (300, 400)
        // sends the piece to design point (225, 475).
        piece->setPosition(plate_->convertToNodeSpace({p.x - kHandOffset, p.y + kHandOffset}));
        if (!mouth || !mouth->parent()) continue;
        const engine::Vec2 world = plate_->convertToWorldSpace(piece->position());
        const engine::Node* face = mouth->parent();
        if (!mouth->boundingBox().containsPoint(face->convertToNodeSpace(world))) continue;

        // This reference keeps the sprite alive through the erase, which also invalidates `it`;
        // returning below ends the loop, so one call swallows at most one piece.
        engine::RefPtr<engine::Sprite> eaten = *it;
        pieces_.erase(it);
        piece->setPosition(plate_->convertToNodeSpace(face->convertToWorldSpace(mouth->position())));
        piece->setTag(0);
        piece->runAction(scaleTo(kSwallowSeconds, 0.f));
        return piece;
    }
    return nullptr;
}

void FruitPlate::drop() {
    if (!isShown()) return;
    // The slot is the piece's present index. Once the first piece is eaten, the one built on slot
    // 1 has index 0 and drops onto slot 0.
    for (size_t slot = 0; slot < pieces_.size(); ++slot) {
        engine::Sprite* piece = pieces_[slot];
        if (!inHand(piece)) continue;
        piece->setTag(0);
        engine::Vec2 at = slotInPlate(slot);
        if (layout_.flipRightSlotsOnDrop && onRightSlot(slot)) piece->setFlipX(true);
        at.y -= layout_.dropLowering;
        piece->setPosition(at);
        piece->setScale(kPieceScale);
    }
}

}  // namespace kit
