// The staggered pop-in of a screen's tools when it is built: item j shrinks to
// nothing, waits j * step + offset seconds, plays the screen's pop sound and
// grows back to its own scale in 0.2 s.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace kit {

struct PopInTiming {
    double step = 0;
    double offset = 0;
};

inline constexpr double kPopInGrowSeconds = 0.2;

// Pops in one item as the item at `index`. `sound` is the screen's
// PlayPopUpSound; `then`, when given, runs with the node once it has grown.
void popInItem(engine::Node* node, int index, PopInTiming timing, const std::function<void()>& sound,
               const std::function<void(engine::Node*)>& then = {});

// Pops in every item of a list, in list order (a RefVector or any range of nodes).
template <class Range>
void popIn(const Range& items, PopInTiming timing, const std::function<void()>& sound,
           const std::function<void(engine::Node*)>& then = {}) {
    int index = 0;
    for (const auto& item : items) popInItem(item, index++, timing, sound, then);
}

}  // namespace kit
