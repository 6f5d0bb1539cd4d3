// Drawing the running scene into a PNG file.
#include "desktop/Screenshot.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/media/PngEncoder.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/SoftwareRenderer.h"

namespace desktop {

void renderScene(engine::Size pixels, std::vector<uint8_t>& rgba) {
    const int w = static_cast<int>(std::lround(pixels.width));
    const int h = static_cast<int>(std::lround(pixels.height));
    rgba.resize(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4);
    engine::SoftwareRenderer renderer;
    engine::Director& director = engine::Director::instance();
    renderer.setTarget(rgba.data(), w, h, director.winSize(), true);
    renderer.clear({0, 0, 0, 255});
    director.drawScene(renderer);
}

std::vector<uint8_t> renderScene(engine::Size pixels) {
    std::vector<uint8_t> rgba;
    renderScene(pixels, rgba);
    return rgba;
}

bool writeScreenshot(const std::filesystem::path& file, int width, int height, const uint8_t* rgba,
                     engine::PngEncoder& encoder, std::string* error) {
    const std::span<const uint8_t> png = encoder.encode(width, height, rgba, false);
    if (png.empty()) {
        if (error) *error = "cannot encode " + file.string();
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!engine::fs::writeFileAtomic(file, png)) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool saveScreenshot(const std::filesystem::path& file, engine::Size pixels, std::string* error) {
    const int w = static_cast<int>(std::lround(pixels.width));
    const int h = static_cast<int>(std::lround(pixels.height));
    if (w <= 0 || h <= 0) {
        if (error) *error = "the picture has no pixels";
        return false;
    }
    // Kept from one screenshot to the next: a tour takes dozens.
    static std::vector<uint8_t> rgba;
    static engine::PngEncoder encoder;
    renderScene(pixels, rgba);
    return writeScreenshot(file, w, h, rgba.data(), encoder, error);
}

}  // namespace desktop
