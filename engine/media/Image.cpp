#include "engine/media/Image.h"

#include <cstring>

#include <zlib.h>

#include "engine/media/PngEncoder.h"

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

// stb decodes a scan with whatever tables it names, built or not, and reads far
// outside a table that was never defined. Walks the segments the way a decoder
// meets them and refuses a scan that uses a table no earlier segment defined:
// a baseline scan uses each component's DC and AC tables; a progressive one
// its DC tables in a first DC scan, its AC tables in an AC scan.
bool jpegScansUseDefinedTables(std::span<const uint8_t> d) {
    const size_t n = d.size();
    bool dc[4] = {}, ac[4] = {};
    bool progressive = false;
    size_t i = 0;
    while (i < n && d[i] == 0xFF) ++i;
    if (i >= n || d[i] != 0xD8) return true;
    ++i;
    for (;;) {
        // The next marker: FF, fill bytes FF, then the marker's code.
        while (i < n && d[i] != 0xFF) ++i;
        while (i < n && d[i] == 0xFF) ++i;
        if (i >= n) return true;
        const uint8_t m = d[i++];
        if (m == 0xD9) return true;                 // end of image
        if (m == 0x00 || (m >= 0xD0 && m <= 0xD8)) continue;  // stuffing, restarts
        if (i + 2 > n) return true;
        const size_t length = (size_t{d[i]} << 8) | d[i + 1];
        if (length < 2) return true;                // the decoder stops here
        const size_t body = i + 2, end = std::min(n, i + length);
        if (m == 0xC2) progressive = true;
        if (m == 0xC4) {
            for (size_t t = body; t + 17 <= end;) {
                const unsigned q = d[t], tc = q >> 4, th = q & 15;
                if (tc > 1 || th > 3) break;
                unsigned codes = 0;
                for (size_t k = 1; k <= 16; ++k) codes += d[t + k];
                (tc == 0 ? dc : ac)[th] = true;
                t += 17 + codes;
            }
        } else if (m == 0xDA && body < end) {
            const unsigned components = d[body];
            const size_t after = body + 1 + 2 * components;
            if (after + 3 > end) return true;
            const unsigned ss = d[after], ah = d[after + 2] >> 4;
            for (unsigned c = 0; c < components; ++c) {
                const unsigned sel = d[body + 2 + 2 * c], td = sel >> 4, ta = sel & 15;
                const bool needDc = !progressive || (ss == 0 && ah == 0);
                const bool needAc = !progressive || ss != 0;
                if ((needDc && (td > 3 || !dc[td])) || (needAc && (ta > 3 || !ac[ta]))) return false;
            }
            i = end;
            continue;  // the entropy-coded data runs to the next marker
        }
        i = end;
    }
}

// What stb takes for a JPEG: FF, any number of fill bytes FF, then D8.
bool looksLikeJpeg(std::span<const uint8_t> d) {
    if (d.empty() || d[0] != 0xFF) return false;
    size_t i = 1;
    while (i < d.size() && d[i] == 0xFF) ++i;
    return i < d.size() && d[i] == 0xD8;
}

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool isPng(std::span<const uint8_t> d) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return d.size() >= 8 && std::memcmp(d.data(), kSignature, 8) == 0;
}

// The stb_image we build with sizes its buffers by what a PNG claims: an image
// data chunk's length (however short the file) and however far the compressed
// data inflates. A PNG passes when every chunk fits in the file and its image
// data inflates to no more than its header's pixels can need.
bool pngSizesFit(std::span<const uint8_t> d) {
    if (!isPng(d)) return true;  // not a PNG: stb refuses it
    size_t at = 8;
    uint64_t bound = 0;
    z_stream zs{};
    bool inflating = false, ok = true, rawDeflate = false;
    uint64_t produced = 0;
    uint8_t scratch[16384];
    while (ok && at + 8 <= d.size()) {
        const uint32_t length = be32(&d[at]);
        const uint8_t* type = &d[at + 4];
        if (length > d.size() - at - 8) {
            ok = false;  // claims more than the file holds
            break;
        }
        const uint8_t* body = &d[at + 8];
        if (std::memcmp(type, "CgBI", 4) == 0) {
            rawDeflate = true;  // Apple's variant: deflate without the zlib header
        } else if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13 && bound == 0) {
            const uint64_t w = be32(body), h = be32(body + 4), depth = body[8], colour = body[9];
            const uint64_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
            const uint64_t rowBytes = (w * channels * std::max<uint64_t>(depth, 1) + 7) / 8;
            // Interlaced pictures spend a filter byte per row of each pass: twice over covers them.
            bound = 2 * h * (rowBytes + 1) + 1024;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // stb copies into a buffer it only makes for data: an empty first chunk
            // would be copied to nowhere. No encoder writes one.
            if (!inflating && length == 0) {
                ok = false;
                break;
            }
            if (!inflating) {
                if (bound == 0 || inflateInit2(&zs, rawDeflate ? -15 : 15) != Z_OK) return false;
                inflating = true;
            }
            zs.next_in = const_cast<Bytef*>(body);
            zs.avail_in = length;
            while (zs.avail_in > 0) {
                zs.next_out = scratch;
                zs.avail_out = sizeof scratch;
                const int rc = inflate(&zs, Z_NO_FLUSH);
                produced += sizeof scratch - zs.avail_out;
                if (produced > bound) ok = false;
                if (rc == Z_STREAM_END || rc != Z_OK || !ok) break;
            }
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + static_cast<size_t>(length);
    }
    if (inflating) inflateEnd(&zs);
    return ok;
}

// True when a PNG's chunks run out before its end chunk: a file cut short.
bool pngEndsEarly(std::span<const uint8_t> d) {
    size_t at = 8;
    while (at + 12 <= d.size()) {
        const uint32_t length = be32(&d[at]);
        if (length > d.size() - at - 12) return true;
        if (std::memcmp(&d[at + 4], "IEND", 4) == 0) return false;
        at += 12 + static_cast<size_t>(length);
    }
    return true;
}

// Why stb could not decode a picture, in words. stb names a damaged chunk by
// its type bytes, which a cut file leaves as NULs (an empty or clipped reason).
const char* decodeFailure(std::span<const uint8_t> d) {
    if (isPng(d) && pngEndsEarly(d)) return "truncated PNG (the file ends before its last chunk)";
    const char* reason = stbi_failure_reason();
    if (!reason || std::strlen(reason) < 4) return "corrupt picture data";
    return reason;
}

}  // namespace

std::optional<ImageInfo> inspectImage(std::span<const uint8_t> data, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<ImageInfo> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (data.empty() || data.size() > static_cast<size_t>(INT32_MAX)) return fail("empty or oversized file");
    int w = 0, h = 0, comp = 0;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    const int len = static_cast<int>(data.size());
    // Check the header first so a claimed size never reaches the allocator.
    // Before stb reads anything: even its header reader builds the tables.
    if (looksLikeJpeg(data) && (!jpegHuffmanTablesFit(data) || !jpegScansUseDefinedTables(data)))
        return fail("corrupt JPEG (Huffman tables)");
    if (!pngSizesFit(data)) return fail("corrupt PNG (chunk or data sizes)");
    if (!stbi_info_from_memory(bytes, len, &w, &h, &comp)) return fail("not a PNG or JPEG picture");
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide ||
        static_cast<int64_t>(w) * h > kMaxImagePixels)
        return fail("picture size beyond the limits");
    return ImageInfo{w, h};
}

std::optional<DecodedImage> decodeImage(std::span<const uint8_t> data, std::string* error) {
    const auto info = inspectImage(data, error);
    if (!info) return std::nullopt;
    auto fail = [&](const char* why) -> std::optional<DecodedImage> {
        if (error) *error = why;
        return std::nullopt;
    };
    int w = info->width, h = info->height, comp = 0;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    const int len = static_cast<int>(data.size());
    stbi_uc* px = stbi_load_from_memory(bytes, len, &w, &h, &comp, 4);
    if (!px) return fail(decodeFailure(data));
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
    // One encoder per thread keeps its buffers from picture to picture.
    thread_local PngEncoder encoder;
    const std::span<const uint8_t> png = encoder.encode(width, height, rgba, withAlpha);
    return {png.begin(), png.end()};
}

}  // namespace engine
