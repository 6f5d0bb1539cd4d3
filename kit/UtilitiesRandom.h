// Random numbers drawn by the host.
#pragma once

namespace Utilities {

class Random {
public:
    // Created on first use and never destroyed.
    static Random* getInstance();

    // The host's random value in [0, 1]; 0 when the host has no such method.
    float getRandomZerotoOne();

private:
    Random() = default;
};

}  // namespace Utilities
