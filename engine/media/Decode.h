// Decoding of data embedded in asset files: base64 text and zlib or gzip
// streams, with a ceiling on the output so a hostile file cannot make us
// allocate without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Whitespace is skipped; any other character outside the alphabet fails.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

// Inflates a zlib or gzip stream (detected from its header); nullopt when the
// stream is broken, truncated or would inflate beyond `maxBytes`.
std::optional<std::vector<uint8_t>> inflateData(std::span<const uint8_t> data, size_t maxBytes);

}  // namespace engine
