/*
 * Shows either a region of a texture or a flat rectangle, both tinted by the node's own colour and
 * opacity. The factories start from an empty sprite and fill it in; setPicture() looks the path up
 * in the texture cache and passes the whole texture to setTexture(), which records what draw()
 * later turns into a world-space quad. The content size follows the picture, and draw() uses it as
 * the box around the frame.
 */
#include "engine/core/Sprite.h"

#include "engine/media/TextureCache.h"
#include "engine/render/Renderer.h"

namespace engine {

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

Sprite* Sprite::createEmpty() { return createWithInit<Sprite>(); }

Sprite* Sprite::create(std::string_view picture) {
    Sprite* s = createEmpty();
    s->setPicture(picture);
    return s;
}

Sprite* Sprite::createBlank(Size size, Color3B color) {
    Sprite* s = createEmpty();
    s->blank_ = true;
    s->setContentSize(size);
    s->setColor(color);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, Rect rect, bool rotated, std::string_view name) {
    Sprite* s = createEmpty();
    s->setTexture(texture, rect, rotated, name);
    return s;
}

void Sprite::setPicture(std::string_view picture) {
    Texture* t = TextureCache::instance().get(picture);
    if (t) {
        setTexture(t, Rect{0, 0, t->size().width, t->size().height}, false, picture);
    } else {
        // A failed lookup clears the old picture and its size but still records the requested
        // name, so pictureName() tells what was asked for.
        texture_.reset();
        textureRect_ = {};
        offset_ = {};
        rotated_ = false;
        blank_ = false;
        pictureName_ = std::string(picture);
        setContentSize({});
    }
}

void Sprite::setTexture(Texture* texture, Rect rect, bool rotated, std::string_view name, Size untrimmedSize,
                        Vec2 offset) {
    texture_ = texture;
    textureRect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    blank_ = false;
    pictureName_ = std::string(name.empty() && texture ? std::string_view(texture->name()) : name);
    // An untrimmed width of zero, the default, makes the rect's own size the content size.
    setContentSize(untrimmedSize.width > 0 ? untrimmedSize : rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    const Color3B c = color();
    const Color4B tint{c.r, c.g, c.b, opacity()};
    if (blank_) {
        const Size s = contentSize();
        renderer.drawSolid({world.apply(Vec2{0, 0}), world.apply(Vec2{s.width, 0}), world.apply(Vec2{0, s.height}),
                            world.apply(Vec2{s.width, s.height})},
                           tint, blend_);
        return;
    }
    if (!texture_) return;
    // A trimmed frame sits centred in its original box, shifted by its offset.
    const Size box = contentSize();
    const float w = textureRect_.size.width, h = textureRect_.size.height;
    // A 60-wide frame in a 100-wide box with offset 5 starts at (100 - 60) / 2 + 5 = 25.
    const float x0 = (box.width - w) * 0.5f + offset_.x;
    const float y0 = (box.height - h) * 0.5f + offset_.y;
    const Quad q{world.apply(Vec2{x0, y0}), world.apply(Vec2{x0 + w, y0}), world.apply(Vec2{x0, y0 + h}),
                 world.apply(Vec2{x0 + w, y0 + h})};
    renderer.drawTexture(*texture_, textureRect_, rotated_, q, tint, blend_);
}

}  // namespace engine
