// What nodes draw through. Corners are in the target's space (design points for
// the screen, texture pixels for a render texture); the backend maps them to
// pixels. Colours carry the node's tint and opacity, not premultiplied.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// The four corners of a quad: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vec2 bl, br, tl, tr;
};

// One quad of a batch with its own colour (a particle).
struct ColoredQuad {
    Quad quad;
    Color4B color;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws the part `texRect` (texture pixels, origin top-left of the picture)
    // of `texture` onto `quad`. `rotated` means the picture is stored turned
    // 90 degrees clockwise in the texture (sprite sheets).
    virtual void drawTexture(const Texture& texture, const Rect& texRect, bool rotated, const Quad& quad,
                             Color4B color, BlendFunc blend) = 0;
    // Fills a quad with a flat colour.
    virtual void drawSolid(const Quad& quad, Color4B color, BlendFunc blend) = 0;
    // Draws many quads showing the same part of one texture, each with its own
    // colour (particles). Backends batch them; the default draws them one by one.
    virtual void drawQuadBatch(const Texture& texture, const Rect& texRect, std::span<const ColoredQuad> quads,
                               BlendFunc blend) {
        for (const ColoredQuad& q : quads) drawTexture(texture, texRect, false, q.quad, q.color, blend);
    }

    // Restricts drawing to a rectangle in the target's space until popClip();
    // nested clips intersect.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;
};

// Holds a clip for the lifetime of the scope (custom drawing steps).
class ClipScope {
public:
    ClipScope(Renderer& renderer, const Rect& rect) : renderer_(renderer) { renderer_.pushClip(rect); }
    ~ClipScope() { renderer_.popClip(); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    Renderer& renderer_;
};

// Draws nothing; counts calls (tests of visiting and draw order).
class CountingRenderer : public Renderer {
public:
    void drawTexture(const Texture&, const Rect&, bool, const Quad&, Color4B, BlendFunc) override { ++textureDraws; }
    void drawSolid(const Quad&, Color4B, BlendFunc) override { ++solidDraws; }
    void pushClip(const Rect&) override { ++clips; }
    void popClip() override {}
    int textureDraws = 0;
    int solidDraws = 0;
    int clips = 0;
};

}  // namespace engine
