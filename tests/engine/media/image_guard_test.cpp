// JPEGs whose Huffman tables claim more codes than a table holds are refused
// before the decoder sees them (the decoder would write past its tables);
// good JPEGs still decode. The fuzzer found the first of these inputs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/media/Image.h"
#include "engine/platform/FileSystem.h"

using namespace engine;

namespace {

std::vector<uint8_t> seed(const char* name) {
    const char* src = std::getenv("NESTLING_SOURCE_DIR");
    const std::filesystem::path root = src ? std::filesystem::path(src) : std::filesystem::path(__FILE__).parent_path() / "../../..";
    auto bytes = fs::readFile(root / "fuzz" / "seeds" / "image" / name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or(std::vector<uint8_t>{});
}

TEST(ImageGuard, OverfullHuffmanTablesAreRefused) {
    for (const char* name : {"huffman-overflow.jpg", "huffman-overflow-fill.jpg"}) {  // the second starts FF FF D8
        std::string why;
        EXPECT_FALSE(decodeImage(seed(name), &why)) << name;
        EXPECT_NE(why.find("Huffman"), std::string::npos) << name;
    }
    std::string why;

    // The smallest such file: a DHT segment whose sixteen counts add up to 4080.
    std::vector<uint8_t> crafted{0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00};
    crafted.insert(crafted.end(), 16, 0xFF);
    crafted.insert(crafted.end(), {0xFF, 0xD9});
    EXPECT_FALSE(decodeImage(crafted));

    auto good = decodeImage(seed("photo.jpg"), &why);
    ASSERT_TRUE(good) << why;
    EXPECT_EQ(good->width, 9);
    EXPECT_EQ(good->height, 6);
}

}  // namespace
