// A node that shows a picture (or part of one), or a flat-coloured rectangle.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/media/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    // From a picture named by its relative asset path. A missing or broken
    // picture gives an empty sprite (content size 0, so it is never hit).
    static Sprite* create(std::string_view picture);
    // A flat rectangle of the given size and colour (hidden markers, hit boxes).
    static Sprite* createBlank(Size size, Color3B color = Color3B::black());
    // From part of a texture; `name` is what traces show (a sheet frame's name).
    static Sprite* createWithTexture(Texture* texture, Rect rect, bool rotated = false, std::string_view name = {});
    // An empty sprite with no picture.
    static Sprite* createEmpty();

    const char* kind() const override { return "Sprite"; }

    // Replaces the picture, keeping position, scale and every other property;
    // the content size becomes the new picture's.
    void setPicture(std::string_view picture);
    // Shows part of a texture. `rect` is in texture pixels (origin top-left);
    // `untrimmedSize` and `offset` place a trimmed sheet frame inside its original box.
    void setTexture(Texture* texture, Rect rect, bool rotated = false, std::string_view name = {},
                    Size untrimmedSize = {}, Vec2 offset = {});

    Texture* texture() const { return texture_.get(); }
    Rect textureRect() const { return textureRect_; }
    bool isTextureRectRotated() const { return rotated_; }
    Vec2 frameOffset() const { return offset_; }
    // The relative asset path or frame name the picture came from; empty for blank sprites.
    const std::string& pictureName() const { return pictureName_; }
    bool isBlank() const { return blank_; }

    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    Sprite();

private:
    RefPtr<Texture> texture_;
    Rect textureRect_;
    Vec2 offset_;
    bool rotated_ = false;
    bool blank_ = false;
    std::string pictureName_;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace engine
