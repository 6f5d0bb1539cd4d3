// Pictures of the running scene, drawn on the CPU so they work headless.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class PngEncoder;
}

namespace desktop {

// The running scene (and an outgoing one during a transition) drawn over the
// whole picture: the design space is stretched to `pixels`, as the screen
// stretches it to the view. RGBA, premultiplied, rows from the top; opaque.
std::vector<uint8_t> renderScene(engine::Size pixels);
// The same into `rgba`, resized as needed (its storage is reused).
void renderScene(engine::Size pixels, std::vector<uint8_t>& rgba);

// Renders and saves a 24-bit PNG of `pixels` size, replacing `file`; creates
// missing folders. False with `error` set when the file cannot be written.
bool saveScreenshot(const std::filesystem::path& file, engine::Size pixels, std::string* error);

// As saveScreenshot, as a new file that never replaces one: `dir`/`stem`.png,
// or `stem`-2.png, -3, ... when that is taken. The file written, or nullopt
// with `error` set.
std::optional<std::filesystem::path> saveNewScreenshot(const std::filesystem::path& dir, const std::string& stem,
                                                       engine::Size pixels, std::string* error);

// What the two above do once the scene is drawn: `rgba` (opaque, width x
// height) encoded as a 24-bit PNG with `encoder` and written, the file
// appearing whole or not at all. They need no scene, so any thread may call
// them with an encoder of its own.
bool writeScreenshot(const std::filesystem::path& file, int width, int height, const uint8_t* rgba,
                     engine::PngEncoder& encoder, std::string* error);
std::optional<std::filesystem::path> writeNewScreenshot(const std::filesystem::path& dir, const std::string& stem,
                                                        int width, int height, const uint8_t* rgba,
                                                        engine::PngEncoder& encoder, std::string* error);

}  // namespace desktop
