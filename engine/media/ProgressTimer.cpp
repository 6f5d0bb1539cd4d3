/*
 * Draws the part of a sprite's picture that a percentage uncovers, and animates that percentage.
 * The visible rectangle is worked out in the timer's own space, cut to where the trimmed picture
 * lies, then mapped to texture pixels and drawn as one quad. The two actions set the percentage
 * through the same clamping setter, so drawing sees only values from 0 to 100.
 */
#include "engine/media/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

ProgressTimer::ProgressTimer() { setAnchor({0.5f, 0.5f}); }

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createWithInit<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is copied once, here; a later change to the sprite's size needs another call.
    setContentSize(sprite ? sprite->contentSize() : Size{});
}

// std::clamp lets NaN through, since its comparisons are all false, so NaN is turned into 0 first.
void ProgressTimer::setPercentage(float p) { percentage_ = std::isnan(p) ? 0.f : std::clamp(p, 0.f, 100.f); }

void ProgressTimer::setMidpoint(Vec2 m) { midpoint_ = {std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)}; }

void ProgressTimer::setBarChangeRate(Vec2 r) { rate_ = {std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f)}; }

Rect ProgressTimer::visibleRect() const {
    const float p = percentage_ / 100.f;
    // Per axis: the shown extent, centred on the midpoint and pushed back inside the picture.
    auto span = [p](float rate, float mid, float& lo, float& hi) {
        // Rate 0 gives 1, the whole axis, at any percentage; rate 1 gives p itself.
        const float extent = (1.f - rate) + rate * p;
        lo = mid - extent * 0.5f;
        hi = mid + extent * 0.5f;
        // Shifting keeps the extent unchanged. With rate 1, midpoint 0 and 25 percent, the span
        // -0.125..0.125 becomes 0..0.25, so the bar grows from the edge.
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }
        if (hi > 1) {
            lo -= hi - 1;
            hi = 1;
        }
        lo = std::max(lo, 0.f);
    };
    float x0, x1, y0, y1;
    span(rate_.x, midpoint_.x, x0, x1);
    span(rate_.y, midpoint_.y, y0, y1);
    const Size s = contentSize();
    return {x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world) {
    if (!sprite_ || !sprite_->texture()) return;
    const Rect shown = visibleRect();
    if (shown.isEmpty()) return;
    // Where the (possibly trimmed) picture lies in the content box, as a sprite draws it.
    const Rect tex = sprite_->textureRect();
    const float w = tex.size.width, h = tex.size.height;
    const Size box = contentSize();
    const float px0 = (box.width - w) * 0.5f + sprite_->frameOffset().x;
    const float py0 = (box.height - h) * 0.5f + sprite_->frameOffset().y;
    const float x0 = std::max(shown.minX(), px0), x1 = std::min(shown.maxX(), px0 + w);
    const float y0 = std::max(shown.minY(), py0), y1 = std::min(shown.maxY(), py0 + h);
    // Written as a negation so that NaN coordinates are rejected along with empty overlaps.
    if (!(x0 < x1 && y0 < y1)) return;

    // The same part of the picture in texture pixels (picture rows run top down).
    const float fx = x0 - px0, fw = x1 - x0;
    // Node space has y upward, texture rows run down, so the distance is taken from the picture's
    // top. For a picture 100 high at py0 = 0 showing y 0..25, fyTop is 75 and fh is 25.
    const float fyTop = (py0 + h) - y1, fh = y1 - y0;
    Rect sub;
    // The size stays upright in both cases; the renderer is told of the rotation by a separate
    // flag.
    if (sprite_->isTextureRectRotated()) {
        // Stored turned clockwise: upright (x, y-from-top) sits at (h - y, x).
        sub = {tex.origin.x + (h - (fyTop + fh)), tex.origin.y + fx, fw, fh};
    } else {
        sub = {tex.origin.x + fx, tex.origin.y + fyTop, fw, fh};
    }
    const Color3B a = color(), b = sprite_->color();
    const Color4B tint{static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                       static_cast<uint8_t>(a.b * b.b / 255), static_cast<uint8_t>(opacity() * sprite_->opacity() / 255)};
    renderer.drawTexture(*sprite_->texture(), sub, sprite_->isTextureRectRotated(),
                         {world.apply(Vec2{x0, y0}), world.apply(Vec2{x1, y0}), world.apply(Vec2{x0, y1}),
                          world.apply(Vec2{x1, y1})},
                         tint, sprite_->blendFunc());
}

ProgressFromTo* ProgressFromTo::create(double duration, float from, float to) {
    return autoreleased(new ProgressFromTo(duration, from, to));
}

void ProgressFromTo::update(float t) {
    // The end value is set exactly at t = 1, free of interpolation rounding. Targets of another
    // type are left alone.
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::create(double duration, float to) { return autoreleased(new ProgressTo(duration, to)); }

void ProgressTo::start(Node* target) {
    IntervalAction::start(target);
    // Read at each start, so a rerun continues from the percentage shown at that moment.
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->percentage();
}

void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace engine
