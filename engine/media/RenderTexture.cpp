/*
 * Keeps a pixel buffer that a software renderer paints and that is also drawn as a textured quad.
 * Initialisation allocates the texture and binds the renderer to it; drawing is then bracketed by
 * begin and end, which may nest through a counter. Pixels are stored premultiplied, with the top
 * row first, and both clearing and pixel reads follow that layout.
 */
#include "engine/media/RenderTexture.h"

#include <algorithm>

#include "engine/media/Image.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    return createWithInit<RenderTexture>(width, height, format);
}

bool RenderTexture::init(int width, int height, PixelFormat format) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        logf("render texture %d x %d: size beyond the limits", width, height);
        return false;
    }
    format_ = format;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    texture_ = RefPtr<Texture>::adopt(new Texture(width, height, std::vector<uint8_t>(bytes, 0), "<render texture>"));
    renderer_.setTarget(texture_->mutablePixels(), width, height,
                        {static_cast<float>(width), static_cast<float>(height)}, format == PixelFormat::RGB888);
    // The zeroed buffer has alpha 0, so the RGB format needs this fill to start as opaque black.
    if (format == PixelFormat::RGB888) renderer_.clear({0, 0, 0, 255});
    setAnchor({0.5f, 0.5f});
    setContentSize(texture_->size());
    return true;
}

Renderer& RenderTexture::begin() {
    // Only the outermost begin binds the target; nested calls just raise the count and return the
    // same renderer.
    if (drawing_++ == 0)
        renderer_.setTarget(texture_->mutablePixels(), texture_->width(), texture_->height(), texture_->size(),
                            format_ == PixelFormat::RGB888);
    return renderer_;
}

Renderer& RenderTexture::beginWithClear(Color4F color) {
    // Inside an outer begin this also wipes what has been drawn so far.
    clear(color);
    return begin();
}

void RenderTexture::drawNode(Node* node) {
    if (!node || drawing_ == 0) return;
    // Starting from identity leaves out the transforms of the node's parents.
    node->visit(renderer_, AffineTransform::identity());
}

void RenderTexture::end() {
    if (drawing_ == 0) return;
    // Nested ends only lower the count, so the texture is touched once, after the outermost one.
    if (--drawing_ == 0) texture_->touch();
}

void RenderTexture::clear(Color4F c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    const float a = format_ == PixelFormat::RGB888 ? 1.f : std::clamp(c.a, 0.f, 1.f);
    // Colour is multiplied by alpha before rounding: straight (1, 0.5, 0, 0.5) is stored as 128,
    // 64, 0, 128.
    renderer_.clear({byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a)});
    texture_->touch();
}

bool RenderTexture::saveToFile(const std::filesystem::path& path, bool withAlpha) const {
    const auto png = encodePng(texture_->width(), texture_->height(), texture_->pixels(), withAlpha);
    if (png.empty()) {
        logf("render texture: cannot encode %s", path.c_str());
        return false;
    }
    return fs::writeFileAtomic(path, png);
}

Color4B RenderTexture::pixelAt(int x, int y) const {
    // Outside the picture the result equals a fully transparent pixel, so callers cannot tell the
    // two apart.
    if (x < 0 || y < 0 || x >= texture_->width() || y >= texture_->height()) return {0, 0, 0, 0};
    // Four bytes per pixel, rows packed: in a texture 640 wide, (3, 2) starts at byte (2 * 640 +
    // 3) * 4 = 5132.
    const uint8_t* p = texture_->pixels() + (static_cast<size_t>(y) * static_cast<size_t>(texture_->width()) + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& world) {
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    const Color3B c = color();
    renderer.drawTexture(*texture_, {0, 0, w, h}, false,
                         {world.apply(Vec2{0, 0}), world.apply(Vec2{w, 0}), world.apply(Vec2{0, h}), world.apply(Vec2{w, h})},
                         {c.r, c.g, c.b, opacity()}, blend_);
}

}  // namespace engine
