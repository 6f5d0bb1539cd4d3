// Byte encodings the pack writes: PNG and JPEG pictures, gzip and base64 (for
// textures embedded in particle descriptions), and the matching decoders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packgen/Raster.h"

namespace packgen {

using Bytes = std::vector<std::uint8_t>;

Bytes encodePng(const Image& image);
// JPEG keeps no alpha: the picture is flattened onto black first.
Bytes encodeJpeg(const Image& image, int quality = 90);

Bytes gzip(const Bytes& data);
// Accepts gzip or zlib streams; nullopt when the data is not a valid stream.
std::optional<Bytes> gunzip(const Bytes& data);

std::string base64Encode(const Bytes& data);
// Skips whitespace; nullopt on any other character outside the alphabet.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace packgen
