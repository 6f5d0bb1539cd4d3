#include "engine/media/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/media/Image.h"

namespace engine {

struct PngEncoder::Deflater {
    z_stream z{};
    bool ready = false;
    Deflater() { ready = deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Deflater() {
        if (ready) deflateEnd(&z);
    }
};

PngEncoder::PngEncoder() : deflater_(std::make_unique<Deflater>()) {}
PngEncoder::~PngEncoder() = default;

namespace {

void put32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Writes a chunk's length, type and data already in place at `chunk` + 8, then its CRC.
void sealChunk(uint8_t* chunk, const char* type, uint32_t length) {
    put32(chunk, length);
    std::memcpy(chunk + 4, type, 4);
    put32(chunk + 8 + length, static_cast<uint32_t>(crc32(0, chunk + 4, length + 4)));
}

// What a filtered row costs to compress, by the usual estimate: the sum of
// its bytes read as signed differences.
uint32_t cost(const uint8_t* f, size_t n) {
    uint32_t sum = 0;
    size_t i = 0;
#if defined(__SSE2__)
    // |b| as a signed byte is min(b, 256 - b) as an unsigned one.
    const __m128i zero = _mm_setzero_si128();
    __m128i acc = zero;
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + i));
        acc = _mm_add_epi64(acc, _mm_sad_epu8(_mm_min_epu8(b, _mm_sub_epi8(zero, b)), zero));
    }
    sum = static_cast<uint32_t>(_mm_cvtsi128_si32(acc) + _mm_cvtsi128_si32(_mm_srli_si128(acc, 8)));
#endif
    for (; i < n; ++i) sum += static_cast<uint32_t>(std::abs(static_cast<int>(static_cast<int8_t>(f[i]))));
    return sum;
}

}  // namespace

std::span<const uint8_t> PngEncoder::encode(int width, int height, const uint8_t* rgba, bool withAlpha) {
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide || !rgba || !deflater_->ready)
        return {};
    const size_t comps = withAlpha ? 4 : 3;
    const size_t rowBytes = static_cast<size_t>(width) * comps;
    row_.resize(rowBytes);
    above_.assign(rowBytes, 0);
    left_.resize(1 + rowBytes);
    up_.resize(1 + rowBytes);
    left_[0] = 1;  // the filter types
    up_[0] = 2;

    z_stream& z = deflater_->z;
    if (deflateReset(&z) != Z_OK) return {};
    const uLong rawSize = static_cast<uLong>((1 + rowBytes) * static_cast<size_t>(height));
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr size_t kHeader = 8 + 25, kIdatStart = kHeader + 8;
    const size_t bound = deflateBound(&z, rawSize);
    out_.resize(kIdatStart + bound + 4 + 12);
    uint8_t* out = out_.data();
    std::memcpy(out, kSignature, 8);
    uint8_t* ihdr = out + 8 + 8;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr + 4, static_cast<uint32_t>(height));
    ihdr[8] = 8;                    // bits per channel
    ihdr[9] = withAlpha ? 6 : 2;    // RGBA or RGB
    ihdr[10] = ihdr[11] = ihdr[12] = 0;
    sealChunk(out + 8, "IHDR", 13);

    z.next_out = out + kIdatStart;
    z.avail_out = static_cast<uInt>(bound);
    for (int y = 0; y < height; ++y) {
        // The row as the file holds it: premultiplication undone for straight alpha.
        const uint8_t* src = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        uint8_t* row = row_.data();
        if (withAlpha) {
            for (int x = 0; x < width; ++x, src += 4, row += 4) {
                const unsigned a = src[3];
                for (int c = 0; c < 3; ++c)
                    row[c] = a == 255 ? src[c]
                                      : static_cast<uint8_t>(a ? std::min(255u, (src[c] * 255u + a / 2) / a) : 0);
                row[3] = src[3];
            }
        } else {
            int x = 0;
            // Four pixels as three words (RGBA bytes as little-endian words are A << 24 | B << 16 | G << 8 | R).
            for (; std::endian::native == std::endian::little && x + 4 <= width; x += 4, src += 16, row += 12) {
                uint32_t p[4];
                std::memcpy(p, src, 16);
                // Stored word by word: the three words gathered in an array and
                // copied at once are read back wider than they were written,
                // which stalls the store (it was most of the encoder's own time).
                const uint32_t w0 = (p[0] & 0xFFFFFFu) | (p[1] << 24);
                const uint32_t w1 = ((p[1] >> 8) & 0xFFFFu) | (p[2] << 16);
                const uint32_t w2 = ((p[2] >> 16) & 0xFFu) | (p[3] << 8);
                std::memcpy(row, &w0, 4);
                std::memcpy(row + 4, &w1, 4);
                std::memcpy(row + 8, &w2, 4);
            }
            for (; x < width; ++x, src += 4, row += 3) {
                row[0] = src[0];
                row[1] = src[1];
                row[2] = src[2];
            }
        }
        // Filtered against the left neighbour and the one above; the cheaper goes in.
        const uint8_t* cur = row_.data();
        const uint8_t* prev = above_.data();
        uint8_t* left = left_.data() + 1;
        uint8_t* up = up_.data() + 1;
        for (size_t i = 0; i < comps; ++i) {
            left[i] = cur[i];
            up[i] = static_cast<uint8_t>(cur[i] - prev[i]);
        }
        for (size_t i = comps; i < rowBytes; ++i) {
            left[i] = static_cast<uint8_t>(cur[i] - cur[i - comps]);
            up[i] = static_cast<uint8_t>(cur[i] - prev[i]);
        }
        // (No filter at all seldom wins on pictures the game draws, and costs a third pass.)
        z.next_in = cost(left, rowBytes) <= cost(up, rowBytes) ? left_.data() : up_.data();
        z.avail_in = static_cast<uInt>(1 + rowBytes);
        if (deflate(&z, Z_NO_FLUSH) != Z_OK || z.avail_in != 0) return {};
        row_.swap(above_);
    }
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) return {};
    const auto idat = static_cast<uint32_t>(z.total_out);
    sealChunk(out + kHeader, "IDAT", idat);
    uint8_t* iend = out + kIdatStart + idat + 4;
    sealChunk(iend, "IEND", 0);
    return {out_.data(), static_cast<size_t>(iend + 12 - out)};
}

}  // namespace engine
