/*
 * Drags a sprite by its tag and position; the state sits on the sprite, so copies of a Tool agree
 * on what is in hand.
 */
#include "kit/Tool.h"

#include "kit/Sound.h"
#include "kit/Touches.h"

namespace kit {

Tool::Tool(engine::Sprite* sprite) : sprite_(sprite), origin_(sprite ? sprite->position() : engine::Vec2{}) {}

bool Tool::hit(engine::Vec2 designPoint) const { return hits(sprite_, designPoint); }

void Tool::take() const {
    if (sprite_) sprite_->setTag(1);
}

void Tool::pickUp() const {
    take();
    sound::play(sound::kToolPickUp);
}

void Tool::follow(engine::Vec2 touchPoint, float offset) const {
    // Used unconverted as a position in the parent's space: touch (300, 200) with offset 75 gives
    // (225, 275).
    if (sprite_) sprite_->setPosition(touchPoint.x - offset, touchPoint.y + offset);
}

void Tool::putBack() const {
    if (!sprite_) return;
    sprite_->setTag(0);
    sprite_->setPosition(origin_);
}

void Tool::release() const {
    putBack();
    sound::stopAll();
}

}  // namespace kit
