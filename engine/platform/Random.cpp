#include "engine/platform/Random.h"

#include <cstdlib>
#include <random>

namespace engine::random {
namespace {
struct Sources {
    bool seeded = false;
    uint64_t seedValue = 0;
    uint64_t lcg = 0;     // 48-bit state of the drand48 family
    uint64_t mix = 0;     // splitmix64 state for arc4random
    uint64_t effects = 0; // splitmix64 state of the engine's effects stream
    bool effectsReady = false;
};
Sources& sources() {
    static Sources s;
    return s;
}
}  // namespace

long lrand48() {
    Sources& s = sources();
    if (!s.seeded) return ::lrand48();
    // The drand48 linear congruence: X = (a X + c) mod 2^48, result = high 31 bits.
    s.lcg = (0x5DEECE66Dull * s.lcg + 0xB) & ((1ull << 48) - 1);
    return static_cast<long>(s.lcg >> 17);
}

uint32_t arc4random() {
    Sources& s = sources();
    if (!s.seeded) return ::arc4random();
    return static_cast<uint32_t>(splitmix64(s.mix) >> 32);
}

double uniform01() { return static_cast<double>(lrand48()) / 2147483648.0; }

double effects01() {
    Sources& s = sources();
    if (!s.effectsReady) {
        std::random_device rd;
        s.effects = (static_cast<uint64_t>(rd()) << 32) ^ rd();
        s.effectsReady = true;
    }
    return static_cast<double>(splitmix64(s.effects) >> 11) * 0x1.0p-53;
}

void seed(uint64_t value) {
    Sources& s = sources();
    s.seeded = true;
    s.seedValue = value;
    s.lcg = ((value & 0xFFFFFFFFull) << 16) | 0x330E;
    s.mix = value;
    s.effects = value ^ 0xA5A5A5A55A5A5A5Aull;
    s.effectsReady = true;
}

void useSystem() { sources().seeded = false; }

std::optional<uint64_t> currentSeed() {
    const Sources& s = sources();
    if (!s.seeded) return std::nullopt;
    return s.seedValue;
}

}  // namespace engine::random
