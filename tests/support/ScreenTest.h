// GoogleTest fixture over the screen-test harness: every test gets a fresh
// harness and fails early, with a hint, when the placeholder pack is missing;
// and the checks screen tests share.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "support/ScreenHarness.h"

namespace support {

// Touch points pass through view pixels, so positions taken from them are near, not equal.
inline ::testing::AssertionResult near(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 1e-3f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not near (" << expected.x
                                         << ", " << expected.y << ")";
}

// The nodes of a subtree, the root included (0 for none).
inline int countNodes(const engine::Node* node) {
    if (!node) return 0;
    int count = 1;
    for (const engine::Node* c : node->children()) count += countNodes(c);
    return count;
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.hasAssetPack()) << "no placeholder pack at " << h.assetRoot()
                                      << "; build the asset_pack target first";
    }

    ScreenHarness h;
};

}  // namespace support
