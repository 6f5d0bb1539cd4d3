/*
 * Shapes the engine's random draws into cases, bytes and colours.
 */
#include "kit/RandomIdioms.h"

#include "engine/platform/Random.h"

namespace kit {

double random01() { return engine::random::uniform01(); }

int chooseOneOf(int k) {
    if (k <= 0) return 0;
    const int percent = static_cast<int>(random01() * 100);
    // percent is 0 to 99, so for k = 3 case 0 gets 34 values, the others 33.
    return percent % k;
}

uint8_t randomByte() { return static_cast<uint8_t>(engine::random::arc4random() & 0xFF); }

engine::Color3B randomColor() {
    const uint8_t r = randomByte();
    const uint8_t g = randomByte();
    const uint8_t b = randomByte();
    return {r, g, b};
}

}  // namespace kit
