// Repeating timed call-backs owned by nodes (Node::schedule). They fire while
// their node runs and is not paused, keep exact time across ticks, and are
// dropped when the node is cleaned up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(Node* target, std::function<void(float)> callback, float interval, std::string_view key);
    void unschedule(Node* target, std::string_view key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, std::string_view key) const;

    void update(double dt);
    void clear();
    size_t size() const;

private:
    struct Entry {
        RefPtr<Node> target;
        std::string key;
        double interval = 0;
        double elapsed = 0;
        std::function<void(float)> callback;
        bool removed = false;
    };
    void markRemoved(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    int updating_ = 0;
};

}  // namespace engine
