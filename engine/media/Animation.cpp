/*
 * Plays a list of sprite frames on a sprite as a timed action. start() saves what the sprite
 * shows, update() maps progress from 0 to 1 onto a frame index over all loops and applies a frame
 * only when the index changes, and restore() puts the saved picture back at most once per start,
 * either at the end or on an early stop. A target that is not a sprite is left unchanged.
 */
#include "engine/media/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/platform/Log.h"

namespace engine {

Animation::Animation(double delayPerUnit, int loops) : loops_(loops < 1 ? 1 : loops) { setDelayPerUnit(delayPerUnit); }

void Animation::setDelayPerUnit(double seconds) {
    // Rounding to whole microseconds turns 0.1f, about 0.1000000015, back into 0.1; zero,
    // negative, infinite and NaN delays become 0.
    delay_ = seconds > 0 && std::isfinite(seconds) ? std::round(seconds * 1e6) / 1e6 : 0.0;
}

Animation* Animation::create(std::span<SpriteFrame* const> frames, double delayPerUnit, int loops) {
    auto* a = autoreleased(new Animation(delayPerUnit, loops));
    for (SpriteFrame* f : frames) a->addFrame(f);
    return a;
}

Animation* Animation::createWithFrameNames(std::span<const std::string> names, double delayPerUnit, int loops) {
    auto* a = autoreleased(new Animation(delayPerUnit, loops));
    for (const std::string& n : names) a->addFrameWithName(n);
    return a;
}

void Animation::addFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addFrameWithName(std::string_view name) {
    SpriteFrame* f = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!f) {
        // A string_view need not end in a null character, so its length is passed along.
        logf("animation frame %.*s: not in the frame cache", static_cast<int>(name.size()), name.data());
        return false;
    }
    addFrame(f);
    return true;
}

Animate::Animate(Animation* animation) : IntervalAction(animation ? animation->duration() : 0), animation_(animation) {}

Animate* Animate::create(Animation* animation) { return autoreleased(new Animate(animation)); }

void Animate::start(Node* target) {
    IntervalAction::start(target);
    // No index equals -1, so the first update() after each start applies its frame.
    shown_ = -1;
    restored_ = false;
    if (auto* s = dynamic_cast<Sprite*>(target)) {
        originalTexture_ = s->texture();
        originalRect_ = s->textureRect();
        originalRotated_ = s->isTextureRectRotated();
        originalName_ = s->pictureName();
        originalSize_ = s->contentSize();
        originalOffset_ = s->frameOffset();
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->frames().empty()) return;
    const auto& frames = animation_->frames();
    // With 4 frames and 2 loops count is 8: t = 0.75 gives index 6, which shows frame 2, and t = 1
    // gives 8, clamped to 7.
    const int count = static_cast<int>(frames.size()) * animation_->loops();
    // A little slack so a frame boundary that falls on a tick is not missed by rounding.
    const int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f)), 0, count - 1);
    if (index != shown_) {
        frames[static_cast<size_t>(index) % frames.size()]->applyTo(*sprite);
        shown_ = index;
    }
    if (t >= 1.f && animation_->restoreOriginalFrame()) restore();
}

void Animate::stop() {
    // This covers a run cut short; update() itself restores one that reaches t = 1.
    if (!done_ && animation_ && animation_->restoreOriginalFrame()) restore();
    IntervalAction::stop();
}

void Animate::restore() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || restored_) return;
    restored_ = true;
    if (originalTexture_) {
        sprite->setTexture(originalTexture_.get(), originalRect_, originalRotated_, originalName_, originalSize_,
                           originalOffset_);
    }
}

}  // namespace engine
