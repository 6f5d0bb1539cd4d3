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

namespace {
// The scene as a PNG file's bytes; empty (and `error` set) for a picture of no pixels.
std::vector<uint8_t> screenshotPng(engine::Size pixels, std::string* error) {
    const int w = static_cast<int>(std::lround(pixels.width));
    const int h = static_cast<int>(std::lround(pixels.height));
    if (w <= 0 || h <= 0) {
        if (error) *error = "the picture has no pixels";
        return {};
    }
    const std::vector<uint8_t> rgba = renderScene(pixels);
    return engine::encodePng(w, h, rgba.data(), false);
}

constexpr int kMaxSameStem = 9999;
}  // namespace

bool saveScreenshot(const std::filesystem::path& file, engine::Size pixels, std::string* error) {
    const std::vector<uint8_t> png = screenshotPng(pixels, error);
    if (png.empty()) return false;
    if (file.has_parent_path() && !engine::fs::makeFolders(file.parent_path(), error)) return false;
    return engine::fs::writeFileAtomic(file, png, error);
}

std::optional<std::filesystem::path> saveNewScreenshot(const std::filesystem::path& dir, const std::string& stem,
                                                       engine::Size pixels, std::string* error) {
    const std::vector<uint8_t> png = screenshotPng(pixels, error);
    if (png.empty() || !engine::fs::makeFolders(dir, error)) return std::nullopt;
    auto staged = engine::fs::StagedFile::write(dir, png, error);
    if (!staged) return std::nullopt;
    const auto published = staged->publishFirstFree(
        [&](int n) { return dir / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".png"); }, kMaxSameStem, error);
    if (published.result == engine::fs::StagedFile::Placed::Yes) return published.path;
    if (published.result == engine::fs::StagedFile::Placed::NameTaken && error)
        *error = "every name from " + stem + ".png to " + stem + "-" + std::to_string(kMaxSameStem) +
                 ".png is taken in " + dir.string();
    return std::nullopt;
}

}  // namespace desktop
