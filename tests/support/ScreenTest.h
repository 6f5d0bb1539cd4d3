// GoogleTest fixture over the screen-test harness: every test gets a fresh
// harness and fails early, with a hint, when the placeholder pack is missing.
#pragma once

#include <gtest/gtest.h>

#include "support/ScreenHarness.h"

namespace support {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.hasAssetPack()) << "no placeholder pack at " << h.assetRoot()
                                      << "; build the asset_pack target first";
    }

    ScreenHarness h;
};

}  // namespace support
