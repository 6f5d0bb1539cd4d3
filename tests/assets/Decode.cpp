// Picture decoding via stb_image (static, so it cannot clash with another copy)
// and a strict WAV reader.
#include "Decode.h"

#include <cstring>
#include <fstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace assettest {

// Loads a file into bytes and turns those bytes into RGBA pixels or 16-bit samples for the pack's
// tests to inspect. Failure at any stage comes back as nullopt rather than an exception, so a test
// can assert on each stage separately.
std::optional<Bytes> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<Picture> decodePicture(const Bytes& data) {
    int w = 0, h = 0, n = 0;
    // The last argument forces four channels whatever the file holds (n only reports the original
    // count), which is why the copy below takes w * h * 4 bytes.
    stbi_uc* pixels = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &n, 4);
    if (!pixels) return std::nullopt;
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return p;
}

std::optional<Wav> decodeWav(const Bytes& d) {
    // Little-endian reads without a bounds check: callers must first make sure the bytes exist.
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(d[at] | d[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) return std::nullopt;
    Wav w;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than remain rejects the file, which also keeps the reads
        // below in range.
        if (body + size > d.size()) return std::nullopt;
        if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (u16(body) != 1) return std::nullopt;  // PCM only
            w.channels = static_cast<int>(u16(body + 2));
            w.sampleRate = static_cast<int>(u32(body + 4));
            w.bits = static_cast<int>(u16(body + 14));
            haveFormat = true;
        } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
            if (!haveFormat || w.bits != 16 || w.channels < 1) return std::nullopt;
            // With 8 bytes of stereo, pcm gets 4 interleaved values and samples is 2.
            w.samples = size / 2 / static_cast<std::size_t>(w.channels);
            w.pcm.resize(size / 2);
            for (std::size_t i = 0; i < w.pcm.size(); ++i) w.pcm[i] = static_cast<std::int16_t>(u16(body + 2 * i));
            return w;
        }
        // RIFF chunks are padded to even length: a 5-byte body moves on by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace assettest
