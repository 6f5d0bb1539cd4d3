// A bar progress timer: shows the part of a sprite's picture that the
// percentage (0..100) uncovers. The bar change rate says along which axes the
// bar grows (1) or stays whole (0); the midpoint (fractions of the picture)
// says where it grows from: (0, y) grows rightward from the left edge, (1, y)
// leftward from the right edge, (x, 0) upward, (x, 1) downward, 0.5 from the middle.
#pragma once

#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {

enum class ProgressTimerType { Bar };

class ProgressTimer : public Node {
public:
    // Over a sprite (its picture, colour and blend function; its own transform
    // does not matter). A null sprite gives a timer that draws nothing.
    static ProgressTimer* create(Sprite* sprite);
    const char* kind() const override { return "ProgressTimer"; }

    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);
    ProgressTimerType type() const { return ProgressTimerType::Bar; }
    void setType(ProgressTimerType) {}

    float percentage() const { return percentage_; }
    // Clamped to 0..100.
    void setPercentage(float percent);
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 m);
    Vec2 barChangeRate() const { return rate_; }
    void setBarChangeRate(Vec2 r);

    // The shown part of the picture in the timer's own space (tests, hit boxes).
    Rect visibleRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    ProgressTimer();
    bool init(Sprite* sprite);

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.f, 1.f};
};

// Runs a progress timer's percentage from one value to another.
class ProgressFromTo : public IntervalAction {
public:
    static ProgressFromTo* create(double duration, float fromPercent, float toPercent);
    void update(float t) override;

private:
    ProgressFromTo(double duration, float from, float to) : IntervalAction(duration), from_(from), to_(to) {}
    float from_, to_;
};

// Runs a progress timer's percentage from its value at the start to `toPercent`.
class ProgressTo : public IntervalAction {
public:
    static ProgressTo* create(double duration, float toPercent);
    void start(Node* target) override;
    void update(float t) override;

private:
    ProgressTo(double duration, float to) : IntervalAction(duration), to_(to) {}
    float from_ = 0, to_;
};

}  // namespace engine
