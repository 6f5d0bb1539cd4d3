/*
 * Keeps timed call-backs in one vector and fires them from update(). Removing one only flags its
 * entry and lowers the node's schedule count; while update() runs, unscheduling leaves the erasing
 * to its end, so indices stay valid as call-backs add or drop schedules. startTick() sets the tick
 * that schedule() stamps on new entries and that update() compares against to pass over those made
 * in it.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <memory>

#include "engine/core/Action.h"

namespace engine {

Scheduler::~Scheduler() { clear(); }

void Scheduler::markRemoved(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    e.target->adjustScheduleCount(-1);
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval, std::string_view key) {
    if (!target || !callback) return;
    unschedule(target, key);
    entries_.push_back(
        {target, std::string(key), roundDuration(std::max(0.f, interval)), 0.0, std::move(callback), tick_, false});
    target->adjustScheduleCount(+1);
}

void Scheduler::unschedule(Node* target, std::string_view key) {
    for (Entry& e : entries_)
        if (!e.removed && e.target.get() == target && e.key == key) markRemoved(e);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (Entry& e : entries_)
        if (!e.removed && e.target.get() == target) markRemoved(e);
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.removed && e.target.get() == target && e.key == key; });
}

void Scheduler::update(double dt) {
    ++updating_;
    // Entries appended by call-backs lie beyond n and wait for a later pass; indexing survives the
    // reallocation such an append can cause.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Made during this tick (by an action's call-back or a build run from
        // one): it has seen none of this tick's time yet.
        if (entries_[i].removed || entries_[i].madeInTick == tick_) continue;
        Node* target = entries_[i].target.get();
        // Skipped before dt is added, so a paused node's schedule resumes with the elapsed time it
        // had.
        if (!target->isRunning() || target->isPaused()) continue;
        entries_[i].elapsed += dt;
        const double interval = entries_[i].interval;
        if (interval <= 0) {
            auto cb = entries_[i].callback;
            RefPtr<Node> keep = entries_[i].target;
            cb(static_cast<float>(dt));
            continue;
        }
        // At most a few catch-up calls per tick, so a tiny interval cannot stall a frame.
        for (int k = 0; k < 8 && !entries_[i].removed && entries_[i].elapsed >= interval - kTimeEpsilon; ++k) {
            // Subtracting keeps the remainder: with interval 0.5 and ticks of 0.3, the second tick
            // reaches 0.6, fires and carries 0.1 over.
            entries_[i].elapsed -= interval;
            auto cb = entries_[i].callback;  // the call may replace or drop this entry
            RefPtr<Node> keep = entries_[i].target;
            cb(static_cast<float>(interval));
        }
    }
    --updating_;
    if (!updating_) compact();
}

void Scheduler::compact() {
    if (std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; })) return;
    // Destroying an entry frees its call-back and may free its node, whose destructors can call
    // back in here; by then entries_ is consistent, and the raised updating_ makes nested
    // unscheduling flag only.
    std::vector<Entry> dropped;
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    std::move(keep, entries_.end(), std::back_inserter(dropped));
    entries_.erase(keep, entries_.end());
    ++updating_;
    dropped.clear();
    --updating_;
}

void Scheduler::clear() {
    for (Entry& e : entries_) markRemoved(e);
    compact();
}

size_t Scheduler::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

}  // namespace engine
