// PNG encoding: what is encoded decodes to the same pixels, whatever the size
// and content, with or without alpha; an encoder used again gives the same
// bytes as a new one; sizes it cannot write give nothing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/media/Image.h"
#include "engine/media/PngEncoder.h"

using namespace engine;

namespace {

// Pictures with chosen content are encoded, checked as PNG chunk streams and decoded again for a
// pixel comparison. One encoder is deliberately kept across sizes, patterns and alpha modes, so
// state left over from an earlier picture would show up as wrong pixels or differing bytes. The
// pictures are generated without outside randomness, so a failure can be repeated.
enum class Pattern { Flat, Gradient, Noise };

// Premultiplied RGBA; with `alpha` the alpha varies (including 0 and 255).
std::vector<uint8_t> picture(int w, int h, Pattern p, bool alpha) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    uint32_t seed = 99;
    // Seven values picked by (x + 3y) % 7, so neighbours differ: (0,0) gets 255, (1,0) gets 0 and
    // (0,1) gets 128.
    const uint8_t alphas[] = {255, 0, 1, 128, 254, 255, 37};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &px[(size_t(y) * w + x) * 4];
            const unsigned a = alpha ? alphas[size_t(x + 3 * y) % 7] : 255;
            for (int c = 0; c < 3; ++c) {
                unsigned v = 90;
                if (p == Pattern::Gradient) v = unsigned(x * 7 + y * 3 + c * 50) & 255;
                // The top byte is taken because the low bits of such a generator repeat after
                // short periods.
                if (p == Pattern::Noise) v = (seed = seed * 1664525u + 1013904223u) >> 24;
                // Premultiplies with rounding, which keeps colour at or below alpha: 90 at alpha
                // 128 gives (11520 + 127) / 255 = 45.
                q[c] = uint8_t((v * a + 127) / 255);
            }
            q[3] = uint8_t(a);
        }
    return px;
}

// Every chunk's checksum holds, IHDR comes first and IEND last.
bool wellFormed(std::span<const uint8_t> png) {
    // The smallest size worth reading: 8 signature bytes and one chunk without data, 12 bytes.
    if (png.size() < 8 + 12 || std::memcmp(png.data() + 1, "PNG", 3) != 0) return false;
    size_t at = 8;
    bool first = true;
    while (at + 12 <= png.size()) {
        const uint32_t len = uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        // Checked before the checksum is read, so a wrong length cannot lead past the end.
        if (at + 12 + len > png.size()) return false;
        const uint8_t* crcAt = png.data() + at + 8 + len;
        const uint32_t crc = uint32_t(crcAt[0]) << 24 | crcAt[1] << 16 | crcAt[2] << 8 | crcAt[3];
        // The checksum covers the 4 type bytes and the data but not the length field.
        if (crc32(0, png.data() + at + 4, len + 4) != crc) return false;
        if (first && std::memcmp(png.data() + at + 4, "IHDR", 4) != 0) return false;
        first = false;
        // Bytes after IEND count as malformed.
        if (std::memcmp(png.data() + at + 4, "IEND", 4) == 0) return at + 12 == png.size();
        at += 12 + len;
    }
    return false;
}

TEST(PngEncoder, WhatIsEncodedDecodesToTheSamePixels) {
    struct Size2 {
        int w, h;
    };
    // Single rows and columns cover pictures in which a pixel has no neighbour above or to the
    // left.
    const Size2 sizes[] = {{1, 1}, {1, 9}, {7, 1}, {5, 3}, {33, 17}, {640, 4}};
    PngEncoder encoder;
    for (const Size2 s : sizes)
        for (Pattern p : {Pattern::Flat, Pattern::Gradient, Pattern::Noise})
            for (bool alpha : {false, true}) {
                SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " pattern " << int(p) << " alpha " << alpha);
                const auto px = picture(s.w, s.h, p, alpha);
                const auto png = encoder.encode(s.w, s.h, px.data(), alpha);
                ASSERT_TRUE(wellFormed(png));
                const auto decoded = decodeImage(png);
                ASSERT_TRUE(decoded);
                ASSERT_EQ(decoded->width, s.w);
                ASSERT_EQ(decoded->height, s.h);
                for (size_t i = 0; i < px.size(); i += 4) {
                    // Straight alpha in the file: a partly clear pixel may come back one step off.
                    const int slack = px[i + 3] == 255 || px[i + 3] == 0 ? 0 : 1;
                    for (int c = 0; c < 4; ++c)
                        ASSERT_LE(std::abs(int(decoded->rgba[i + c]) - int(px[i + c])), slack) << "byte " << i + c;
                }
            }
}

// Keeps the bytes of one encode call so they can be compared after the same encoder has run again.
std::vector<uint8_t> copy(std::span<const uint8_t> s) { return {s.begin(), s.end()}; }

TEST(PngEncoder, AnEncoderUsedAgainGivesWhatANewOneGives) {
    const auto big = picture(64, 48, Pattern::Noise, true);
    const auto small = picture(3, 5, Pattern::Gradient, false);
    PngEncoder used;
    const auto first = copy(used.encode(64, 48, big.data(), true));
    // A small picture straight after a large one would reveal leftovers from the larger.
    const auto afterBig = copy(used.encode(3, 5, small.data(), false));
    PngEncoder fresh;
    EXPECT_EQ(afterBig, copy(fresh.encode(3, 5, small.data(), false)));
    EXPECT_EQ(first, copy(used.encode(64, 48, big.data(), true)));
    EXPECT_EQ(encodePng(64, 48, big.data(), true), first);
}

TEST(PngEncoder, SizesItCannotWriteGiveNothing) {
    const uint8_t px[4] = {1, 2, 3, 255};
    PngEncoder encoder;
    EXPECT_TRUE(encoder.encode(0, 1, px, false).empty());
    EXPECT_TRUE(encoder.encode(1, -3, px, false).empty());
    // The buffer holds a single pixel, so the size has to be refused before any pixels are read.
    EXPECT_TRUE(encoder.encode(kMaxImageSide + 1, 1, px, false).empty());
    EXPECT_TRUE(encoder.encode(1, 1, nullptr, false).empty());
    EXPECT_FALSE(encoder.encode(1, 1, px, false).empty());  // and it still works after
}

}  // namespace
