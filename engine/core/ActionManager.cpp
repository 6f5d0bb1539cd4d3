#include "engine/core/ActionManager.h"

#include <utility>

namespace engine {

ActionManager::~ActionManager() { clear(); }

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    action->start(target);
    const auto index = static_cast<uint32_t>(entries_.size());
    entries_.push_back({action, target, target->firstActionEntry(), false});
    target->setFirstActionEntry(index);
    target->adjustActionCount(+1);
}

template <class Match>
uint32_t ActionManager::oldest(const Node* target, Match&& match, uint32_t* before) {
    uint32_t found = Node::kNoEntry;
    for (uint32_t prev = Node::kNoEntry, i = target->firstActionEntry(); i != Node::kNoEntry;
         prev = i, i = entries_[i].next) {
        const Entry& e = entries_[i];
        if (e.removed || !match(e)) continue;
        found = i;
        if (before) *before = prev;
    }
    return found;
}

template <class Match>
void ActionManager::removeOldest(Node* target, Match&& match) {
    uint32_t before = Node::kNoEntry;
    const uint32_t found = oldest(target, match, &before);
    if (found == Node::kNoEntry) return;
    // Out of the chain at once, so a node that stops and starts actions over
    // and over between ticks never walks a long chain of stopped ones.
    if (before == Node::kNoEntry) {
        target->setFirstActionEntry(entries_[found].next);
    } else {
        entries_[before].next = entries_[found].next;
    }
    markRemoved(entries_[found]);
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
    if (!target) return;
    removeOldest(target, [action](const Entry& x) { return x.action.get() == action; });
    maybeCompact();
}

void ActionManager::removeAll(Node* target) {
    for (uint32_t i = target->firstActionEntry(); i != Node::kNoEntry && target->runningActionCount() > 0;
         i = entries_[i].next)
        markRemoved(entries_[i]);
    // With nothing left running, the chain holds only removed entries.
    if (target->runningActionCount() == 0) target->setFirstActionEntry(Node::kNoEntry);
    maybeCompact();
}

void ActionManager::removeByTag(int tag, Node* target) {
    removeOldest(target, [tag](const Entry& x) { return x.action->tag() == tag; });
    maybeCompact();
}

Action* ActionManager::byTag(int tag, const Node* target) const {
    const uint32_t i =
        const_cast<ActionManager*>(this)->oldest(target, [tag](const Entry& x) { return x.action->tag() == tag; });
    return i == Node::kNoEntry ? nullptr : entries_[i].action.get();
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
    // Chains are made anew over the entries that stay.
    for (Entry& e : entries_) e.target->setFirstActionEntry(Node::kNoEntry);
    // Moving entries out first: releasing a target may free nodes whose own
    // clean-up calls back into us.
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) {
            dropped_.push_back(std::move(entries_[i]));
        } else {
            if (kept != i) entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        e.next = e.target->firstActionEntry();
        e.target->setFirstActionEntry(i);
    }
    removedCount_ = 0;
    ++updating_;
    // Swapped out first: a release below may start actions or compact again.
    std::vector<Entry> dropping;
    dropping.swap(dropped_);
    dropping.clear();
    if (dropped_.capacity() < dropping.capacity()) dropping.swap(dropped_);
    --updating_;
}

void ActionManager::clear() {
    for (Entry& e : entries_)
        if (!e.removed) markRemoved(e);
    compact();
}

}  // namespace engine
