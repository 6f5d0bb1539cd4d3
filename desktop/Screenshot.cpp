// Drawing the running scene into a PNG file.
#include "desktop/Screenshot.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/media/Image.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/SoftwareRenderer.h"

namespace desktop {

std::vector<uint8_t> renderScene(engine::Size pixels) {
    const int w = static_cast<int>(std::lround(pixels.width));
    const int h = static_cast<int>(std::lround(pixels.height));
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    engine::SoftwareRenderer renderer;
    engine::Director& director = engine::Director::instance();
    renderer.setTarget(rgba.data(), w, h, director.winSize(), true);
    renderer.clear({0, 0, 0, 255});
    director.drawScene(renderer);
    return rgba;
}

bool saveScreenshot(const std::filesystem::path& file, engine::Size pixels, std::string* error) {
    const int w = static_cast<int>(std::lround(pixels.width));
    const int h = static_cast<int>(std::lround(pixels.height));
    if (w <= 0 || h <= 0) {
        if (error) *error = "the picture has no pixels";
        return false;
    }
    const std::vector<uint8_t> rgba = renderScene(pixels);
    const std::vector<uint8_t> png = engine::encodePng(w, h, rgba.data(), false);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!engine::fs::writeFileAtomic(file, png)) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace desktop
