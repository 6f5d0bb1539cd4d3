// Runs every started action, in the order they were started, once per tick.
// Entries keep their action and target alive while they run, so a call-back
// may remove its own node (or replace the scene) without a use after free;
// removed entries are dropped after the pass.
//
// Each node's entries form a chain (newest first, from the node's
// firstActionEntry), so stopping and looking up a node's actions costs what
// that node runs, not what every node runs.
#pragma once

#include <cstdint>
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
        uint32_t next = Node::kNoEntry;  // the target's next older entry
        bool removed = false;
    };
    // The target's oldest live entry that `match` accepts (kNoEntry if none),
    // and in `before` the entry ahead of it in the chain.
    template <class Match>
    uint32_t oldest(const Node* target, Match&& match, uint32_t* before = nullptr);
    template <class Match>
    void removeOldest(Node* target, Match&& match);
    void markRemoved(Entry& e);
    void compact();
    void maybeCompact();

    std::vector<Entry> entries_;
    std::vector<Entry> dropped_;  // reused by compact()
    size_t removedCount_ = 0;
    int updating_ = 0;
};

}  // namespace engine
