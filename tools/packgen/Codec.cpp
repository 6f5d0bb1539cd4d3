// PNG/JPEG through stb_image_write (its implementation lives here, with static
// linkage so no other copy of stb in a program can clash), gzip through zlib
// and a plain base64.
#include "packgen/Codec.h"

#include <array>
#include <cstring>

#include <zlib.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace packgen {

namespace {

// stb hands over the encoded file in pieces, so each call appends to the Bytes object that the
// encoders pass as context. That object has to live until the stb call returns.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* p = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

Bytes encodePng(const Image& image) {
    Bytes out;
    stbi_write_png_to_func(appendBytes, &out, image.width(), image.height(), 4, image.pixels().data(), image.width() * 4);
    return out;
}

Bytes encodeJpeg(const Image& image, int quality) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width()) * image.height() * 3);
    const auto& px = image.pixels();
    // i steps over four-byte RGBA pixels and j over three-byte RGB ones. Scaling a channel by
    // alpha is the blend onto black: 200 at alpha 128 gives 200 * 128 / 255 = 100, alpha 255
    // leaves the value as it is and alpha 0 gives black.
    for (std::size_t i = 0, j = 0; i < px.size(); i += 4, j += 3) {
        unsigned a = px[i + 3];
        for (int c = 0; c < 3; ++c) rgb[j + c] = static_cast<std::uint8_t>(px[i + c] * a / 255);
    }
    Bytes out;
    stbi_write_jpg_to_func(appendBytes, &out, image.width(), image.height(), 3, rgb.data(), quality);
    return out;
}

Bytes gzip(const Bytes& data) {
    z_stream zs{};
    // 15 + 16: a gzip wrapper (no file name, time stamp 0, so output is reproducible).
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the stream already set up, since its worst case depends on those
    // settings. With that much room a single deflate call with Z_FINISH can write the whole
    // stream, so no loop has to grow the buffer.
    Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::optional<Bytes> gunzip(const Bytes& data) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;  // +32: detect gzip or zlib
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    Bytes out;
    std::array<std::uint8_t, 16384> chunk{};
    int rc = Z_OK;
    // Z_OK means there is more to unpack. Truncated or empty input ends the loop too, because
    // inflate then returns an error code when it can make no progress, and anything but
    // Z_STREAM_END becomes nullopt below.
    while (rc == Z_OK) {
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - zs.avail_out));
        // The limit is 64 MiB, tested after each chunk, so out can pass it by one 16384-byte chunk
        // at most before the result is dropped.
        if (out.size() > (64u << 20)) rc = Z_MEM_ERROR;  // refuse absurd expansions
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

std::string base64Encode(const Bytes& data) {
    std::string out;
    // Every started group of three bytes gives four characters: 4 bytes make (4 + 2) / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // Three bytes fill 24 bits from the top, and missing ones count as zero. The two bytes of
        // "Ma" give 0x4D6100, whose first three sextets are 19, 22 and 4, so the output is "TWE=".
        std::uint32_t v = data[i] << 16;
        if (i + 1 < data.size()) v |= data[i + 1] << 8;
        if (i + 2 < data.size()) v |= data[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(i + 1 < data.size() ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back(i + 2 < data.size() ? kAlphabet[v & 63] : '=');
    }
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    Bytes out;
    // acc collects six bits a character and only its lowest `bits` bits are still waiting; older
    // ones shift out of the unsigned value harmlessly. "TWE=" yields a byte after W (12 bits, 4
    // left) and one after E (10 bits, 2 left), and the leftover bits are dropped.
    std::uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        auto pos = kAlphabet.find(c);
        // After the first '=' only whitespace or another '=' may follow; a further alphabet
        // character fails the decode.
        if (pos == std::string_view::npos || padding) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(pos);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

}  // namespace packgen
