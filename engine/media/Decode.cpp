/*
 * Unpacks embedded data in memory: one function turns base64 text into bytes, the other inflates
 * compressed bytes piece by piece under a size limit, and both return nullopt instead of partial
 * output on failure.
 */
#include "engine/media/Decode.h"

#include <zlib.h>

namespace engine {

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+' || c == '-') return 62;
        if (c == '/' || c == '_') return 63;
        return -1;
    };
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    bool ended = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ended = true;
            continue;
        }
        const int v = value(c);
        // Once a '=' has been seen, only more '=' or whitespace may follow.
        if (v < 0 || ended) return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        // acc gathers six bits per character and gives up a byte once eight are there. For "TQ==",
        // T is 19 and Q is 16, so acc is 1232 with 12 bits; shifted right by 4 that is 77, 'M'.
        // The 4 bits left over are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

std::optional<std::vector<uint8_t>> inflateData(std::span<const uint8_t> data, size_t maxBytes) {
    // zlib's avail_in is 32 bits wide, so a longer input could not be passed in one go.
    if (data.empty() || data.size() > UINT32_MAX) return std::nullopt;
    z_stream zs{};
    // 15 + 32: accept both zlib and gzip headers.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const size_t produced = sizeof chunk - zs.avail_out;
        // Checked before the copy, so out never grows past maxBytes. With a limit of 20000, a
        // first full chunk of 16384 is kept and a second one fails the call.
        if (out.size() + produced > maxBytes) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        // No progress with input left means a truncated stream.
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
            rc = Z_DATA_ERROR;
            break;
        }
    }
    inflateEnd(&zs);
    // Breaking out of the loop on an error lands here too, after inflateEnd has released zlib's
    // state.
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace engine
