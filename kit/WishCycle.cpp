/*
 * Runs a loop of timed wishes: a due wish picks its turn, opens the bubble and reveals one
 * picture, and answering it queues the next call on the timeline. Showing a wish queues nothing
 * itself, so the loop goes on only through the scheduling methods. The turn counter carries the
 * position between calls.
 */
#include "kit/WishCycle.h"

#include "kit/Actions.h"

namespace kit {
namespace {
// Tags the wish rescheduleNext keeps pending on the timeline.
constexpr int kRescheduledWish = 0x715e;
}  // namespace

void WishCycle::build(WishBubble* bubble, WishRules rules, std::vector<Wish> wishes, std::vector<WishTurn> turns,
                      WishTurn otherwise) {
    bubble_ = bubble;
    rules_ = std::move(rules);
    wishes_ = std::move(wishes);
    turns_ = std::move(turns);
    otherwise_ = std::move(otherwise);
    turn_ = 0;
}

const WishTurn& WishCycle::turnFor(int turn) const {
    if (turn >= 1 && static_cast<size_t>(turn) <= turns_.size()) return turns_[static_cast<size_t>(turn - 1)];
    return otherwise_;
}

int WishCycle::drawOneOf(int k) const {
    double u = rules_.uniform ? rules_.uniform() : 0.0;
    // The host's value comes from outside: keep it in [0, 1] (NaN counts as 0).
    if (!(u >= 0)) u = 0;
    if (u > 1) u = 1;
    // The product is truncated before the modulo: u = 0.5 and k = 3 give 49, then index 1.
    return k > 0 ? static_cast<int>(99 * u) % k : 0;
}

void WishCycle::ShowRandomThinking() {
    // Leaving before the count means a lost wish uses up no turn.
    if (rules_.paused && rules_.paused()) return;
    if (rules_.counting) ++turn_;
    if (bubble_) bubble_->show(nullptr, rules_.growSeconds);
    if (rules_.popSound) rules_.popSound();

    const WishTurn& turn = turnFor(turn_);
    // Wraps only after the turn is picked: with three turns, count 3 shows turns_[2], then 0 makes
    // the next wish turn 1.
    if (rules_.counting && static_cast<size_t>(turn_) >= turns_.size()) turn_ = 0;
    if (turn.among.empty()) return;
    const int pick = turn.among.size() == 1 ? turn.among.front()
                                            : turn.among[static_cast<size_t>(drawOneOf(static_cast<int>(turn.among.size())))];
    if (pick < 0 || static_cast<size_t>(pick) >= wishes_.size()) return;
    const Wish& wish = wishes_[static_cast<size_t>(pick)];
    if (wish.icon) wish.icon->setVisible(true);
    if (wish.onShown) wish.onShown();
}

bool WishCycle::answer(engine::Sprite* icon, double closeSeconds, NextWish rule, double nextInSeconds) {
    const bool answered = bubble_ && bubble_->fulfil(icon, closeSeconds);
    if (answered || rule == NextWish::Always) scheduleNext(nextInSeconds);
    return answered;
}

void WishCycle::scheduleNext(double seconds) {
    if (!rules_.timeline) return;
    // The call-back holds a bare this, so the cycle must outlive its pending actions.
    rules_.timeline->runAction(seq({wait(seconds), call([this] { ShowRandomThinking(); })}));
}

void WishCycle::rescheduleNext(double seconds) {
    if (!rules_.timeline) return;
    rules_.timeline->stopActionByTag(kRescheduledWish);
    engine::Action* next = seq({wait(seconds), call([this] { ShowRandomThinking(); })});
    next->setTag(kRescheduledWish);
    rules_.timeline->runAction(next);
}

}  // namespace kit
