#include "engine/media/Image.h"

#include <cstring>

#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// The stb_image we build with trusts a JPEG's Huffman table counts and writes
// past its tables when they claim more than 256 codes. Every table stb could
// read (wherever the bytes FF C4 start a table segment, read the way stb reads
// it) is checked before stb sees the file.
bool jpegHuffmanTablesFit(std::span<const uint8_t> d) {
    const size_t n = d.size();
    auto byte = [&](size_t i) -> unsigned { return i < n ? d[i] : 0u; };
    for (size_t i = 0; i + 1 < n; ++i) {
        if (d[i] != 0xFF || d[i + 1] != 0xC4) continue;
        long left = static_cast<long>((byte(i + 2) << 8) | byte(i + 3)) - 2;
        size_t at = i + 4;
        while (left > 0 && at < n) {
            unsigned codes = 0;
            for (size_t k = 0; k < 16; ++k) codes += byte(at + 1 + k);
            if (codes > 256) return false;
            at += 17 + codes;
            left -= 17 + static_cast<long>(codes);
        }
    }
    return true;
}

// What stb takes for a JPEG: FF, any number of fill bytes FF, then D8.
bool looksLikeJpeg(std::span<const uint8_t> d) {
    if (d.empty() || d[0] != 0xFF) return false;
    size_t i = 1;
    while (i < d.size() && d[i] == 0xFF) ++i;
    return i < d.size() && d[i] == 0xD8;
}

}  // namespace

std::optional<DecodedImage> decodeImage(std::span<const uint8_t> data, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<DecodedImage> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (data.empty() || data.size() > static_cast<size_t>(INT32_MAX)) return fail("empty or oversized file");
    int w = 0, h = 0, comp = 0;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    const int len = static_cast<int>(data.size());
    // Check the header first so a claimed size never reaches the allocator.
    // Before stb reads anything: even its header reader builds the tables.
    if (looksLikeJpeg(data) && !jpegHuffmanTablesFit(data))
        return fail("corrupt JPEG (Huffman tables)");
    if (!stbi_info_from_memory(bytes, len, &w, &h, &comp)) return fail("not a PNG or JPEG picture");
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide ||
        static_cast<int64_t>(w) * h > kMaxImagePixels)
        return fail("picture size beyond the limits");
    stbi_uc* px = stbi_load_from_memory(bytes, len, &w, &h, &comp, 4);
    if (!px) return fail(stbi_failure_reason() ? stbi_failure_reason() : "decode failed");
    DecodedImage img;
    img.width = w;
    img.height = h;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h) * 4u;
    img.rgba.assign(px, px + n);
    stbi_image_free(px);
    for (size_t i = 0; i < n; i += 4) {
        const unsigned a = img.rgba[i + 3];
        if (a == 255) continue;
        img.rgba[i] = static_cast<uint8_t>((img.rgba[i] * a + 127) / 255);
        img.rgba[i + 1] = static_cast<uint8_t>((img.rgba[i + 1] * a + 127) / 255);
        img.rgba[i + 2] = static_cast<uint8_t>((img.rgba[i + 2] * a + 127) / 255);
    }
    return img;
}

std::vector<uint8_t> encodePng(int width, int height, const uint8_t* rgba, bool withAlpha) {
    const int comps = withAlpha ? 4 : 3;
    std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(comps));
    for (size_t i = 0, o = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
        const uint8_t* s = rgba + i * 4;
        const unsigned a = s[3];
        // Undo premultiplication for the file.
        for (int c = 0; c < 3; ++c)
            px[o++] = withAlpha ? static_cast<uint8_t>(a ? std::min(255u, (s[c] * 255u + a / 2) / a) : 0) : s[c];
        if (withAlpha) px[o++] = s[3];
    }
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            const auto* d = static_cast<const uint8_t*>(data);
            v->insert(v->end(), d, d + size);
        },
        &out, width, height, comps, px.data(), width * comps);
    return out;
}

}  // namespace engine
