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
