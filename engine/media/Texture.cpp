/*
 * Takes over the given pixels and fits them to width x height x 4 bytes, zero-filling any
 * shortfall.
 */
#include "engine/media/Texture.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
}

}  // namespace engine
