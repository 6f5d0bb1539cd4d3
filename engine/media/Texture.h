// A decoded picture: RGBA pixels with premultiplied alpha, rows top to bottom.
// Shared between every sprite that shows it; a backend may keep its own copy
// (a GPU texture) in `backendCache`, refreshed when `generation` changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture : public Ref {
public:
    Texture(int width, int height, std::vector<uint8_t> rgbaPremultiplied, std::string name);

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& name() const { return name_; }

    const uint8_t* pixels() const { return pixels_.data(); }
    // Writable pixels; call touch() after changing them.
    uint8_t* mutablePixels() { return pixels_.data(); }
    void touch() { ++generation_; }
    uint64_t generation() const { return generation_; }
    size_t byteSize() const { return pixels_.size(); }
    // Smooth (bilinear) sampling when scaled or turned; otherwise the nearest pixel.
    bool isSmooth() const { return smooth_; }
    void setSmooth(bool smooth) { smooth_ = smooth; }

    mutable std::shared_ptr<void> backendCache;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    std::string name_;
    uint64_t generation_ = 1;
    bool smooth_ = true;
};

}  // namespace engine
