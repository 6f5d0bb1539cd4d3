// A draggable tool: picked up when a touch begins on it (tag 1 = in hand),
// carried up and to the left of the finger so it stays visible, and put back
// at its origin at once when the touch ends.
#pragma once

#include "engine/core/Sprite.h"

namespace kit {

// How far up and left of the finger a carried tool sits; small tools sit closer.
inline constexpr float kHandOffset = 75.f;
inline constexpr float kSmallHandOffset = 37.5f;

class Tool {
public:
    Tool() = default;
    // The tool's origin is where the sprite stands now (its build position).
    explicit Tool(engine::Sprite* sprite);

    engine::Sprite* sprite() const { return sprite_; }
    engine::Vec2 origin() const { return origin_; }
    void setOrigin(engine::Vec2 origin) { origin_ = origin; }

    bool hit(engine::Vec2 designPoint) const;
    bool inHand() const { return sprite_ && sprite_->tag() == 1; }

    // Into the hand (tag 1), with the pick-up sound.
    void pickUp() const;
    // Into the hand without a sound (screens with their own sound order).
    void take() const;
    // Places the tool at (x - offset, y + offset) of the touch point.
    void follow(engine::Vec2 touchPoint, float offset = kHandOffset) const;
    // Out of the hand (tag 0) and back at the origin at once.
    void putBack() const;
    // putBack() and silence every sound effect, the tool's looped one included.
    void release() const;

private:
    engine::Sprite* sprite_ = nullptr;  // owned by the node tree
    engine::Vec2 origin_;
};

}  // namespace kit
