// The engine's own rasteriser: draws into a block of RGBA pixels (premultiplied
// alpha, rows top to bottom) on the CPU with every blend function, bilinear
// sampling, tint, opacity and scissor clips. Render textures and screenshots
// use it, so they work in tests and headless runs without any window; the SDL
// backend uses it too where SDL's own renderer cannot express a blend function.
//
// Pixel centres decide coverage (the rule GPUs use), so quads that share an
// edge never blend a pixel twice and the picture matches a GPU's up to rounding.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

namespace detail {
struct TexMap;
}

class SoftwareRenderer final : public Renderer {
public:
    // The instruction sets the pixel loops may use, each drawing exactly the
    // same pixels. A renderer starts on the best one the processor has; tests
    // pick lower ones to check that every path agrees.
    enum class PixelPath { Scalar, Sse2, Avx2 };
    static PixelPath bestPixelPath();

    SoftwareRenderer() = default;

    // Lowered to the best path the processor has.
    void setPixelPath(PixelPath path);
    PixelPath pixelPath() const { return path_; }

    // Draws into `pixels` (width x height RGBA, not owned). `space` is the size of
    // the target space spread over the whole buffer (origin bottom-left, y up).
    // An `opaque` target (RGB) keeps every alpha at 255. Drops all clips.
    void setTarget(uint8_t* pixels, int width, int height, Size space, bool opaque = false);
    int width() const { return width_; }
    int height() const { return height_; }

    // Fills the whole target with a premultiplied colour, ignoring clips.
    void clear(Color4B premultiplied);

    void drawTexture(const Texture& texture, const Rect& texRect, bool rotated, const Quad& quad, Color4B color,
                     BlendFunc blend) override;
    void drawSolid(const Quad& quad, Color4B color, BlendFunc blend) override;
    void drawQuadBatch(const Texture& texture, const Rect& texRect, std::span<const ColoredQuad> quads,
                       BlendFunc blend) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;

    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open, rows from the top
    };

private:
    struct Source;
    void drawMapped(const Source& src, const Vec2 (&corner)[4], const Vec2 (&uv)[4]);
    void fillPolygon(const Source& src, const detail::TexMap& map, const Vec2* poly, int n);
    PixelRect currentClip() const;
    Vec2 toPixels(Vec2 p) const { return {p.x * scaleX_, (spaceHeight_ - p.y) * scaleY_}; }

    uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float spaceHeight_ = 0.f;
    uint32_t alphaMask_ = 0;
    PixelPath path_ = bestPixelPath();
    std::vector<PixelRect> clips_;
    std::vector<uint32_t> row_;  // one row of source pixels, reused
};

}  // namespace engine
