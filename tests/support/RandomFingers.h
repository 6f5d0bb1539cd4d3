// The hands of the in-process monkey tests: seeded random numbers and the
// gestures every screen's monkey plays (taps, drags along a line, a second
// finger landing while the first is down), never landing on the home button,
// which would end the run. A screen's monkey derives from it and adds where
// its tools are and what to do with them.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "kit/HomeButton.h"
#include "support/ScreenHarness.h"

namespace support {

class RandomFingers {
protected:
    RandomFingers(ScreenHarness& h, uint64_t seed) : h_(h), rng_(seed) {}

    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    engine::Vec2 jitter(engine::Vec2 p, float by) {
        return {p.x + static_cast<float>(uniform() * 2 - 1) * by, p.y + static_cast<float>(uniform() * 2 - 1) * by};
    }
    static bool onHome(engine::Vec2 p) { return (p - kit::HomeButton::kPosition).length() <= 80; }
    // Anywhere but the home button.
    engine::Vec2 anywhere() {
        while (true) {
            const engine::Vec2 p{static_cast<float>(uniform() * 640), static_cast<float>(uniform() * 960)};
            if (!onHome(p)) return p;
        }
    }
    // Fingers land anywhere but on the home button.
    static engine::Vec2 away(engine::Vec2 p) { return onHome(p) ? p - engine::Vec2{0, 160} : p; }
    void down(engine::Vec2 p, int id = 1) { h_.down(away(p), id); }
    engine::Vec2 pickFrom(const std::vector<engine::Vec2>& spots) {
        return spots[static_cast<size_t>(between(0, static_cast<int>(spots.size()) - 1))];
    }

    void tap(engine::Vec2 p) {
        down(p);
        h_.ticks(between(0, 5));
        h_.up(p);
    }
    // Down at `from`, `moves` moves along the line (one a tick, a little off it), up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves) {
        down(from);
        for (int k = 1; k <= moves; ++k) {
            const float s = static_cast<float>(k) / static_cast<float>(moves);
            h_.move(jitter(from + (to - from) * s, 4));
            h_.ticks(1);
        }
        h_.up(to);
    }
    // A drag from anywhere to anywhere. C++ leaves the order in which a call's
    // arguments are evaluated open (GCC draws the last first on x86-64, other
    // targets differ), so every draw of a gesture is a statement of its own;
    // this keeps the order the monkeys' seeds were tuned on, on every processor.
    void dragAnywhere(int moves) {
        const engine::Vec2 to = anywhere();
        drag(anywhere(), to, moves);
    }
    // Down at `from`, `flicks` times down 40 points and back up (a shaken bottle), up at `from`.
    void shake(engine::Vec2 from, int flicks) {
        down(from);
        for (int k = 0; k < flicks; ++k) {
            h_.move(jitter(from - engine::Vec2{0, 40}, 3));
            h_.move(jitter(from, 3));
            h_.ticks(1);
        }
        h_.up(from);
    }
    // Down at `from`, `moves` moves around `to` (wiping takes many), a tick every fourth, up at `to`.
    void scrub(engine::Vec2 from, engine::Vec2 to, int moves) {
        down(from);
        for (int k = 0; k < moves; ++k) {
            h_.move(jitter(to, 6));
            if (k % 4 == 0) h_.ticks(1);
        }
        h_.up(to);
    }
    // A second finger lands while the first is down and lifts before it.
    void lateFinger(const std::function<engine::Vec2()>& somewhere) {
        const engine::Vec2 first = somewhere();
        down(first, 1);
        h_.ticks(between(1, 10));
        down(somewhere(), 2);
        const int moves = between(1, 20);
        for (int k = 0; k < moves; ++k) {
            h_.move(jitter(first, 30), 1);
            h_.ticks(1);
        }
        h_.up(first, 2);
        h_.up(first, 1);
    }

    ScreenHarness& h_;
    std::mt19937_64 rng_;
};

}  // namespace support
