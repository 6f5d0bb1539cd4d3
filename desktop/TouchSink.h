// What drives touches and time: the script runner, seen by the monkey.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"

namespace desktop {

struct FingerAt {
    int id = 0;
    engine::Vec2 at;  // design-space point
};

class TouchSink {
public:
    virtual ~TouchSink() = default;
    // One touch event, delivered at the next tick, which then runs.
    virtual void touch(engine::TouchPhase phase, std::span<const FingerAt> fingers) = 0;
    // Runs ticks without touching.
    virtual void advance(int64_t ticks) = 0;
};

}  // namespace desktop
