// Pictures that would make the decoder misbehave are refused before it sees
// them: JPEGs whose Huffman tables claim more codes than a table holds (it
// would write past its tables), PNGs whose chunks claim more than the file
// holds or whose data inflates beyond what their pixels need (it would
// allocate that much). Good pictures still decode. The fuzzer found the first
// three inputs.
#include <gtest/gtest.h>
#include <zlib.h>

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

    // The same photo with its scan naming tables 3, which no segment defines.
    auto photo = seed("photo.jpg");
    size_t sos = 0;
    for (size_t i = 0; i + 1 < photo.size(); ++i)
        if (photo[i] == 0xFF && photo[i + 1] == 0xDA) sos = i;
    ASSERT_GT(sos, 0u);
    const unsigned components = photo[sos + 4];
    for (unsigned c = 0; c < components; ++c) photo[sos + 6 + 2 * c] = 0x33;
    EXPECT_FALSE(decodeImage(photo, &why));
    EXPECT_FALSE(decodeImage(seed("undefined-table.jpg")));
}

// A PNG chunk: length, type, data, CRC.
void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    const uint32_t n = static_cast<uint32_t>(data.size());
    for (int i = 3; i >= 0; --i) png.push_back(static_cast<uint8_t>(n >> (8 * i)));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uint32_t crc = static_cast<uint32_t>(crc32(0, &png[start], static_cast<uInt>(png.size() - start)));
    for (int i = 3; i >= 0; --i) png.push_back(static_cast<uint8_t>(crc >> (8 * i)));
}

// A 1 x 1 RGBA PNG whose image data inflates to `inflated` bytes.
std::vector<uint8_t> pngInflatingTo(size_t inflated) {
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(png, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
    std::vector<uint8_t> raw(inflated, 0);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(size);
    compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    z.resize(size);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

TEST(ImageGuard, PngsClaimingMoreThanTheyHoldAreRefused) {
    std::string why;
    EXPECT_FALSE(decodeImage(seed("idat-length-overclaim.png"), &why));
    EXPECT_NE(why.find("PNG"), std::string::npos);

    // 5 bytes make the one pixel (a filter byte and RGBA): that decodes.
    auto one = decodeImage(pngInflatingTo(5), &why);
    ASSERT_TRUE(one) << why;
    EXPECT_EQ(one->width, 1);
    // 8 MB of zeros in a 1 x 1 picture: a bomb, refused without inflating it anywhere.
    const auto bomb = pngInflatingTo(8u << 20);
    EXPECT_LT(bomb.size(), 20000u);
    EXPECT_FALSE(decodeImage(bomb, &why));

    // An empty first image-data chunk (the decoder would copy into a buffer it never made).
    auto empty = pngInflatingTo(5);
    std::vector<uint8_t> withEmpty(empty.begin(), empty.begin() + 33);  // signature and IHDR
    chunk(withEmpty, "IDAT", {});
    withEmpty.insert(withEmpty.end(), empty.begin() + 33, empty.end());
    EXPECT_FALSE(decodeImage(withEmpty));

    // A chunk cut short by the end of the file.
    auto cut = pngInflatingTo(5);
    cut.resize(cut.size() - 16);
    EXPECT_FALSE(decodeImage(cut));
}

}  // namespace
