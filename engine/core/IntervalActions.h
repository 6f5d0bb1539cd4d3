// Actions that change a node over a duration: movement, jumps, scale, rotation,
// opacity, tint, blinking and plain delays. Each `create` returns an
// autoreleased action ready for Node::runAction or a composite.
//
// Moves and jumps add their change to whatever else moves the node at the same
// time, so two of them running together combine instead of fighting.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(double duration, Vec2 delta);
    void start(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 startPos_;
    Vec2 previousPos_;
    Vec2 originalStart_;
    Vec2 end_;  // exact landing point when nothing else moved the node
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(double duration, Vec2 destination);
    void start(Node* target) override;

private:
    MoveTo(double duration, Vec2 destination) : MoveBy(duration, {}), destination_(destination) {}
    Vec2 destination_;
};

class JumpBy : public IntervalAction {
public:
    static JumpBy* create(double duration, Vec2 delta, float height, int jumps);
    void start(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(double duration, Vec2 delta, float height, int jumps)
        : IntervalAction(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 startPos_;
    Vec2 previousPos_;
    Vec2 originalStart_;
    Vec2 end_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(double duration, Vec2 destination, float height, int jumps);
    void start(Node* target) override;

private:
    JumpTo(double duration, Vec2 destination, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), destination_(destination) {}
    Vec2 destination_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float sx, float sy);
    void start(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(double duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float scale);
    static ScaleBy* create(double duration, float sx, float sy);
    void start(Node* target) override;

private:
    ScaleBy(double duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    float byX_, byY_;
};

// Turns to an angle the shorter way round.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(double duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

private:
    RotateTo(double duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    float end_;
    float start_ = 0;
    float diff_ = 0;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(double duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

private:
    RotateBy(double duration, float degrees) : IntervalAction(duration), by_(degrees) {}
    float by_;
    float start_ = 0;
};

// Opacity from its value at the start to `opacity`.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(double duration, uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(double duration, uint8_t opacity) : IntervalAction(duration), end_(opacity) {}
    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
private:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
private:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

class TintTo : public IntervalAction {
public:
    static TintTo* create(double duration, uint8_t r, uint8_t g, uint8_t b);
    void start(Node* target) override;
    void update(float t) override;

private:
    TintTo(double duration, Color3B to) : IntervalAction(duration), end_(to) {}
    Color3B end_;
    Color3B start_;
};

// Toggles visibility `count` times over the duration; ends with the visibility
// the node had at the start.
class Blink : public IntervalAction {
public:
    static Blink* create(double duration, int count);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(double duration, int count) : IntervalAction(duration), count_(count < 1 ? 1 : count) {}
    int count_;
    bool originalVisible_ = true;
};

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(double duration);
    void update(float) override {}
private:
    explicit DelayTime(double duration) : IntervalAction(duration) {}
};

}  // namespace engine
