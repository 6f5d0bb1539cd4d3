/*
 * Keeps a texture together with the rectangle, rotation, offset and original size of one picture
 * in it, and passes them all to a sprite in a single call.
 */
#include "engine/media/SpriteFrame.h"

#include "engine/core/Sprite.h"

namespace engine {

// An original size with either side at zero or below gives way to the rectangle's: {} on a 40 x 30
// rectangle becomes 40 x 30.
SpriteFrame::SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize, std::string_view name)
    : texture_(texture),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      originalSize_(originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size),
      name_(name) {}

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize,
                                 std::string_view name) {
    return autoreleased(new SpriteFrame(texture, rect, rotated, offset, originalSize, name));
}

void SpriteFrame::applyTo(Sprite& sprite) const {
    sprite.setTexture(texture_.get(), rect_, rotated_, name_, originalSize_, offset_);
}

}  // namespace engine
