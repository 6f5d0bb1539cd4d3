/*
 * Fetches each random number from the host through the bridge; the single shared instance keeps no
 * state.
 */
#include "kit/UtilitiesRandom.h"

#include "engine/platform/HostBridge.h"
#include "kit/HostClasses.h"

namespace Utilities {

Random* Random::getInstance() {
    static Random instance;
    return &instance;
}

float Random::getRandomZerotoOne() {
    return engine::hostBridge().callStaticFloat(kit::kHostClass, "getRandomZerotoOne", "()F").value_or(0.f);
}

}  // namespace Utilities
