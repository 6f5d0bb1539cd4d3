// The random sources the game names (`lrand48`, `arc4random`) behind one seam:
// the system's generators by default, seeded deterministic ones for tests and
// headless runs so that a run repeats exactly.
#pragma once

#include <cstdint>
#include <optional>

namespace engine::random {

// Non-negative value in [0, 2^31), like POSIX lrand48().
long lrand48();
// Uniform 32-bit value, like arc4random().
uint32_t arc4random();
// lrand48() * 2^-31: uniform in [0, 1).
double uniform01();
// Uniform in [0, 1) from the engine's own stream (particles and other effects),
// kept apart from the game's generators so that effects never shift the game's
// random sequences. seed() seeds it too; unseeded it starts from the system's entropy.
double effects01();

// One step of the splitmix64 generator over `state`: the seeded arc4random and
// any other stream that must not draw from the game's sources (the desktop host's).
inline uint64_t splitmix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Switches both sources to deterministic generators seeded with `seed`.
void seed(uint64_t seed);
// Switches back to the system generators.
void useSystem();
// The seed in use, or nullopt for the system generators.
std::optional<uint64_t> currentSeed();

}  // namespace engine::random
