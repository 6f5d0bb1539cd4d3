#include "engine/core/ActionManager.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() { clear(); }

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    action->start(target);
    entries_.push_back({action, target, false});
    target->adjustActionCount(+1);
}

void ActionManager::markRemoved(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    ++removedCount_;
    e.target->adjustActionCount(-1);
    if (!e.action->isDone()) e.action->stop();
}

void ActionManager::maybeCompact() {
    if (!updating_ && removedCount_ > 32 && removedCount_ * 2 > entries_.size()) compact();
}

void ActionManager::remove(Action* action, Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.removed && e.action.get() == action && e.target.get() == target) {
            markRemoved(entries_[i]);
            break;
        }
    }
    maybeCompact();
}

void ActionManager::removeAll(Node* target) {
    for (size_t i = 0; i < entries_.size() && target->runningActionCount() > 0; ++i)
        if (!entries_[i].removed && entries_[i].target.get() == target) markRemoved(entries_[i]);
    maybeCompact();
}

void ActionManager::removeByTag(int tag, Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.removed && e.target.get() == target && e.action->tag() == tag) {
            markRemoved(e);
            break;
        }
    }
    maybeCompact();
}

Action* ActionManager::byTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (!e.removed && e.target.get() == target && e.action->tag() == tag) return e.action.get();
    return nullptr;
}

void ActionManager::update(double dt) {
    ++updating_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target.get();
        if (!target->isRunning() || target->isPaused()) continue;
        // Hold both: the step may run code that removes this entry, the node or the scene.
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> keep = entries_[i].target;
        action->step(dt);
        if (action->isDone() && !entries_[i].removed) markRemoved(entries_[i]);
    }
    --updating_;
    if (!updating_ && removedCount_ > 0) compact();
}

void ActionManager::compact() {
    // Moving entries out first: releasing a target may free nodes whose own
    // clean-up calls back into us.
    std::vector<Entry> dropped;
    dropped.reserve(removedCount_);
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    std::move(keep, entries_.end(), std::back_inserter(dropped));
    entries_.erase(keep, entries_.end());
    removedCount_ = 0;
    ++updating_;
    dropped.clear();
    --updating_;
}

void ActionManager::clear() {
    for (Entry& e : entries_)
        if (!e.removed) markRemoved(e);
    compact();
}

}  // namespace engine
