// Pictures of the running scene, drawn on the CPU so they work headless.
#pragma once

#include <cstdint>
#include <filesystem>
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

// Renders and saves a 24-bit PNG of `pixels` size; creates missing folders.
// False with `error` set when the file cannot be written.
bool saveScreenshot(const std::filesystem::path& file, engine::Size pixels, std::string* error);

// Encodes opaque RGBA pixels as a 24-bit PNG with `encoder` and writes it to
// `file` (missing folders made), the file appearing whole or not at all.
// Needs no scene, so any thread may call it with an encoder of its own.
bool writeScreenshot(const std::filesystem::path& file, int width, int height, const uint8_t* rgba,
                     engine::PngEncoder& encoder, std::string* error);

}  // namespace desktop
