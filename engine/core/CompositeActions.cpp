/*
 * Combines actions by driving child actions through the same start, step and stop calls they
 * receive themselves. Each parent hands its target down, feeds a child dt, and reads isDone() to
 * decide whether to move on with the time returned. A child's step may run code that stops the
 * parent, so the stepping loops check stopped_ right after it. Easing differs: it runs its own
 * clock and only pushes remapped progress into the wrapped action.
 */
#include "engine/core/CompositeActions.h"

#include <algorithm>

namespace engine {

// --- Sequence -------------------------------------------------------------

Sequence::Sequence(const std::vector<Action*>& actions) : Action(0) {
    for (Action* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        // One endless part makes the total endless for good: durations 1, -1 and 2 give 1, then
        // -1, then -1.
        duration_ = (duration_ < 0 || a->duration() < 0) ? -1 : duration_ + a->duration();
    }
}

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}
Sequence* Sequence::create(const std::vector<Action*>& actions) { return autoreleased(new Sequence(actions)); }

void Sequence::start(Node* target) {
    Action::start(target);
    index_ = 0;
    currentStarted_ = false;
}

double Sequence::step(double dt) {
    if (done_ || stopped_) return dt;
    while (index_ < actions_.size()) {
        Action* a = actions_[index_].get();
        if (!currentStarted_) {
            // Started only when its turn comes, so it sees the target as the earlier actions left
            // it.
            a->start(target_);
            currentStarted_ = true;
        }
        // With parts of 0.1 and 0.2 s and a tick of 0.15, the first returns 0.05 and the second
        // begins with that 0.05 in the same tick.
        dt = a->step(dt);
        // A call-back inside may have stopped us.
        if (stopped_) return 0;
        if (!a->isDone()) return 0;
        ++index_;
        currentStarted_ = false;
    }
    // An empty sequence gets here at once and passes all of dt on.
    done_ = true;
    return dt;
}

void Sequence::stop() {
    Action::stop();
    // A part that is not started yet needs no stop, as the index never reaches it.
    if (index_ < actions_.size() && currentStarted_) actions_[index_]->stop();
}

// --- Spawn ----------------------------------------------------------------

Spawn::Spawn(const std::vector<Action*>& actions) : Action(0) {
    for (Action* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        duration_ = (duration_ < 0 || a->duration() < 0) ? -1 : std::max(duration_, a->duration());
    }
}

Spawn* Spawn::create(std::initializer_list<Action*> actions) { return create(std::vector<Action*>(actions)); }
Spawn* Spawn::create(const std::vector<Action*>& actions) { return autoreleased(new Spawn(actions)); }

void Spawn::start(Node* target) {
    Action::start(target);
    for (auto& a : actions_) a->start(target);
}

double Spawn::step(double dt) {
    if (done_ || stopped_) return dt;
    bool all = true;
    double left = dt;
    for (auto& a : actions_) {
        if (a->isDone()) continue;
        // Every unfinished child gets the full dt, not what another left over. For 0.1 and 0.3 s
        // with ticks of 0.2, the second tick finishes the longer one with 0.1 left, and that is
        // returned.
        const double l = a->step(dt);
        if (stopped_) return 0;
        if (a->isDone()) {
            // The smallest leftover belongs to the child that ended last within this tick.
            left = std::min(left, l);
        } else {
            all = false;
        }
    }
    if (!all) return 0;
    done_ = true;
    return left;
}

void Spawn::stop() {
    Action::stop();
    for (auto& a : actions_)
        if (!a->isDone()) a->stop();
}

// --- Repeat ---------------------------------------------------------------

Repeat::Repeat(Action* action, int times) : Action(0), inner_(action), times_(std::max(0, times)) {
    duration_ = action && action->duration() >= 0 ? action->duration() * times_ : -1;
}

Repeat* Repeat::create(Action* action, int times) { return autoreleased(new Repeat(action, times)); }

void Repeat::start(Node* target) {
    Action::start(target);
    count_ = 0;
    innerStarted_ = false;
}

double Repeat::step(double dt) {
    if (done_ || stopped_) return dt;
    while (inner_ && count_ < times_) {
        if (!innerStarted_) {
            // The same object serves each round; start() clears its done flag and progress.
            inner_->start(target_);
            innerStarted_ = true;
        }
        dt = inner_->step(dt);
        if (stopped_) return 0;
        if (!inner_->isDone()) return 0;
        ++count_;
        innerStarted_ = false;
    }
    done_ = true;
    return dt;
}

void Repeat::stop() {
    Action::stop();
    if (inner_ && innerStarted_) inner_->stop();
}

// --- RepeatForever --------------------------------------------------------

RepeatForever::RepeatForever(Action* action) : Action(-1), inner_(action) {}

RepeatForever* RepeatForever::create(Action* action) { return autoreleased(new RepeatForever(action)); }

void RepeatForever::start(Node* target) {
    Action::start(target);
    innerStarted_ = false;
}

double RepeatForever::step(double dt) {
    // done_ is not set here, so only a stop ends the loop, and no time is handed on.
    if (stopped_ || !inner_) return 0;
    // A loop that takes no time runs once per tick rather than forever.
    for (int rounds = 0; rounds < 1000; ++rounds) {
        if (!innerStarted_) {
            inner_->start(target_);
            innerStarted_ = true;
        }
        dt = inner_->step(dt);
        if (stopped_) return 0;
        if (!inner_->isDone()) return 0;
        innerStarted_ = false;
        // Without time left the next round waits for the next tick. A 0.1 s loop given 0.25
        // finishes two rounds and is 0.05 into the third.
        if (inner_->duration() <= kTimeEpsilon || dt <= 0) return 0;
    }
    return 0;
}

void RepeatForever::stop() {
    Action::stop();
    if (inner_ && innerStarted_) inner_->stop();
}

// --- Easing ---------------------------------------------------------------

EaseAction::EaseAction(IntervalAction* inner) : IntervalAction(inner ? inner->duration() : 0), inner_(inner) {}

void EaseAction::start(Node* target) {
    IntervalAction::start(target);
    // Gives the wrapped action its target; its step() is not called, so its own elapsed time stays
    // at zero.
    if (inner_) inner_->start(target);
}

void EaseAction::update(float t) {
    // The end bypasses the curve, so rounding in ease() cannot keep the target off its final
    // value.
    if (inner_) inner_->update(t >= 1.f ? 1.f : ease(t));
}

void EaseAction::stop() {
    IntervalAction::stop();
    if (inner_) inner_->stop();
}

EaseBounceOut* EaseBounceOut::create(IntervalAction* inner) { return autoreleased(new EaseBounceOut(inner)); }

float EaseBounceOut::curve(float t) {
    // Four arcs of one parabola, shifted so that neighbours meet at 1. For t = 0.5 the second
    // applies: 0.5 - 0.5455 is about -0.0455, giving 0.0156 + 0.75 = 0.7656.
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace engine
