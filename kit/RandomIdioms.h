// The game's ways of drawing random numbers, all from the engine's seedable
// sources (`lrand48`, `arc4random`) so headless runs repeat exactly.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace kit {

// r = lrand48() * 2^-31, uniform in [0, 1).
double random01();
// One of k cases: the integer part of r * 100, modulo k (case 0 is slightly
// more likely when 100 is not a multiple of k). k must be positive.
int chooseOneOf(int k);
// Which of two numbered variants (1 or 2) a counter or random integer picks: (value mod 2) + 1.
constexpr int variantOfTwo(long value) { return static_cast<int>(((value % 2) + 2) % 2) + 1; }
// One random byte: arc4random() & 0xFF.
uint8_t randomByte();
// Three random bytes, red then green then blue.
engine::Color3B randomColor();

}  // namespace kit
