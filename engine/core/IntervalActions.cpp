/*
 * start() records the node's state and update(t) works out the value for progress t from that
 * record, so start() has to come first. At t >= 1 the end value is set outright instead of
 * interpolated, which avoids a rounding error in the last step. Moves and jumps also compare the
 * node's position with the one they last wrote; the other actions simply overwrite what they
 * animate.
 */
#include "engine/core/IntervalActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

MoveBy* MoveBy::create(double d, Vec2 delta) { return autoreleased(new MoveBy(d, delta)); }

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    // The three copies part later: startPos_ drifts with outside movement, previousPos_ holds what
    // we last wrote, and originalStart_ stays fixed to show whether there was any drift.
    startPos_ = previousPos_ = originalStart_ = target->position();
    end_ = startPos_ + delta_;
}

void MoveBy::update(float t) {
    // Whatever else moved the node since our last step shifts our path with it.
    const Vec2 current = target_->position();
    // With x starting at 0 and a delta of 100, we write 50 at t = 0.5. If something else then adds
    // 10, startPos_ becomes 10 and t = 0.6 gives 70.
    startPos_ += current - previousPos_;
    Vec2 next = startPos_ + delta_ * t;
    // Adding a delta in floats can miss the destination slightly, so an undisturbed move lands on
    // end_; a disturbed one keeps its shift.
    if (t >= 1.f) next = startPos_ == originalStart_ ? end_ : startPos_ + delta_;
    target_->setPosition(next);
    previousPos_ = next;
}

MoveTo* MoveTo::create(double d, Vec2 destination) { return autoreleased(new MoveTo(d, destination)); }

void MoveTo::start(Node* target) {
    // The delta must be known before MoveBy::start, which derives end_ from it; end_ is then
    // replaced by the exact destination.
    delta_ = destination_ - target->position();
    MoveBy::start(target);
    end_ = destination_;
}

JumpBy* JumpBy::create(double d, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(d, delta, height, jumps));
}

void JumpBy::start(Node* target) {
    IntervalAction::start(target);
    startPos_ = previousPos_ = originalStart_ = target->position();
    end_ = startPos_ + delta_;
}

void JumpBy::update(float t) {
    const Vec2 current = target_->position();
    startPos_ += current - previousPos_;
    Vec2 next;
    if (t >= 1.f) {
        next = startPos_ == originalStart_ ? end_ : startPos_ + delta_;
    } else {
        const float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
        // The parabola is 0 at both ends of a jump and height_ in the middle. With 2 jumps, t =
        // 0.25 gives frac 0.5 and the full height, and t = 0.5 is back on the straight path.
        const float y = height_ * 4.f * frac * (1.f - frac) + delta_.y * t;
        next = startPos_ + Vec2{delta_.x * t, y};
    }
    target_->setPosition(next);
    previousPos_ = next;
}

JumpTo* JumpTo::create(double d, Vec2 destination, float height, int jumps) {
    return autoreleased(new JumpTo(d, destination, height, jumps));
}

void JumpTo::start(Node* target) {
    delta_ = destination_ - target->position();
    JumpBy::start(target);
    end_ = destination_;
}

ScaleTo* ScaleTo::create(double d, float s) { return autoreleased(new ScaleTo(d, s, s)); }
ScaleTo* ScaleTo::create(double d, float sx, float sy) { return autoreleased(new ScaleTo(d, sx, sy)); }

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (t >= 1.f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(double d, float s) { return autoreleased(new ScaleBy(d, s, s)); }
ScaleBy* ScaleBy::create(double d, float sx, float sy) { return autoreleased(new ScaleBy(d, sx, sy)); }

void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    // Needs the start scale just read by ScaleTo::start. Working from byX_ each time lets a second
    // run multiply again: by 1.5, a scale of 2 becomes 3, then 4.5.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(double d, float degrees) { return autoreleased(new RotateTo(d, degrees)); }

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->rotation();
    // fmod leaves a value between -360 and 360, and the tests below fold it into -180 to 180. From
    // 350 to 10 the difference is -340, which becomes a turn of 20.
    float diff = std::fmod(end_ - start_, 360.f);
    if (diff > 180.f) diff -= 360.f;
    if (diff < -180.f) diff += 360.f;
    diff_ = diff;
}

void RotateTo::update(float t) {
    // At the end the angle is exactly the one asked for (the same turn as start + diff).
    target_->setRotation(t >= 1.f ? end_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(double d, float degrees) { return autoreleased(new RotateBy(d, degrees)); }

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->rotation();
}

// The angle is not folded, so 720 makes two full turns.
void RotateBy::update(float t) { target_->setRotation(t >= 1.f ? start_ + by_ : start_ + by_ * t); }

FadeTo* FadeTo::create(double d, uint8_t opacity) { return autoreleased(new FadeTo(d, opacity)); }

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    if (t >= 1.f) {
        target_->setOpacity(end_);
        return;
    }
    const float v = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // Rounds to nearest, where the cast alone would cut off the fraction: 255 to 0 at t = 0.5
    // gives 127.5, stored as 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

FadeIn* FadeIn::create(double d) { return autoreleased(new FadeIn(d)); }
FadeOut* FadeOut::create(double d) { return autoreleased(new FadeOut(d)); }

TintTo* TintTo::create(double d, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased(new TintTo(d, Color3B{r, g, b}));
}

void TintTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->color();
}

void TintTo::update(float t) {
    if (t >= 1.f) {
        target_->setColor(end_);
        return;
    }
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    };
    target_->setColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)});
}

Blink* Blink::create(double d, int count) { return autoreleased(new Blink(d, count)); }

void Blink::start(Node* target) {
    IntervalAction::start(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (t >= 1.f) {
        target_->setVisible(originalVisible_);
        return;
    }
    const float slice = 1.f / static_cast<float>(count_);
    // Each slice is hidden in its first half and shown in its second. With count_ 2 a slice is
    // 0.5, so t = 0.1 hides the node and t = 0.4 shows it.
    const float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2.f);
}

void Blink::stop() {
    // Stopping midway could otherwise leave the node hidden for good.
    if (target_ && !done_) target_->setVisible(originalVisible_);
    IntervalAction::stop();
}

DelayTime* DelayTime::create(double d) { return autoreleased(new DelayTime(d)); }

}  // namespace engine
