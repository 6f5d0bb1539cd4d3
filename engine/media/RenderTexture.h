// A picture that can be drawn into: a W x H pixel target that starts
// transparent (RGBA) or black (RGB), keeps what is drawn into it until cleared,
// shows itself as a node (centred on its position, like a sprite) and saves
// itself as a PNG. Drawing into it needs no window: the engine's software
// renderer paints its pixels, so it works the same in tests and headless runs.
//
//   Renderer& r = rt->begin();  rt->drawNode(brush);  rt->end();
//
// Screenshot of the running scene:
//   auto* rt = RenderTexture::create(640, 960, PixelFormat::RGB888);
//   Renderer& r = rt->begin(); Director::instance().drawScene(r); rt->end(); rt->saveToFile(path, false);
#pragma once

#include <filesystem>

#include "engine/core/Node.h"
#include "engine/media/Texture.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGB888 };

class RenderTexture : public Node {
public:
    // Null (and one log line) for a size outside 1..8192 on either side.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    const char* kind() const override { return "RenderTexture"; }

    // Starts drawing into the texture and returns the renderer to draw with. Its
    // target space is the texture's pixels with the origin at the bottom-left,
    // so a 640 x 960 texture takes the design space as it is.
    Renderer& begin();
    Renderer& beginWithClear(Color4F color);
    // Between begin() and end(): draws the node's subtree with the node's own
    // transform and blend functions; the node need not be in any tree.
    void drawNode(Node* node);
    void end();
    bool isDrawing() const { return drawing_ > 0; }

    // Fills the whole texture (straight colour; alpha is ignored for RGB).
    void clear(Color4F color);

    // Writes a PNG, 32-bit RGBA with `withAlpha`, else 24-bit RGB, replacing the
    // file atomically. False (and one log line) on failure.
    bool saveToFile(const std::filesystem::path& path, bool withAlpha) const;

    Texture* texture() const { return texture_.get(); }
    PixelFormat format() const { return format_; }
    int pixelWidth() const { return texture_->width(); }
    int pixelHeight() const { return texture_->height(); }
    // Pixel at column x, row y from the top, premultiplied RGBA (tests, tools).
    Color4B pixelAt(int x, int y) const;

    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    RenderTexture() = default;
    bool init(int width, int height, PixelFormat format);

private:
    RefPtr<Texture> texture_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    SoftwareRenderer renderer_;
    BlendFunc blend_ = BlendFunc::premultiplied();
    int drawing_ = 0;
};

}  // namespace engine
