// Decoding pictures (PNG, JPEG) into RGBA with premultiplied alpha, with limits
// so that a bad or hostile file can never make us allocate without bound.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // premultiplied, rows top to bottom
};

inline constexpr int kMaxImageSide = 8192;
inline constexpr int64_t kMaxImagePixels = 4096ll * 4096ll;

struct ImageInfo {
    int width = 0;
    int height = 0;
    // What the decoded picture takes in memory (RGBA).
    size_t decodedBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4u; }
};

// The size a picture's header claims, after the same checks as decodeImage,
// without decoding it. nullopt (and `error` set) as for decodeImage.
std::optional<ImageInfo> inspectImage(std::span<const uint8_t> data, std::string* error = nullptr);

// nullopt (and `error` set) when the data is not a picture we can read or its
// header claims a size beyond the limits.
std::optional<DecodedImage> decodeImage(std::span<const uint8_t> data, std::string* error = nullptr);

// PNG encoding of RGBA (premultiplied) pixels; with `withAlpha` false, 24-bit RGB.
std::vector<uint8_t> encodePng(int width, int height, const uint8_t* rgbaPremultiplied, bool withAlpha);

}  // namespace engine
