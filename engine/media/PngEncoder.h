// PNG encoding on zlib at its fastest level, one filter per row (the cheaper
// of left and above), with every buffer and the deflate state kept for
// the next picture. Screenshots and the game's photos are saved this way.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class PngEncoder {
public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Encodes width x height premultiplied RGBA pixels (rows top to bottom):
    // 32-bit RGBA with straight alpha with `withAlpha`, else 24-bit RGB. The
    // bytes stay valid until the next call; empty for a size outside
    // 1..kMaxImageSide or when zlib fails.
    std::span<const uint8_t> encode(int width, int height, const uint8_t* rgba, bool withAlpha);

private:
    struct Deflater;
    std::unique_ptr<Deflater> deflater_;
    std::vector<uint8_t> row_, above_;     // the row being encoded and the one before, as the file holds them
    std::vector<uint8_t> left_, up_;       // that row filtered against its left and its upper neighbours
    std::vector<uint8_t> out_;
};

}  // namespace engine
