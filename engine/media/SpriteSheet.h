// The sprite-sheet property list format: frames by name with their rectangle
// in the sheet picture, rotation, trim offset and original size (the layouts
// that sheet packers write, formats 0 to 3), and the sheet picture's name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// A sheet with more frames than this is refused (bad input must not grow without bound).
inline constexpr size_t kMaxSheetFrames = 16384;

struct SheetFrame {
    std::string name;
    Rect rect;  // texture pixels, origin top-left, upright size
    bool rotated = false;
    Vec2 offset;  // y up
    Size originalSize;
};

struct SpriteSheet {
    std::vector<SheetFrame> frames;
    std::string textureFile;  // as written in the sheet (relative to it); may be empty
};

// nullopt (with `error`) when the bytes are not a sheet. Frames with unreadable
// or negative geometry are skipped.
std::optional<SpriteSheet> parseSpriteSheet(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine
