// Runs every started action, in the order they were started, once per tick.
// Entries keep their action and target alive while they run, so a call-back
// may remove its own node (or replace the scene) without a use after free;
// removed entries are dropped after the pass.
#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void add(Action* action, Node* target);
    void remove(Action* action, Node* target);
    void removeAll(Node* target);
    void removeByTag(int tag, Node* target);
    Action* byTag(int tag, const Node* target) const;

    // Steps each action whose target is running and not paused. Actions started
    // during the pass begin with the next one.
    void update(double dt);
    // Drops every action (director reset).
    void clear();

    size_t size() const { return entries_.size() - removedCount_; }

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool removed = false;
    };
    void markRemoved(Entry& e);
    void compact();
    void maybeCompact();

    std::vector<Entry> entries_;
    size_t removedCount_ = 0;
    int updating_ = 0;
};

}  // namespace engine
