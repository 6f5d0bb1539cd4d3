/*
 * Turns quads, tints, blend functions and clip rectangles into SDL calls, or hands them to the
 * software rasteriser when direct_ is false. beginFrame measures the output and sets the scale
 * that addQuad and pushClip rely on, so it has to run before any drawing; endFrame shows the
 * software picture, if there is one, and presents. On the direct path a draw call finds or makes
 * the texture's SDL copy, appends vertices and flushes them at once, which leaves the vertex and
 * index lists empty between calls.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/media/Texture.h"
#include "engine/platform/Log.h"

namespace engine {

// A texture's copy in SDL, kept in Texture::backendCache and refreshed when the
// texture's generation changes.
struct SdlRenderer::GpuTexture {
    SDL_Texture* texture = nullptr;
    // An SDL texture works only with the renderer that made it, so gpuTexture() compares this
    // before reusing the copy.
    SDL_Renderer* owner = nullptr;
    // The Texture generation last uploaded; a different number there triggers a new upload.
    uint64_t generation = 0;
    bool smooth = true;
    // Runs when the last shared pointer goes, usually with the Texture. ~SdlRenderer nulls the
    // pointer first, which prevents a second destroy.
    ~GpuTexture() {
        if (texture) SDL_DestroyTexture(texture);
    }
};

namespace {

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    // The cases above all return, so this serves only a value they do not list.
    return SDL_BLENDFACTOR_ONE;
}

// The same factors for colour and alpha, as the engine's blend functions mean.
SDL_BlendMode sdlBlend(BlendFunc b) {
    // Composing only encodes the mode. Whether the renderer accepts it shows when it is set on a
    // texture or on the renderer.
    return SDL_ComposeCustomBlendMode(sdlFactor(b.src), sdlFactor(b.dst), SDL_BLENDOPERATION_ADD, sdlFactor(b.src),
                                      sdlFactor(b.dst), SDL_BLENDOPERATION_ADD);
}

// Whether the renderer takes custom blend modes (SDL's software renderer does not).
bool supportsCustomBlending(SDL_Renderer* r) {
    // Probes with a throwaway 1x1 texture, because SDL reports an unsupported mode through the
    // result of setting it. Both modes must be accepted.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!t) return false;
    const bool ok = SDL_SetTextureBlendMode(t, sdlBlend(BlendFunc::premultiplied())) == 0 &&
                    SDL_SetTextureBlendMode(t, sdlBlend(BlendFunc::erase())) == 0;
    SDL_DestroyTexture(t);
    return ok;
}

}  // namespace

// The caller owns the result, which is null if both attempts fail. The software fallback is
// created without the vsync flag.
SDL_Renderer* SdlRenderer::createFor(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
    logf("renderer: no accelerated renderer (%s); drawing in software", SDL_GetError());
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size space) : renderer_(renderer), space_(space) {
    SDL_RendererInfo info{};
    // The order matters: a null renderer is never queried, and the flags are read only once the
    // query has succeeded. The answer holds for the life of this object.
    direct_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
              supportsCustomBlending(renderer_);
}

SdlRenderer::~SdlRenderer() {
    // Textures must go before their renderer does; a Texture that outlives us
    // then simply makes a new copy for the next renderer.
    for (auto& weak : made_)
        if (auto g = weak.lock(); g && g->texture) {
            // Clearing the pointer stops the GpuTexture destructor from destroying it again, and
            // makes gpuTexture() build a new copy if the Texture is drawn later.
            SDL_DestroyTexture(g->texture);
            g->texture = nullptr;
            g->owner = nullptr;
        }
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
}

void SdlRenderer::beginFrame(Color4B clear) {
    if (!renderer_) return;
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    // Output pixels per unit of target space: 640 units over 1280 pixels give 2. An empty space
    // falls back to 1 instead of dividing by zero.
    scaleX_ = space_.width > 0 ? static_cast<float>(outW_) / space_.width : 1.f;
    scaleY_ = space_.height > 0 ? static_cast<float>(outH_) / space_.height : 1.f;
    // Clips left unpopped by the previous frame are dropped, both here and in SDL, so the two
    // agree.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (direct_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
        return;
    }
    // Four bytes a pixel, with a negative size counted as zero. Resizing may move the buffer, so
    // the software renderer, which does not own it, is given the pointer afresh after this.
    frame_.resize(static_cast<size_t>(std::max(0, outW_)) * static_cast<size_t>(std::max(0, outH_)) * 4u);
    software_.setTarget(frame_.data(), outW_, outH_, space_, true);
    software_.clear(clear);
}

void SdlRenderer::endFrame(bool present) {
    if (!renderer_) return;
    if (!direct_ && outW_ > 0 && outH_ > 0) {
        // The streaming texture is kept between frames and remade when the output size changes or
        // an earlier creation failed.
        if (!frameTexture_ || frameTextureW_ != outW_ || frameTextureH_ != outH_) {
            if (frameTexture_) SDL_DestroyTexture(frameTexture_);
            frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, outW_, outH_);
            frameTextureW_ = outW_;
            frameTextureH_ = outH_;
        }
        if (frameTexture_) {
            SDL_UpdateTexture(frameTexture_, nullptr, frame_.data(), outW_ * 4);
            // The frame is already fully composed, so it replaces what is there instead of
            // blending with it.
            SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
        }
    }
    if (present) SDL_RenderPresent(renderer_);
}

void SdlRenderer::drawScene(Director& director, bool present) {
    beginFrame();
    director.drawScene(*this);
    endFrame(present);
}

// Returns the SDL copy of the texture, up to date in pixels and filtering, or null if SDL cannot
// make one. The copy belongs to the texture's cache, so callers must not destroy it.
SDL_Texture* SdlRenderer::gpuTexture(const Texture& texture) {
    // The cast is unchecked: backendCache must hold either nothing or a GpuTexture.
    auto g = std::static_pointer_cast<GpuTexture>(texture.backendCache);
    bool fresh = false;
    // A new copy is needed when there is none, when it belongs to another renderer, or when its
    // renderer has gone and taken the SDL texture with it.
    if (!g || g->owner != renderer_ || !g->texture) {
        fresh = true;
        g = std::make_shared<GpuTexture>();
        g->owner = renderer_;
        g->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                       texture.height());
        if (!g->texture) {
            logf("renderer: cannot make a texture of %s: %s", texture.name().c_str(), SDL_GetError());
            return nullptr;
        }
        texture.backendCache = g;
        // made_ holds weak references only, so it keeps no copy alive. Dropping expired ones on
        // each addition stops the list growing as textures come and go.
        made_.erase(std::remove_if(made_.begin(), made_.end(), [](const auto& w) { return w.expired(); }), made_.end());
        made_.push_back(g);
    }
    if (g->generation != texture.generation()) {
        SDL_UpdateTexture(g->texture, nullptr, texture.pixels(), texture.width() * 4);
        g->generation = texture.generation();
    }
    // A fresh copy has its scale mode set even if `smooth` already matches, because that field's
    // initial value says nothing about what SDL chose.
    if (fresh || g->smooth != texture.isSmooth()) {
        SDL_SetTextureScaleMode(g->texture, texture.isSmooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        g->smooth = texture.isSmooth();
    }
    return g->texture;
}

void SdlRenderer::addQuad(const Quad& q, const Vec2 (&uv)[4], Color4B c) {
    // Indices count from the start of the whole list, so the second quad of a batch uses 4 to 7.
    const int base = static_cast<int>(vertices_.size());
    // The textures hold premultiplied colours, so the tint is premultiplied too.
    const SDL_Color col{static_cast<Uint8>((c.r * c.a + 127) / 255), static_cast<Uint8>((c.g * c.a + 127) / 255),
                        static_cast<Uint8>((c.b * c.a + 127) / 255), c.a};
    // The order must match that of the uv array: bl, br, tl, tr.
    const Vec2 corners[4] = {q.bl, q.br, q.tl, q.tr};
    for (int i = 0; i < 4; ++i) {
        // Target space has y up and SDL has y down: in a space 960 high at scale 2, y = 900 lands
        // on row 120.
        const Vec2 p{corners[i].x * scaleX_, (space_.height - corners[i].y) * scaleY_};
        vertices_.push_back({{p.x, p.y}, col, {uv[i].x, uv[i].y}});
    }
    // Two triangles, bl-br-tl and tl-br-tr, sharing the diagonal from br to tl.
    for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + i);
}

void SdlRenderer::flushGeometry(SDL_Texture* texture, BlendFunc blend) {
    if (vertices_.empty()) return;
    // SDL takes the blend mode from the texture when there is one and from the draw state
    // otherwise. Both persist between calls, so the mode is set at every flush.
    if (texture) {
        SDL_SetTextureBlendMode(texture, sdlBlend(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

namespace {

// Normalised texture coordinates of the quad corners (bl, br, tl, tr).
void normalisedCorners(const Texture& t, const Rect& r, bool rotated, Vec2 (&uv)[4]) {
    const float iw = 1.f / static_cast<float>(std::max(1, t.width())), ih = 1.f / static_cast<float>(std::max(1, t.height()));
    const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    // A rotated region lies on its side in the texture, h wide and w tall, while w and h stay the
    // upright size. A 30 x 50 rect at (10, 20) covers x 10 to 60 and y 20 to 50; the quad's bottom
    // edge runs down the texture from (10, 20) to (10, 50).
    if (rotated) {
        uv[0] = {x * iw, y * ih};
        uv[1] = {x * iw, (y + w) * ih};
        uv[2] = {(x + h) * iw, y * ih};
        uv[3] = {(x + h) * iw, (y + w) * ih};
    } else {
        // Texture rows run from the top, so the bottom corners take y + h.
        uv[0] = {x * iw, (y + h) * ih};
        uv[1] = {(x + w) * iw, (y + h) * ih};
        uv[2] = {x * iw, y * ih};
        uv[3] = {(x + w) * iw, y * ih};
    }
}

}  // namespace

void SdlRenderer::drawTexture(const Texture& texture, const Rect& texRect, bool rotated, const Quad& quad, Color4B color,
                              BlendFunc blend) {
    if (!direct_) {
        software_.drawTexture(texture, texRect, rotated, quad, color, blend);
        return;
    }
    SDL_Texture* t = gpuTexture(texture);
    if (!t) return;
    Vec2 uv[4];
    normalisedCorners(texture, texRect, rotated, uv);
    addQuad(quad, uv, color);
    flushGeometry(t, blend);
}

void SdlRenderer::drawSolid(const Quad& quad, Color4B color, BlendFunc blend) {
    if (!direct_) {
        software_.drawSolid(quad, color, blend);
        return;
    }
    // Without a texture the coordinates have no effect, so zeros will do.
    const Vec2 uv[4] = {};
    addQuad(quad, uv, color);
    flushGeometry(nullptr, blend);
}

void SdlRenderer::drawQuadBatch(const Texture& texture, const Rect& texRect, std::span<const ColoredQuad> quads,
                                BlendFunc blend) {
    if (!direct_) {
        software_.drawQuadBatch(texture, texRect, quads, blend);
        return;
    }
    SDL_Texture* t = gpuTexture(texture);
    if (!t) return;
    Vec2 uv[4];
    normalisedCorners(texture, texRect, false, uv);
    // The quads share one region and one blend function, so they go out in a single SDL call, each
    // with its own tint in its vertices.
    for (const ColoredQuad& q : quads) addQuad(q.quad, uv, q.color);
    flushGeometry(t, blend);
}

void SdlRenderer::pushClip(const Rect& rect) {
    if (!direct_) {
        software_.pushClip(rect);
        return;
    }
    // Clamping comes before rounding, so a huge coordinate cannot overflow the int.
    auto px = [](float v, int limit) { return static_cast<int>(std::lround(std::clamp(v, 0.f, static_cast<float>(limit)))); };
    SDL_Rect r{0, 0, 0, 0};
    // A rectangle with an infinite or NaN edge stays empty, so nothing is drawn under it.
    if (std::isfinite(rect.minX()) && std::isfinite(rect.maxX()) && std::isfinite(rect.minY()) && std::isfinite(rect.maxY())) {
        const int x0 = px(rect.minX() * scaleX_, outW_), x1 = px(rect.maxX() * scaleX_, outW_);
        // The flip makes maxY the top row: y 100 to 300 in a space 960 high at scale 1 becomes
        // rows 660 to 860.
        const int y0 = px((space_.height - rect.maxY()) * scaleY_, outH_), y1 = px((space_.height - rect.minY()) * scaleY_, outH_);
        r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // The top entry already includes those below it, so intersecting with it alone is enough, and
    // popping restores the outer clip as it was.
    if (!clips_.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&r, &clips_.back(), &both)) both = {0, 0, 0, 0};
        r = both;
    }
    // An empty result is pushed as well, so that each popClip() still matches its pushClip().
    clips_.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    if (!direct_) {
        software_.popClip();
        return;
    }
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect& r = clips_.back();
    if (r.w <= 0 || r.h <= 0) {
        // SDL takes an empty clip as "no clip"; a one-pixel clip outside the output draws nothing.
        const SDL_Rect none{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
