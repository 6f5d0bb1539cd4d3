// Random gestures for a screen's monkey test: taps, drags, scrubs where a
// tool has arrived, and a second finger landing while the first is down,
// from a seeded generator of its own and always off one point the run must
// not touch (the home button, which would end it). The screen's test picks
// the places worth touching and mixes the gestures.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "support/ScreenHarness.h"

namespace support {

class GestureMonkey {
public:
    GestureMonkey(ScreenHarness& h, uint64_t seed, engine::Vec2 avoid = {59.1f, 798.0f}, float avoidRadius = 80)
        : h_(h), rng_(seed), avoid_(avoid), radius_(avoidRadius) {}

    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    engine::Vec2 jitter(engine::Vec2 p, float by) {
        return {p.x + static_cast<float>(uniform() * 2 - 1) * by, p.y + static_cast<float>(uniform() * 2 - 1) * by};
    }
    template <class T>
    const T& pickFrom(const std::vector<T>& items) {
        return items[static_cast<size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }
    // `p`, or a point well below it when it is too near the point to avoid.
    engine::Vec2 away(engine::Vec2 p) const { return (p - avoid_).length() > radius_ ? p : p - engine::Vec2{0, 2 * radius_}; }
    engine::Vec2 anywhere() {
        return away({static_cast<float>(uniform() * 640), static_cast<float>(uniform() * 960)});
    }

    // A finger down for 0 to 5 ticks.
    void tap(engine::Vec2 p) {
        h_.down(away(p));
        h_.ticks(between(0, 5));
        h_.up(away(p));
    }
    // Down, `moves` moves along the line (one a tick, a little shaky), up.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves) {
        h_.down(away(from));
        for (int k = 1; k <= moves; ++k) {
            const float s = static_cast<float>(k) / static_cast<float>(moves);
            h_.move(jitter(from + (to - from) * s, 4));
            h_.ticks(1);
        }
        h_.up(to);
    }
    // Down on `from`, then `moves` moves around `at` (wiping, rubbing), a tick every `perTick` moves.
    void scrub(engine::Vec2 from, engine::Vec2 at, int moves, int perTick = 1) {
        h_.down(away(from));
        for (int k = 0; k < moves; ++k) {
            h_.move(jitter(at, 10));
            if (k % perTick == 0) h_.ticks(1);
        }
        h_.up(at);
    }
    // A second finger lands while the first is down and lifts before it.
    void lateFinger(engine::Vec2 first, engine::Vec2 second) {
        h_.down(away(first), 1);
        h_.ticks(between(1, 10));
        h_.down(away(second), 2);
        const int moves = between(1, 20);
        for (int k = 0; k < moves; ++k) {
            h_.move(jitter(first, 30), 1);
            h_.ticks(1);
        }
        h_.up(first, 2);
        h_.up(first, 1);
    }
    // Mostly a short pause, now and then a long one so timed steps happen.
    void pause() { h_.ticks(uniform() < 0.9 ? between(0, 20) : between(60, 150)); }

private:
    ScreenHarness& h_;
    std::mt19937_64 rng_;
    engine::Vec2 avoid_;
    float radius_;
};

}  // namespace support
