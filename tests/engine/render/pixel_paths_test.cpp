// Every pixel path of the software renderer (plain C++, SSE2, AVX2, as far as
// this processor has them) draws exactly the same bytes: random pictures at
// random angles, scales, sub-pixel places, tints and opacities, with every
// blend function, into clear and opaque targets, under clips and over edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TestPictures.h"

using namespace engine;
using namespace enginetest;
using Path = SoftwareRenderer::PixelPath;

namespace {

constexpr int kWidth = 97, kHeight = 61;  // odd sizes: runs of every length, edges of the target

enum class Turn { Shift, Scale, Rotate, Extreme };

struct Case {
    const char* name;
    int texWidth, texHeight;  // the rectangle drawn, inside a larger picture
    Turn turn;
    BlendFunc blend;
    bool opaqueTarget;
    bool tinted;
    bool smooth;
};

const BlendFunc kOver = BlendFunc::premultiplied();
const BlendFunc kAdd{BlendFactor::One, BlendFactor::One};
const BlendFunc kAlphaOver{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
const BlendFunc kAlphaAdd{BlendFactor::SrcAlpha, BlendFactor::One};
const BlendFunc kCut{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
const BlendFunc kCopy{BlendFactor::One, BlendFactor::Zero};
const BlendFunc kErase{BlendFactor::Zero, BlendFactor::Zero};
const BlendFunc kMultiply{BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};

const Case kCases[] = {
    {"shifted", 48, 48, Turn::Shift, kOver, false, false, true},
    {"shifted tinted opaque target", 33, 20, Turn::Shift, kOver, true, true, true},
    {"scaled", 48, 48, Turn::Scale, kOver, false, false, true},
    {"scaled tinted", 17, 9, Turn::Scale, kOver, true, true, true},
    {"rotated", 48, 48, Turn::Rotate, kOver, false, false, true},
    {"rotated tinted opaque target", 48, 48, Turn::Rotate, kOver, true, true, true},
    {"rotated additive", 31, 13, Turn::Rotate, kAdd, false, true, true},
    {"rotated alpha over", 20, 20, Turn::Rotate, kAlphaOver, false, true, true},
    {"rotated alpha additive", 20, 20, Turn::Rotate, kAlphaAdd, true, false, true},
    {"rotated cut", 24, 24, Turn::Rotate, kCut, false, false, true},
    {"rotated copy", 24, 24, Turn::Rotate, kCopy, false, true, true},
    {"rotated clear", 24, 24, Turn::Rotate, kErase, false, false, true},
    {"rotated multiply", 24, 24, Turn::Rotate, kMultiply, true, true, true},
    {"rotated unfiltered", 24, 24, Turn::Rotate, kOver, false, true, false},
    {"two texels wide", 2, 2, Turn::Rotate, kOver, false, true, true},
    {"one texel column", 1, 9, Turn::Rotate, kOver, false, false, true},
    {"one texel row", 9, 1, Turn::Scale, kOver, false, false, true},
    {"extreme transforms", 48, 48, Turn::Extreme, kOver, true, true, true},
};

// Straight colours with clear, opaque and in-between areas (runs of each, and
// noise, so that every shortcut and the full arithmetic are taken), and
// blocks of one colour, opaque or in-between, wide enough for whole steps.
RefPtr<Texture> picture(std::mt19937& rng, int w, int h) {
    std::uniform_int_distribution<int> byte(0, 255);
    return makeTexture(w, h, [&](int x, int y) {
        const int block = (x / 12 + y / 12) % 3;
        if (block == 1) return Color4B{200, 120, 60, 255};
        if (block == 2) return Color4B{40, 220, 160, 110};
        const int band = (x / 5 + y / 3) % 4;
        const int a = band == 0 ? 0 : band == 1 ? 255 : byte(rng);
        return Color4B{static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                       static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(a)};
    });
}

// The corners (bl, br, tl, tr) of a w x h picture turned by `angle` degrees,
// scaled by (sx, sy) and centred on (cx, cy), in target points (y up).
Quad placed(float w, float h, float cx, float cy, float angle, float sx, float sy) {
    const float c = std::cos(angle * 3.14159265f / 180.f), s = std::sin(angle * 3.14159265f / 180.f);
    auto at = [&](float x, float y) {
        x = (x - w / 2) * sx;
        y = (y - h / 2) * sy;
        return Vec2{cx + c * x - s * y, cy + s * x + c * y};
    };
    return {at(0, 0), at(w, 0), at(0, h), at(w, h)};
}

struct Draw {
    Rect texRect;
    bool rotatedFrame;
    Quad quad;
    Color4B color;
    bool clip;
    Rect clipRect;
};

// The draws of one case, random but the same for every path.
std::vector<Draw> drawsFor(const Case& c, std::mt19937& rng, const Texture& tex) {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<Draw> draws;
    for (int i = 0; i < 40; ++i) {
        Draw d;
        // The rectangle sits inside the picture with other texels around it.
        d.texRect = {3, 2, static_cast<float>(c.texWidth), static_cast<float>(c.texHeight)};
        d.rotatedFrame = c.turn == Turn::Rotate && i % 5 == 4 && tex.width() >= 3 + c.texHeight &&
                         tex.height() >= 2 + c.texWidth;
        const float cx = -10.f + unit(rng) * (kWidth + 20.f), cy = -10.f + unit(rng) * (kHeight + 20.f);
        float angle = 0, sx = 1, sy = 1;
        switch (c.turn) {
            case Turn::Shift: break;
            case Turn::Scale:
                sx = 0.3f + unit(rng) * 3.f;
                sy = i % 3 == 0 ? sx : 0.3f + unit(rng) * 3.f;
                if (i % 7 == 0) sx = -sx;  // mirrored
                break;
            case Turn::Rotate:
                angle = unit(rng) * 360.f;
                sx = sy = i % 4 == 0 ? 0.5f + unit(rng) * 2.f : 1.f;
                if (i % 6 == 0) sy = -sy;
                break;
            case Turn::Extreme: {
                const float scales[] = {1e-3f, 0.05f, 40.f, 3000.f, 1e7f};
                angle = unit(rng) * 360.f;
                sx = scales[i % 5];
                sy = scales[(i / 5) % 5];
                break;
            }
        }
        d.quad = placed(static_cast<float>(c.texWidth), static_cast<float>(c.texHeight), cx, cy, angle, sx, sy);
        d.color = c.tinted ? Color4B{static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                                     static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(i % 4 ? byte(rng) : 255)}
                           : kWhite;
        d.clip = i % 8 == 3;
        d.clipRect = {unit(rng) * kWidth / 2, unit(rng) * kHeight / 2, 10 + unit(rng) * kWidth / 2,
                      10 + unit(rng) * kHeight / 2};
        draws.push_back(d);
    }
    return draws;
}

// The target after the case's draws on `path`.
std::vector<uint8_t> paint(const Case& c, Path path, const Texture& tex, const std::vector<Draw>& draws) {
    // A background with some of everything: clear, opaque, half-transparent.
    std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        const uint8_t a = c.opaqueTarget ? 255 : static_cast<uint8_t>((i * 37) % 256);
        px[i] = static_cast<uint8_t>(std::min<size_t>(a, (i * 13) % 256));
        px[i + 1] = static_cast<uint8_t>(std::min<size_t>(a, (i * 7) % 256));
        px[i + 2] = static_cast<uint8_t>(std::min<size_t>(a, (i * 3) % 256));
        px[i + 3] = a;
    }
    SoftwareRenderer r;
    r.setPixelPath(path);
    r.setTarget(px.data(), kWidth, kHeight, {static_cast<float>(kWidth), static_cast<float>(kHeight)},
                c.opaqueTarget);
    for (const Draw& d : draws) {
        if (d.clip) r.pushClip(d.clipRect);
        r.drawTexture(tex, d.texRect, d.rotatedFrame, d.quad, d.color, c.blend);
        if (&d - draws.data() == 17) r.drawSolid(d.quad, d.color, c.blend);  // a flat colour too
        if (d.clip) r.popClip();
    }
    return px;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PixelPaths : public ::testing::TestWithParam<Case> {};

TEST_P(PixelPaths, DrawTheSameBytesAsPlainCode) {
    const Case& c = GetParam();
    const Path best = SoftwareRenderer::bestPixelPath();
    if (best == Path::Scalar) GTEST_SKIP() << "this processor has only the plain path";
    std::mt19937 rng(20261223);
    RefPtr<Texture> tex = picture(rng, c.texWidth + 7, c.texHeight + 5);
    tex->setSmooth(c.smooth);
    const std::vector<Draw> draws = drawsFor(c, rng, *tex);

    SoftwareRenderer probe;
    probe.setPixelPath(Path::Scalar);
    ASSERT_EQ(probe.pixelPath(), Path::Scalar);
    const std::vector<uint8_t> plain = paint(c, Path::Scalar, *tex, draws);
    // The draws did something, so agreeing says something.
    const std::vector<uint8_t> untouched = paint(c, Path::Scalar, *tex, {});
    ASSERT_NE(plain, untouched);

    for (Path path = Path::Sse2; path <= best; path = static_cast<Path>(static_cast<int>(path) + 1)) {
        const std::vector<uint8_t> got = paint(c, path, *tex, draws);
        size_t differing = 0, first = got.size();
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != plain[i]) {
                ++differing;
                first = std::min(first, i);
            }
        EXPECT_EQ(differing, 0u) << "path " << static_cast<int>(path) << ": first difference at pixel ("
                                 << (first / 4) % kWidth << ", " << first / 4 / kWidth << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelPaths, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
});

}  // namespace
