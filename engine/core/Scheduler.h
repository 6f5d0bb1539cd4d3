// Repeating timed call-backs owned by nodes (Node::schedule). They fire while
// their node runs and is not paused, keep exact time across ticks, and are
// dropped when the node is cleaned up.
//
// A schedule starts counting on the tick after the one it was made in,
// whatever made it (a build step, a touch, an action's or another schedule's
// call-back), just as an action does: a 5 s schedule made at game time t
// fires at t + 5, never a frame early.
#pragma once

#include <cstdint>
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

    // Game time has reached `tick` (the director's count); schedules made from
    // now until the next call wait for the tick after it.
    void startTick(uint64_t tick) { tick_ = tick; }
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
        uint64_t madeInTick = 0;
        bool removed = false;
    };
    void markRemoved(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    int updating_ = 0;
    uint64_t tick_ = 0;
};

}  // namespace engine
