// The SDL2 backend of the renderer, drawing into an SDL_Renderer (a window's,
// or a software one over a surface). Where SDL's renderer can express every
// blend function (the accelerated GL and Direct3D ones) quads go straight to it
// as textured triangles; where it cannot (SDL's software renderer), each frame
// is painted by the engine's software renderer and shown as one picture, so
// both give the same picture up to rounding.
//
//   SDL_Renderer* sdl = SdlRenderer::createFor(window);
//   SdlRenderer renderer(sdl);           // design space 640 x 960 over the output
//   renderer.drawScene(Director::instance());  // clear, draw, present
#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {

class Director;

class SdlRenderer final : public Renderer {
public:
    // Draws through `renderer` (not owned; it must outlive this object), with
    // the target space `space` stretched over the renderer's whole output.
    explicit SdlRenderer(SDL_Renderer* renderer, Size space = {640, 960});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // An accelerated renderer for the window when there is one, else SDL's software renderer.
    static SDL_Renderer* createFor(SDL_Window* window, bool vsync = true);

    // True when SDL's renderer draws the quads itself; false when frames are
    // painted by the software renderer.
    bool drawsDirectly() const { return direct_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // Starts a frame over the whole output, cleared to `clear`.
    void beginFrame(Color4B clear = {0, 0, 0, 255});
    // Finishes the frame; presents it when asked.
    void endFrame(bool present = true);
    // One whole frame of the director's scene.
    void drawScene(Director& director, bool present = true);

    void drawTexture(const Texture& texture, const Rect& texRect, bool rotated, const Quad& quad, Color4B color,
                     BlendFunc blend) override;
    void drawSolid(const Quad& quad, Color4B color, BlendFunc blend) override;
    void drawQuadBatch(const Texture& texture, const Rect& texRect, std::span<const ColoredQuad> quads,
                       BlendFunc blend) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;

    struct GpuTexture;

private:
    SDL_Texture* gpuTexture(const Texture& texture);
    void applyClip();
    void addQuad(const Quad& quad, const Vec2 (&uv)[4], Color4B color);
    void flushGeometry(SDL_Texture* texture, BlendFunc blend);

    SDL_Renderer* renderer_;
    Size space_;
    bool direct_ = false;
    int outW_ = 0, outH_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // Every GPU texture made here, so they can be let go before the SDL renderer is.
    std::vector<std::weak_ptr<GpuTexture>> made_;
    // The software path: the frame's pixels and the texture that shows them.
    std::vector<uint8_t> frame_;
    SoftwareRenderer software_;
    SDL_Texture* frameTexture_ = nullptr;
    int frameTextureW_ = 0, frameTextureH_ = 0;
};

}  // namespace engine
