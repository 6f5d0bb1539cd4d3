// Base classes of timed actions.
//
// An action is started on a target, then stepped by the action manager with
// each tick's time. `step` consumes what it needs and hands back the time it
// did not use, which is non-zero only once the action is done: that is what
// lets sequences and repeats pass the rest of a tick on and never drift. An
// action that reaches its end lands exactly on its target value.
#pragma once

#include <cmath>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Times closer than this to the end count as the end (tick sums in doubles).
inline constexpr double kTimeEpsilon = 1e-9;

// Durations are kept to the microsecond, so a duration written as a float
// (0.1f is 0.10000000149 s) ends on the same tick as its exact value.
inline double roundDuration(double seconds) { return std::round(seconds * 1e6) / 1e6; }

class Action : public Ref {
public:
    // Binds the action to `target` and resets its progress; called again when a
    // repeat restarts it.
    virtual void start(Node* target);
    // Advances by `dt` seconds; returns the part of `dt` left over.
    virtual double step(double dt) = 0;
    // Ends the action early: the target keeps its current values and nothing
    // more of the action runs.
    virtual void stop();

    bool isDone() const { return done_; }
    bool isStopped() const { return stopped_; }
    // Seconds; a negative value means it never ends.
    double duration() const { return duration_; }
    int tag() const { return tag_; }
    Action* setTag(int tag) { tag_ = tag; return this; }
    Node* target() const { return target_; }

protected:
    explicit Action(double duration) : duration_(duration) {}

    Node* target_ = nullptr;  // kept alive by the action manager while running
    double duration_;
    bool done_ = false;
    bool stopped_ = false;
    int tag_ = -1;
};

// An action over a duration: subclasses implement update(t) for t in [0, 1].
class IntervalAction : public Action {
public:
    void start(Node* target) override;
    double step(double dt) override;
    // Sets the target's state for progress t; t is exactly 1 at the end.
    virtual void update(float t) = 0;
    double elapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(double duration) : Action(duration < 0 ? 0 : roundDuration(duration)) {}
    double elapsed_ = 0;
};

// An action that takes no time: it does its one thing and passes all of dt on.
class InstantAction : public Action {
public:
    double step(double dt) override;

protected:
    InstantAction() : Action(0) {}
    virtual void fire() = 0;
};

}  // namespace engine
