// Actions made of other actions: sequences, spawns, repeats and easing.
// Leftover time flows from each finished part into the next, so instant steps
// and zero delays run in the same tick and loops keep exact time.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    explicit Sequence(const std::vector<Action*>& actions);
    RefVector<Action> actions_;
    size_t index_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions side by side; done when the longest is.
class Spawn : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    static Spawn* create(const std::vector<Action*>& actions);
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    explicit Spawn(const std::vector<Action*>& actions);
    RefVector<Action> actions_;
};

class Repeat : public Action {
public:
    static Repeat* create(Action* action, int times);
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    Repeat(Action* action, int times);
    RefPtr<Action> inner_;
    int times_;
    int count_ = 0;
    bool innerStarted_ = false;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    explicit RepeatForever(Action* action);
    RefPtr<Action> inner_;
    bool innerStarted_ = false;
};

// Runs an interval action with its progress remapped by an easing curve.
class EaseAction : public IntervalAction {
public:
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit EaseAction(IntervalAction* inner);
    virtual float ease(float t) const = 0;
    RefPtr<IntervalAction> inner_;
};

// Bounces against the end value like a dropped ball.
class EaseBounceOut : public EaseAction {
public:
    static EaseBounceOut* create(IntervalAction* inner);
    static float curve(float t);

protected:
    float ease(float t) const override { return curve(t); }

private:
    explicit EaseBounceOut(IntervalAction* inner) : EaseAction(inner) {}
};

}  // namespace engine
