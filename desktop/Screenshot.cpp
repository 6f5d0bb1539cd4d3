// Drawing the running scene into a PNG file.
#include "desktop/Screenshot.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/media/PngEncoder.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/SoftwareRenderer.h"

namespace desktop {

// The pixel size sets only the target; the scene keeps its own coordinates because the renderer is
// also given the director's winSize(). 640 by 960 pixels need 640 * 960 * 4 = 2457600 bytes.
void renderScene(engine::Size pixels, std::vector<uint8_t>& rgba) {
    const int w = static_cast<int>(std::lround(pixels.width));
    const int h = static_cast<int>(std::lround(pixels.height));
    // A negative side is raised to 0 before the cast, since as a size_t it would turn into a huge
    // number.
    rgba.resize(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4);
    engine::SoftwareRenderer renderer;
    engine::Director& director = engine::Director::instance();
    renderer.setTarget(rgba.data(), w, h, director.winSize(), true);
    // The buffer may still hold the previous picture, so it is painted opaque black before the
    // scene goes on top.
    renderer.clear({0, 0, 0, 255});
    director.drawScene(renderer);
}

std::vector<uint8_t> renderScene(engine::Size pixels) {
    std::vector<uint8_t> rgba;
    renderScene(pixels, rgba);
    return rgba;
}

namespace {

// Highest number tried for one stem, the plain name counting as 1.
constexpr int kMaxSameStem = 9999;

// An empty result means failure. The span owns no bytes, so callers write it out before using
// `encoder` again.
std::span<const uint8_t> encode(int w, int h, const uint8_t* rgba, engine::PngEncoder& encoder, std::string* error) {
    const std::span<const uint8_t> png = encoder.encode(w, h, rgba, false);
    if (png.empty() && error) *error = "the picture cannot be encoded";
    return png;
}

// The scene drawn into buffers kept from one screenshot to the next (a tour
// takes dozens); false (and `error` set) for a picture of no pixels.
bool drawn(engine::Size pixels, int& w, int& h, const uint8_t*& rgba, std::string* error) {
    // `rgba` points into this buffer, so it holds good only until the next call. Nothing locks it:
    // this helper belongs to the game thread.
    static std::vector<uint8_t> buffer;
    w = static_cast<int>(std::lround(pixels.width));
    h = static_cast<int>(std::lround(pixels.height));
    if (w <= 0 || h <= 0) {
        if (error) *error = "the picture has no pixels";
        return false;
    }
    renderScene(pixels, buffer);
    rgba = buffer.data();
    return true;
}

// Shared by the two save functions below and, like the buffer above, not locked. Other threads
// bring their own encoder.
engine::PngEncoder& gameThreadEncoder() {
    static engine::PngEncoder encoder;
    return encoder;
}

}  // namespace

bool writeScreenshot(const std::filesystem::path& file, int width, int height, const uint8_t* rgba,
                     engine::PngEncoder& encoder, std::string* error) {
    // Encoding comes first, so a picture that cannot be encoded leaves no new folder behind.
    const std::span<const uint8_t> png = encode(width, height, rgba, encoder, error);
    if (png.empty()) return false;
    // A bare name such as "a.png" has no parent, and there is then no folder to make.
    if (file.has_parent_path() && !engine::fs::makeFolders(file.parent_path(), error)) return false;
    return engine::fs::writeFileAtomic(file, png, error);
}

std::optional<std::filesystem::path> writeNewScreenshot(const std::filesystem::path& dir, const std::string& stem,
                                                        int width, int height, const uint8_t* rgba,
                                                        engine::PngEncoder& encoder, std::string* error) {
    const std::span<const uint8_t> png = encode(width, height, rgba, encoder, error);
    if (png.empty() || !engine::fs::makeFolders(dir, error)) return std::nullopt;
    // The bytes are written in full to a staged file in `dir` before a final name is chosen, so no
    // half-written picture shows under that name.
    auto staged = engine::fs::StagedFile::write(dir, png, error);
    if (!staged) return std::nullopt;
    // n = 1 gives stem.png and n = 2 gives stem-2.png.
    const auto published = staged->publishFirstFree(
        [&](int n) { return dir / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".png"); }, kMaxSameStem, error);
    if (published.result == engine::fs::StagedFile::Placed::Yes) return published.path;
    // Only running out of names gets its message here; after other failures `error` is left as the
    // call set it.
    if (published.result == engine::fs::StagedFile::Placed::NameTaken && error)
        *error = "every name from " + stem + ".png to " + stem + "-" + std::to_string(kMaxSameStem) +
                 ".png is taken in " + dir.string();
    return std::nullopt;
}

bool saveScreenshot(const std::filesystem::path& file, engine::Size pixels, std::string* error) {
    int w = 0, h = 0;
    const uint8_t* rgba = nullptr;
    // The && chain stops at the first failure, so `error` tells of the step that failed.
    return drawn(pixels, w, h, rgba, error) && writeScreenshot(file, w, h, rgba, gameThreadEncoder(), error);
}

std::optional<std::filesystem::path> saveNewScreenshot(const std::filesystem::path& dir, const std::string& stem,
                                                       engine::Size pixels, std::string* error) {
    int w = 0, h = 0;
    const uint8_t* rgba = nullptr;
    if (!drawn(pixels, w, h, rgba, error)) return std::nullopt;
    return writeNewScreenshot(dir, stem, w, h, rgba, gameThreadEncoder(), error);
}

}  // namespace desktop
