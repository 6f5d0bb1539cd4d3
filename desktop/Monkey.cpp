// The random player.
#include "desktop/Monkey.h"

#include <algorithm>
#include <vector>

namespace desktop {

// Counts the ticks left and keeps a tick for each lift still owed, so every
// finger that lands is lifted within the budget.
class Monkey::Budget {
public:
    Budget(TouchSink& sink, int64_t ticks) : sink_(sink), left_(ticks) {}

    int64_t left() const { return left_; }

    // A new finger (or set of fingers) lands if there is a tick for it and one to lift it.
    bool down(std::span<const FingerAt> f) {
        if (left_ < owed_ + 2) return false;
        send(engine::TouchPhase::Began, f);
        ++owed_;
        return true;
    }
    bool move(std::span<const FingerAt> f) {
        if (left_ < owed_ + 1) return false;
        send(engine::TouchPhase::Moved, f);
        return true;
    }
    void up(std::span<const FingerAt> f) {
        send(engine::TouchPhase::Ended, f);
        --owed_;
    }
    void wait(int64_t ticks) {
        const int64_t n = std::min(ticks, left_ - owed_);
        if (n <= 0) return;
        sink_.advance(n);
        left_ -= n;
    }
    void finish() {
        if (left_ > 0) sink_.advance(left_);
        left_ = 0;
    }

private:
    void send(engine::TouchPhase phase, std::span<const FingerAt> f) {
        sink_.touch(phase, f);
        --left_;
    }

    TouchSink& sink_;
    int64_t left_;
    int64_t owed_ = 0;  // lifts still to send
};

uint64_t Monkey::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Monkey::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

int64_t Monkey::between(int64_t lo, int64_t hi) {
    return lo + static_cast<int64_t>(next() % static_cast<uint64_t>(hi - lo + 1));
}

namespace {
// Fingers stay on the screen, as real ones do.
engine::Vec2 onScreen(engine::Vec2 p) { return {std::clamp(p.x, 0.f, 640.f), std::clamp(p.y, 0.f, 960.f)}; }
}  // namespace

engine::Vec2 Monkey::anywhere() {
    return {static_cast<float>(uniform() * 640.0), static_cast<float>(uniform() * 960.0)};
}

void Monkey::tap(Budget& b, engine::Vec2 at) {
    const FingerAt f[1] = {{0, at}};
    if (!b.down(f)) return;
    b.wait(between(0, 5));
    b.up(f);
}

void Monkey::drag(Budget& b) {
    FingerAt f[1] = {{0, anywhere()}};
    if (!b.down(f)) return;
    const engine::Vec2 from = f[0].at, to = anywhere();
    const int64_t moves = between(3, 90);
    for (int64_t k = 1; k <= moves; ++k) {
        const float s = static_cast<float>(k) / static_cast<float>(moves);
        f[0].at = from + (to - from) * s;
        if (!b.move(f)) break;
    }
    b.up(f);
}

void Monkey::severalFingers(Budget& b) {
    std::vector<FingerAt> f;
    const int count = static_cast<int>(between(2, 3));
    for (int i = 0; i < count; ++i) f.push_back({i, anywhere()});
    if (!b.down(f)) return;
    const int64_t moves = between(0, 30);
    for (int64_t k = 0; k < moves; ++k) {
        for (auto& finger : f)
            finger.at = onScreen(finger.at + engine::Vec2{static_cast<float>(uniform() * 20 - 10),
                                                          static_cast<float>(uniform() * 20 - 10)});
        if (!b.move(f)) break;
    }
    b.up(f);
}

// A second finger lands while the first is down and lifts before it.
void Monkey::lateFinger(Budget& b) {
    FingerAt first[1] = {{0, anywhere()}};
    const FingerAt second[1] = {{1, anywhere()}};
    if (!b.down(first)) return;
    b.wait(between(1, 10));
    const bool both = b.down(second);
    const int64_t moves = between(1, 20);
    for (int64_t k = 0; k < moves; ++k) {
        first[0].at = onScreen(first[0].at + engine::Vec2{static_cast<float>(uniform() * 30 - 15),
                                                          static_cast<float>(uniform() * 30 - 15)});
        if (!b.move(first)) break;
    }
    if (both) b.up(second);
    b.up(first);
}

void Monkey::play(TouchSink& sink, int64_t ticks) {
    Budget b(sink, std::max<int64_t>(ticks, 1));
    while (b.left() > 0) {
        const double pick = uniform();
        if (pick < 0.38) tap(b, anywhere());
        else if (pick < 0.66) drag(b);
        else if (pick < 0.76) severalFingers(b);
        else if (pick < 0.86) lateFinger(b);
        else if (pick < 0.92) tap(b, kHomeButton);
        // Pauses let timed changes of screen and pop-ins happen between touches.
        b.wait(uniform() < 0.9 ? between(0, 30) : between(60, 150));
        if (b.left() == 1) b.finish();
    }
}

}  // namespace desktop
