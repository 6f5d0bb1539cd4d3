// Random play: single and multi-finger touches, taps, drags and now and then
// the home button, for a fixed stretch of game time. The same seed plays the
// same touches.
#pragma once

#include <cstdint>

#include "desktop/TouchSink.h"

namespace desktop {

// Where every activity screen has its home button.
inline constexpr engine::Vec2 kHomeButton{59.1f, 798.0f};

class Monkey {
public:
    explicit Monkey(uint64_t seed) : state_(seed) {}

    // Plays for exactly `ticks` ticks (at least one), lifting every finger
    // before the end, so the screen is left with no touch pending.
    void play(TouchSink& sink, int64_t ticks);

private:
    class Budget;
    uint64_t next();
    double uniform();  // [0, 1)
    int64_t between(int64_t lo, int64_t hi);  // inclusive
    engine::Vec2 anywhere();

    void tap(Budget& b, engine::Vec2 at);
    void drag(Budget& b);
    void severalFingers(Budget& b);
    void lateFinger(Budget& b);

    uint64_t state_;
};

}  // namespace desktop
