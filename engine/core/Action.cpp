/*
 * Keeps the progress and stop flags of timed actions, and turns each tick's dt into an update or a
 * single firing.
 */
#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
    stopped_ = false;
}

void Action::stop() { stopped_ = true; }

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double IntervalAction::step(double dt) {
    if (done_ || stopped_) return dt;
    elapsed_ += dt;
    // A zero duration ends here on its first step, so the division below is not reached with it.
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        const double left = std::max(0.0, elapsed_ - duration_);
        elapsed_ = duration_;
        done_ = true;
        update(1.f);
        return left;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

double InstantAction::step(double dt) {
    if (done_ || stopped_) return dt;
    // Set before fire(), so removing this action from inside it finds it done already.
    done_ = true;
    fire();
    return dt;
}

}  // namespace engine
