// One frame of a sprite sheet: a rectangle of a texture, possibly stored turned
// 90 degrees clockwise, trimmed out of a larger original picture whose size and
// offset put it back in place.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/media/Texture.h"

namespace engine {

class Sprite;

class SpriteFrame : public Ref {
public:
    // `rect` is in texture pixels (origin top-left) with the frame's upright size;
    // a rotated frame occupies rect.size turned (height x width) in the texture.
    // `offset` moves the trimmed picture from the centre of `originalSize` (y up).
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated = false, Vec2 offset = {},
                               Size originalSize = {}, std::string_view name = {});

    Texture* texture() const { return texture_.get(); }
    Rect rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }
    const std::string& name() const { return name_; }

    // Shows the frame on a sprite (its content size becomes the original size).
    void applyTo(Sprite& sprite) const;

    SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize, std::string_view name);

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace engine
