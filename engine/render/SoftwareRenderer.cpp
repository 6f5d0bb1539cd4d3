#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// AVX2 kernels are compiled into every x86-64 build, each function for AVX2
// alone, and run only once the processor has been seen to have it.
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define NESTLING_AVX2 1
#define AVX2_TARGET __attribute__((target("avx2")))
#endif

#include "engine/media/Texture.h"

namespace engine {

namespace detail {
// Texture coordinates (texels) as an affine function of pixel coordinates.
struct TexMap {
    double u0 = 0, v0 = 0, dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
    double u(double x, double y) const { return u0 + dudx * x + dudy * y; }
    double v(double x, double y) const { return v0 + dvdx * x + dvdy * y; }
};
}  // namespace detail

namespace {

using detail::TexMap;
using Path = SoftwareRenderer::PixelPath;

// Pixels are RGBA bytes in memory, so as little-endian words: A << 24 | B << 16 | G << 8 | R.
constexpr uint32_t kLanes = 0x00FF00FFu;

// Every byte times f / 255, rounded.
inline uint32_t scaleBytes(uint32_t p, uint32_t f) {
    uint32_t rb = (p & kLanes) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    uint32_t ga = ((p >> 8) & kLanes) * f + 0x00800080u;
    ga = (ga + ((ga >> 8) & kLanes)) & 0xFF00FF00u;
    return rb | ga;
}

// Byte-wise sum, saturating at 255 (additive blends can overflow).
inline uint32_t addBytes(uint32_t a, uint32_t b) {
    uint32_t rb = (a & kLanes) + (b & kLanes);
    uint32_t ga = ((a >> 8) & kLanes) + ((b >> 8) & kLanes);
    const uint32_t rbOver = rb & 0x01000100u;
    const uint32_t gaOver = ga & 0x01000100u;
    rb = (rb | (rbOver - (rbOver >> 8))) & kLanes;
    ga = (ga | (gaOver - (gaOver >> 8))) & kLanes;
    return rb | (ga << 8);
}

// a + (b - a) * f / 256, byte-wise, f in 0..256.
inline uint32_t lerpBytes(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & kLanes) * g + (b & kLanes) * f) >> 8) & kLanes;
    const uint32_t ga = (((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f) & 0xFF00FF00u;
    return rb | ga;
}

// A premultiplied colour as four multipliers 0..255 (255 leaves a channel as it is).
struct Modulate {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    bool identity() const { return (r & g & b & a) == 255; }
    static uint32_t mul(uint32_t c, uint32_t m) {
        const uint32_t t = c * m + 128;
        return (t + (t >> 8)) >> 8;
    }
    uint32_t apply(uint32_t p) const {
        return mul(p & 0xFF, r) | (mul((p >> 8) & 0xFF, g) << 8) | (mul((p >> 16) & 0xFF, b) << 16) |
               (mul(p >> 24, a) << 24);
    }
};

#if defined(__SSE2__)
// Lane-wise a * b / 255, rounded, for 16-bit lanes holding 0..255.
inline __m128i mulDiv255(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

#if defined(NESTLING_AVX2)
// mulDiv255, sixteen lanes a register.
AVX2_TARGET inline __m256i mulDiv255x16(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// s + d * (255 - sa) / 255 for eight pixels, `ia` holding 255 - sa: the SSE2
// loop of blendRow twice as wide, the same lane-pair arithmetic.
AVX2_TARGET inline __m256i over8(__m256i s8, __m256i d8, __m256i ia, __m256i mask) {
    const __m256i lanes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i w = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
    const __m256i rb = mulDiv255x16(_mm256_and_si256(d8, lanes), w);
    const __m256i ga = mulDiv255x16(_mm256_srli_epi16(d8, 8), w);
    const __m256i scaled = _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
    return _mm256_or_si256(_mm256_adds_epu8(s8, scaled), mask);
}

// Source-over eight pixels a step. Returns the pixels done.
AVX2_TARGET int blendOver8(uint32_t* dst, const uint32_t* src, int n, uint32_t alphaMask) {
    const __m256i mask = _mm256_set1_epi32(static_cast<int>(alphaMask));
    const __m256i opaque = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s8, s8)) continue;
        const __m256i ia = _mm256_sub_epi32(opaque, _mm256_srli_epi32(s8, 24));
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        if (_mm256_testz_si256(ia, ia)) {
            // Opaque source: it replaces what is there.
            _mm256_storeu_si256(d, _mm256_or_si256(s8, mask));
            continue;
        }
        _mm256_storeu_si256(d, over8(s8, _mm256_loadu_si256(d), ia, mask));
    }
    return i;
}

AVX2_TARGET int blendAdd8(uint32_t* dst, const uint32_t* src, int n, uint32_t alphaMask) {
    const __m256i mask = _mm256_set1_epi32(static_cast<int>(alphaMask));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(d, _mm256_or_si256(_mm256_adds_epu8(s8, _mm256_loadu_si256(d)), mask));
    }
    return i;
}
#endif

// The premultiplied colour of a node's tint and opacity.
inline uint32_t premultiply(Color4B c) {
    const uint32_t a = c.a;
    auto m = [a](uint32_t v) { return (v * a + 127) / 255; };
    return m(c.r) | (m(c.g) << 8) | (m(c.b) << 16) | (a << 24);
}

enum class BlendKind { Over, Add, AlphaOver, AlphaAdd, Clear, Cut, Copy, Generic };

BlendKind classify(BlendFunc f) {
    using F = BlendFactor;
    if (f.src == F::One && f.dst == F::OneMinusSrcAlpha) return BlendKind::Over;
    if (f.src == F::One && f.dst == F::One) return BlendKind::Add;
    if (f.src == F::SrcAlpha && f.dst == F::OneMinusSrcAlpha) return BlendKind::AlphaOver;
    if (f.src == F::SrcAlpha && f.dst == F::One) return BlendKind::AlphaAdd;
    if (f.src == F::Zero && f.dst == F::Zero) return BlendKind::Clear;
    if (f.src == F::Zero && f.dst == F::OneMinusSrcAlpha) return BlendKind::Cut;
    if (f.src == F::One && f.dst == F::Zero) return BlendKind::Copy;
    return BlendKind::Generic;
}

// True when a fully transparent source leaves the target as it is, so a draw at
// opacity 0 can be skipped.
bool transparentIsNoOp(BlendFunc f) {
    return f.dst == BlendFactor::One || f.dst == BlendFactor::OneMinusSrcAlpha || f.dst == BlendFactor::OneMinusSrcColor;
}

inline uint32_t channel(uint32_t p, int c) { return (p >> (c * 8)) & 0xFF; }

uint32_t factorFor(BlendFactor f, uint32_t s, uint32_t d, int c) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 255;
        case BlendFactor::SrcColor: return channel(s, c);
        case BlendFactor::OneMinusSrcColor: return 255 - channel(s, c);
        case BlendFactor::SrcAlpha: return s >> 24;
        case BlendFactor::OneMinusSrcAlpha: return 255 - (s >> 24);
        case BlendFactor::DstAlpha: return d >> 24;
        case BlendFactor::OneMinusDstAlpha: return 255 - (d >> 24);
        case BlendFactor::DstColor: return channel(d, c);
        case BlendFactor::OneMinusDstColor: return 255 - channel(d, c);
    }
    return 0;
}

uint32_t blendGeneric(uint32_t s, uint32_t d, BlendFunc f) {
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const uint32_t v = (channel(s, c) * factorFor(f.src, s, d, c) + channel(d, c) * factorFor(f.dst, s, d, c) + 127) / 255;
        out |= std::min(v, 255u) << (c * 8);
    }
    return out;
}

void blendRow(uint32_t* dst, const uint32_t* src, int n, BlendKind kind, BlendFunc func, uint32_t alphaMask,
              [[maybe_unused]] Path path) {
    switch (kind) {
        case BlendKind::Over: {
            int i = 0;
#if defined(NESTLING_AVX2)
            if (path == Path::Avx2) i = blendOver8(dst, src, n, alphaMask);
#endif
#if defined(__SSE2__)
            // Four pixels at a time: d = s + d * (255 - sa) / 255, with each
            // pixel's channels in two pairs of 16-bit lanes (red and blue,
            // green and alpha). Every product and rounding sum stays below
            // 2^16, and the saturating byte add is the scalar path's addBytes.
            const __m128i zero = _mm_setzero_si128();
            const __m128i mask = _mm_set1_epi32(static_cast<int>(alphaMask));
            const __m128i opaque = _mm_set1_epi32(255), lanes = _mm_set1_epi32(0x00FF00FF);
            const __m128i half = _mm_set1_epi16(128);
            for (; path >= Path::Sse2 && i + 4 <= n; i += 4) {
                const __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
                const __m128i alpha = _mm_srli_epi32(s4, 24);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(s4, zero)) == 0xFFFF) continue;
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
                    // Opaque source: it replaces what is there.
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(s4, mask));
                    continue;
                }
                const __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
                const __m128i ia = _mm_sub_epi32(opaque, alpha);
                const __m128i w = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
                __m128i rb = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(d4, lanes), w), half);
                rb = _mm_srli_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), 8);
                __m128i ga = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(d4, 8), w), half);
                ga = _mm_srli_epi16(_mm_add_epi16(ga, _mm_srli_epi16(ga, 8)), 8);
                const __m128i scaled = _mm_or_si128(rb, _mm_slli_epi16(ga, 8));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_adds_epu8(s4, scaled), mask));
            }
#endif
            for (; i < n; ++i) {
                const uint32_t s = src[i];
                const uint32_t sa = s >> 24;
                if (sa == 255) {
                    dst[i] = s | alphaMask;
                } else if (s != 0) {
                    dst[i] = addBytes(s, scaleBytes(dst[i], 255 - sa)) | alphaMask;
                }
            }
            break;
        }
        case BlendKind::Add: {
            int i = 0;
#if defined(NESTLING_AVX2)
            if (path == Path::Avx2) i = blendAdd8(dst, src, n, alphaMask);
#endif
#if defined(__SSE2__)
            const __m128i mask = _mm_set1_epi32(static_cast<int>(alphaMask));
            for (; path >= Path::Sse2 && i + 4 <= n; i += 4) {
                const __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
                const __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_adds_epu8(s4, d4), mask));
            }
#endif
            for (; i < n; ++i)
                if (src[i]) dst[i] = addBytes(src[i], dst[i]) | alphaMask;
            break;
        }
        case BlendKind::AlphaOver:
            for (int i = 0; i < n; ++i) {
                const uint32_t s = src[i];
                const uint32_t sa = s >> 24;
                if (sa) dst[i] = addBytes(scaleBytes(s, sa), scaleBytes(dst[i], 255 - sa)) | alphaMask;
            }
            break;
        case BlendKind::AlphaAdd:
            for (int i = 0; i < n; ++i) {
                const uint32_t s = src[i];
                if (s >> 24) dst[i] = addBytes(scaleBytes(s, s >> 24), dst[i]) | alphaMask;
            }
            break;
        case BlendKind::Clear:
            if (alphaMask) {
                std::fill(dst, dst + n, alphaMask);
            } else {
                std::memset(dst, 0, static_cast<size_t>(n) * 4);
            }
            break;
        case BlendKind::Cut:
            for (int i = 0; i < n; ++i) {
                const uint32_t sa = src[i] >> 24;
                if (sa) dst[i] = scaleBytes(dst[i], 255 - sa) | alphaMask;
            }
            break;
        case BlendKind::Copy:
            for (int i = 0; i < n; ++i) dst[i] = src[i] | alphaMask;
            break;
        case BlendKind::Generic:
            for (int i = 0; i < n; ++i) dst[i] = blendGeneric(src[i], dst[i], func) | alphaMask;
            break;
    }
}

// One row of texture samples: 16.16 texel coordinates at the first pixel and
// their steps per pixel, and the texels that may be read.
struct SampleSpan {
    const uint32_t* texels;
    size_t stride;
    int rx0, ry0, rx1, ry1;
    int64_t u, v, du, dv;
};

void modulateRow(uint32_t* row, int n, const Modulate& mod, [[maybe_unused]] Path path) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i m = _mm_set_epi16(static_cast<short>(mod.a), static_cast<short>(mod.b), static_cast<short>(mod.g),
                                    static_cast<short>(mod.r), static_cast<short>(mod.a), static_cast<short>(mod.b),
                                    static_cast<short>(mod.g), static_cast<short>(mod.r));
    for (; path >= Path::Sse2 && i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i lo = mulDiv255(_mm_unpacklo_epi8(p, zero), m);
        const __m128i hi = mulDiv255(_mm_unpackhi_epi8(p, zero), m);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) row[i] = mod.apply(row[i]);
}

__attribute__((noinline)) void sampleNearest(const SampleSpan& sp, uint32_t* __restrict out, int n) {
    const int64_t umin = int64_t{sp.rx0} << 16, umax = (int64_t{sp.rx1} << 16) - 1;
    const int64_t vmin = int64_t{sp.ry0} << 16, vmax = (int64_t{sp.ry1} << 16) - 1;
    const uint32_t* texels = sp.texels;
    const size_t stride = sp.stride;
    int64_t u = sp.u, v = sp.v;
    const int64_t du = sp.du, dv = sp.dv;
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        const int ix = static_cast<int>(std::clamp(u, umin, umax) >> 16);
        const int iy = static_cast<int>(std::clamp(v, vmin, vmax) >> 16);
        out[i] = texels[static_cast<size_t>(iy) * stride + static_cast<size_t>(ix)];
    }
}

// The indices i in [0, n) for which lo <= x + i * dx < hi.
void insideRange(int64_t x, int64_t dx, int64_t lo, int64_t hi, int n, int& first, int& last) {
    if (dx == 0) {
        if (x < lo || x >= hi) first = last = 0;
        return;
    }
    // i > (lo - x) / dx ... with the direction of dx deciding which bound is which.
    auto ceilDiv = [](int64_t a, int64_t b) {
        const int64_t q = a / b;
        return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
    };
    int64_t i0, i1;  // half-open
    if (dx > 0) {
        i0 = ceilDiv(lo - x, dx);
        i1 = ceilDiv(hi - x, dx);
    } else {
        i0 = ceilDiv(x - hi + 1, -dx);
        i1 = ceilDiv(x - lo + 1, -dx);
    }
    first = static_cast<int>(std::clamp<int64_t>(std::max<int64_t>(i0, first), 0, n));
    last = static_cast<int>(std::clamp<int64_t>(std::min<int64_t>(i1, last), 0, n));
    if (last < first) last = first;
}

// One bilinear sample from texels ix, ix1 of rows r0, r1: the plain form ...
template <bool kModulate>
inline uint32_t bilinearPlain(const uint32_t* r0, const uint32_t* r1, int ix, int ix1, uint32_t fx, uint32_t fy,
                              const Modulate& mod) {
    const uint32_t top = fx ? lerpBytes(r0[ix], r0[ix1], fx) : r0[ix];
    const uint32_t bottom = fx ? lerpBytes(r1[ix], r1[ix1], fx) : r1[ix];
    const uint32_t t = fy ? lerpBytes(top, bottom, fy) : top;
    return kModulate ? mod.apply(t) : t;
}

#if defined(__SSE2__)
// ... and the same arithmetic in SSE2.
template <bool kModulate>
inline uint32_t bilinearSse2(const uint32_t* r0, const uint32_t* r1, int ix, int ix1, uint32_t fx, uint32_t fy,
                             const Modulate& mod) {
    // Left and right texels interleaved channel by channel (16 bits each), so
    // one multiply-add per row blends them across; the two rows then likewise.
    const __m128i zero = _mm_setzero_si128();
    const __m128i wx = _mm_shuffle_epi32(_mm_cvtsi32_si128(static_cast<int>((256 - fx) | (fx << 16))), 0);
    const __m128i wy = _mm_shuffle_epi32(_mm_cvtsi32_si128(static_cast<int>((256 - fy) | (fy << 16))), 0);
    const __m128i top = _mm_madd_epi16(
        _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r0[ix])), _mm_cvtsi32_si128(static_cast<int>(r0[ix1]))), zero),
        wx);
    const __m128i bottom = _mm_madd_epi16(
        _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r1[ix])), _mm_cvtsi32_si128(static_cast<int>(r1[ix1]))), zero),
        wx);
    // Back to 0..255 in 16 bits: top in lanes 0..3, bottom in 4..7, then paired.
    const __m128i rows = _mm_packs_epi32(_mm_srli_epi32(top, 8), _mm_srli_epi32(bottom, 8));
    __m128i h = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(rows, _mm_srli_si128(rows, 8)), wy), 8);
    h = _mm_packs_epi32(h, h);
    if constexpr (kModulate) {
        const __m128i m = _mm_set_epi16(0, 0, 0, 0, static_cast<short>(mod.a), static_cast<short>(mod.b),
                                        static_cast<short>(mod.g), static_cast<short>(mod.r));
        h = mulDiv255(h, m);
    }
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(h, h)));
}
#endif

// `vector` picks the SSE2 form.
template <bool kModulate>
inline uint32_t bilinearTexel(const uint32_t* r0, const uint32_t* r1, int ix, int ix1, uint32_t fx, uint32_t fy,
                              const Modulate& mod, [[maybe_unused]] bool vector) {
#if defined(__SSE2__)
    if (vector) return bilinearSse2<kModulate>(r0, r1, ix, ix1, fx, fy, mod);
#endif
    return bilinearPlain<kModulate>(r0, r1, ix, ix1, fx, fy, mod);
}

#if defined(__SSE2__)
// Four pixels a register, each pixel's channels split in two 16-bit lanes
// pairs: red and blue (rb), green and alpha (ga). Every weighted sum below,
// a * (256 - f) + b * f, stays under 2^16, so each lane computes exactly what
// bilinearTexel computes for its channel.
struct Lanes4 {
    __m128i rb, ga;
};

inline Lanes4 split(__m128i p) {
    return {_mm_and_si128(p, _mm_set1_epi32(0x00FF00FF)), _mm_srli_epi16(p, 8)};
}

// (a * wi + b * w) >> 8 lane by lane, wi = 256 - w.
inline __m128i mix16(__m128i a, __m128i b, __m128i w, __m128i wi) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wi), _mm_mullo_epi16(b, w)), 8);
}

// A weight 0..256 per pixel in both 16-bit lanes of its 32-bit lane.
inline __m128i weightLanes(__m128i f32) { return _mm_or_si128(f32, _mm_slli_epi32(f32, 16)); }

template <bool kModulate>
inline __m128i bilinear4(__m128i tl, __m128i tr, __m128i bl, __m128i br, __m128i wx, __m128i wy, __m128i modRb,
                         __m128i modGa) {
    const __m128i full = _mm_set1_epi16(256);
    const __m128i wxi = _mm_sub_epi16(full, wx), wyi = _mm_sub_epi16(full, wy);
    const Lanes4 a = split(tl), b = split(tr), c = split(bl), d = split(br);
    const __m128i topRb = mix16(a.rb, b.rb, wx, wxi), topGa = mix16(a.ga, b.ga, wx, wxi);
    const __m128i botRb = mix16(c.rb, d.rb, wx, wxi), botGa = mix16(c.ga, d.ga, wx, wxi);
    __m128i rb = mix16(topRb, botRb, wy, wyi), ga = mix16(topGa, botGa, wy, wyi);
    if constexpr (kModulate) {
        rb = mulDiv255(rb, modRb);
        ga = mulDiv255(ga, modGa);
    }
    return _mm_or_si128(rb, _mm_slli_epi16(ga, 8));
}

// The modulating colour laid out as the split lanes hold channels.
inline __m128i modulateRb(const Modulate& m) {
    return _mm_set1_epi32(static_cast<int>(m.r | (m.b << 16)));
}
inline __m128i modulateGa(const Modulate& m) {
    return _mm_set1_epi32(static_cast<int>(m.g | (m.a << 16)));
}

inline bool allClear(__m128i a, __m128i b, __m128i c, __m128i d) {
    const __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(any, _mm_setzero_si128())) == 0xFFFF;
}

// A picture only shifted by part of a pixel (one texel per pixel across, the
// same row throughout): every pixel of the run has the same weights, so four
// neighbouring texels load as one vector each. Returns the pixels done.
template <bool kModulate>
int bilinearShifted(const uint32_t* r0, const uint32_t* r1, int ix, uint32_t fx, uint32_t fy, const Modulate& m,
                    uint32_t* __restrict out, int n) {
    const __m128i wx = _mm_set1_epi16(static_cast<short>(fx)), wy = _mm_set1_epi16(static_cast<short>(fy));
    const __m128i modRb = modulateRb(m), modGa = modulateGa(m);
    int i = 0;
    for (; i + 4 <= n; i += 4, ix += 4) {
        const __m128i tl = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + ix));
        const __m128i tr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + ix + 1));
        const __m128i bl = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + ix));
        const __m128i br = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + ix + 1));
        // All four texels of every pixel clear: so is the sample.
        const __m128i px = allClear(tl, tr, bl, br) ? _mm_setzero_si128()
                                                   : bilinear4<kModulate>(tl, tr, bl, br, wx, wy, modRb, modGa);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), px);
    }
    return i;
}

// A picture scaled but not turned: the run stays on one pair of texel rows
// with one vertical weight, and only the column and its weight change.
// Returns the pixels done.
template <bool kModulate>
int bilinearScaled(const uint32_t* r0, const uint32_t* r1, int32_t u, int32_t du, uint32_t fy, const Modulate& m,
                   uint32_t* __restrict out, int n) {
    const __m128i modRb = modulateRb(m), modGa = modulateGa(m);
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i wy = _mm_set1_epi16(static_cast<short>(fy));
    __m128i uu = _mm_setr_epi32(u, u + du, u + 2 * du, u + 3 * du);
    const __m128i du4 = _mm_set1_epi32(4 * du);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i top[4], bottom[4];
        for (int k = 0; k < 4; ++k) {
            const int ix = (u + k * du) >> 16;
            top[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + ix));
            bottom[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + ix));
        }
        u += 4 * du;
        const __m128i t01 = _mm_unpacklo_epi32(top[0], top[1]), t23 = _mm_unpacklo_epi32(top[2], top[3]);
        const __m128i b01 = _mm_unpacklo_epi32(bottom[0], bottom[1]), b23 = _mm_unpacklo_epi32(bottom[2], bottom[3]);
        const __m128i tl = _mm_unpacklo_epi64(t01, t23), tr = _mm_unpackhi_epi64(t01, t23);
        const __m128i bl = _mm_unpacklo_epi64(b01, b23), br = _mm_unpackhi_epi64(b01, b23);
        const __m128i wx = weightLanes(_mm_and_si128(_mm_srli_epi32(uu, 8), byte));
        uu = _mm_add_epi32(uu, du4);
        const __m128i px = allClear(tl, tr, bl, br) ? _mm_setzero_si128()
                                                   : bilinear4<kModulate>(tl, tr, bl, br, wx, wy, modRb, modGa);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), px);
    }
    return i;
}

// Any affine mapping: four pixels a step, each with its own weights; the two
// texels side by side in each row load as one 64-bit pair. Coordinates are
// 16.16 and must keep all four texels of every pixel inside. Returns the
// pixels done.
template <bool kModulate>
int bilinearAffine(const uint32_t* texels, size_t stride, int32_t u, int32_t v, int32_t du, int32_t dv,
                   const Modulate& m, uint32_t* __restrict out, int n) {
    const __m128i modRb = modulateRb(m), modGa = modulateGa(m);
    const __m128i byte = _mm_set1_epi32(0xFF);
    __m128i uu = _mm_setr_epi32(u, u + du, u + 2 * du, u + 3 * du);
    __m128i vv = _mm_setr_epi32(v, v + dv, v + 2 * dv, v + 3 * dv);
    const __m128i du4 = _mm_set1_epi32(4 * du), dv4 = _mm_set1_epi32(4 * dv);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i top[4], bottom[4];
        for (int k = 0; k < 4; ++k) {
            const int32_t uk = u + k * du, vk = v + k * dv;
            const uint32_t* p = texels + static_cast<size_t>(vk >> 16) * stride + (uk >> 16);
            top[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
            bottom[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride));
        }
        u += 4 * du;
        v += 4 * dv;
        // [l0 l1 r0 r1] and [l2 l3 r2 r3] to the left texels and the right ones.
        const __m128i t01 = _mm_unpacklo_epi32(top[0], top[1]), t23 = _mm_unpacklo_epi32(top[2], top[3]);
        const __m128i b01 = _mm_unpacklo_epi32(bottom[0], bottom[1]), b23 = _mm_unpacklo_epi32(bottom[2], bottom[3]);
        const __m128i tl = _mm_unpacklo_epi64(t01, t23), tr = _mm_unpackhi_epi64(t01, t23);
        const __m128i bl = _mm_unpacklo_epi64(b01, b23), br = _mm_unpackhi_epi64(b01, b23);
        const __m128i wx = weightLanes(_mm_and_si128(_mm_srli_epi32(uu, 8), byte));
        const __m128i wy = weightLanes(_mm_and_si128(_mm_srli_epi32(vv, 8), byte));
        uu = _mm_add_epi32(uu, du4);
        vv = _mm_add_epi32(vv, dv4);
        const __m128i px = allClear(tl, tr, bl, br) ? _mm_setzero_si128()
                                                   : bilinear4<kModulate>(tl, tr, bl, br, wx, wy, modRb, modGa);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), px);
    }
    return i;
}
#endif

#if defined(NESTLING_AVX2)
// The four-pixel sampling kernels above, eight pixels a register: 256-bit
// registers hold two 128-bit halves and the byte and 16-bit operations below
// work in each half as the SSE2 ones do, so each lane computes the same.
struct Lanes8 {
    __m256i rb, ga;
};

AVX2_TARGET inline Lanes8 split8(__m256i p) {
    return {_mm256_and_si256(p, _mm256_set1_epi32(0x00FF00FF)), _mm256_srli_epi16(p, 8)};
}

// (a * (256 - w) + b * w) >> 8 as (a * 256 + (b - a) * w) >> 8: one multiply
// instead of two; the 16-bit sums wrap, but the exact result is below 2^16,
// so what is left is exactly it.
AVX2_TARGET inline __m256i mix16x16(__m256i a, __m256i b, __m256i w) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), w)), 8);
}

// The weight in bits 8..15 of each 16.16 coordinate, in both 16-bit lanes.
AVX2_TARGET inline __m256i weights8(__m256i coord) {
    const __m256i f = _mm256_and_si256(_mm256_srli_epi32(coord, 8), _mm256_set1_epi32(0xFF));
    return _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
}

template <bool kModulate>
AVX2_TARGET inline __m256i bilinear8(__m256i tl, __m256i tr, __m256i bl, __m256i br, __m256i wx, __m256i wy,
                                     __m256i modRb, __m256i modGa) {
    // All four texels of every pixel the same (flat colour, or clear): the
    // sample is that texel, since a lerp between equal values is exact.
    const __m256i differ =
        _mm256_or_si256(_mm256_or_si256(_mm256_xor_si256(tl, tr), _mm256_xor_si256(tl, bl)), _mm256_xor_si256(tl, br));
    const Lanes8 a = split8(tl);
    if (_mm256_testz_si256(differ, differ)) {
        if constexpr (!kModulate) return tl;
        return _mm256_or_si256(mulDiv255x16(a.rb, modRb), _mm256_slli_epi16(mulDiv255x16(a.ga, modGa), 8));
    }
    const Lanes8 b = split8(tr), c = split8(bl), d = split8(br);
    const __m256i topRb = mix16x16(a.rb, b.rb, wx), topGa = mix16x16(a.ga, b.ga, wx);
    const __m256i botRb = mix16x16(c.rb, d.rb, wx), botGa = mix16x16(c.ga, d.ga, wx);
    __m256i rb = mix16x16(topRb, botRb, wy), ga = mix16x16(topGa, botGa, wy);
    if constexpr (kModulate) {
        rb = mulDiv255x16(rb, modRb);
        ga = mulDiv255x16(ga, modGa);
    }
    return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}

// The (left, right) texel pairs of pixels a, b | c, d from `row`, each pixel's
// pair starting at its offset in `at`.
AVX2_TARGET inline __m256i pairsOf(const uint32_t* row, const uint32_t* at, int a, int b, int c, int d) {
    auto two = [row, at](int p, int q) AVX2_TARGET {
        const __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + at[p]));
        return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(lo), reinterpret_cast<const double*>(row + at[q])));
    };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(two(a, b)), two(c, d), 1);
}

// The left and right texels of eight pixels of one row, in pixel order, from
// their (left, right) pairs in the halves [p0 p1 | p4 p5] and [p2 p3 | p6 p7] ...
AVX2_TARGET inline void texelPairs8(__m256i a, __m256i b, __m256i& left, __m256i& right) {
    // ... to [l0 l1 r0 r1 | l4 l5 r4 r5] and [l2 l3 r2 r3 | l6 l7 r6 r7], then lefts and rights.
    const __m256i a2 = _mm256_shuffle_epi32(a, _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i b2 = _mm256_shuffle_epi32(b, _MM_SHUFFLE(3, 1, 2, 0));
    left = _mm256_unpacklo_epi64(a2, b2);
    right = _mm256_unpackhi_epi64(a2, b2);
}

// Any affine mapping over a whole run, eight pixels a step, its edges
// included: each coordinate is clamped to the texel centres of the rectangle
// as the per-pixel code clamps it. A pixel clamped onto the last column (or
// row) reads its pair of texels one step back with all the weight on the
// second: the same sample as the per-pixel code's (that texel alone), and
// nothing outside the rectangle is read. The texel offsets of all eight come
// from one multiply-add, column and row in the two 16-bit halves of a lane
// weighted 1 and `stride`. Needs the rectangle at least two texels each way,
// its corner, the stride and |du|, |dv| below 2^15 texels, and every coordinate
// of the run within 2^29, and n >= 8: a run that is not a multiple of eight
// ends with a step overlapping the one before (samples depend only on their
// coordinates).
struct ClampBox {
    int32_t umin, umax, vmin, vmax;  // 16.16, texel centres
};

AVX2_TARGET inline __m256i load8(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// Where the kernel puts eight samples starting at pixel j: the row buffer ...
struct ToRow {
    uint32_t* out;
    AVX2_TARGET void operator()(int j, __m256i px, __m256i /*done*/) const {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), px);
    }
};

// ... or blended source-over straight into the target, saving the row's
// round trip. `done` marks lanes an overlapping step has already blended:
// they keep what they hold (an opaque or clear sample gives the same either way).
struct OverTarget {
    uint32_t* dst;
    uint32_t alphaMask;
    AVX2_TARGET void operator()(int j, __m256i s8, __m256i done) const {
        if (_mm256_testz_si256(s8, s8)) return;
        const __m256i mask = _mm256_set1_epi32(static_cast<int>(alphaMask));
        const __m256i ia = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(s8, 24));
        __m256i* d = reinterpret_cast<__m256i*>(dst + j);
        if (_mm256_testz_si256(ia, ia)) {
            _mm256_storeu_si256(d, _mm256_or_si256(s8, mask));
            return;
        }
        const __m256i d8 = _mm256_loadu_si256(d);
        _mm256_storeu_si256(d, _mm256_blendv_epi8(over8(s8, d8, ia, mask), d8, done));
    }
};

// bilinearShifted, eight pixels a step, over the whole run (n >= 8; the last
// step may overlap the one before).
template <bool kModulate, class Sink>
AVX2_TARGET void bilinearShifted8(const uint32_t* r0, const uint32_t* r1, int ix, uint32_t fx, uint32_t fy,
                                  const Modulate& m, const Sink& sink, int n) {
    const __m256i wx = _mm256_set1_epi16(static_cast<short>(fx)), wy = _mm256_set1_epi16(static_cast<short>(fy));
    const __m256i modRb = _mm256_set1_epi32(static_cast<int>(m.r | (m.b << 16)));
    const __m256i modGa = _mm256_set1_epi32(static_cast<int>(m.g | (m.a << 16)));
    auto eight = [&](int j) AVX2_TARGET {
        const int x = ix + j;
        return bilinear8<kModulate>(load8(r0 + x), load8(r0 + x + 1), load8(r1 + x), load8(r1 + x + 1), wx, wy, modRb,
                                    modGa);
    };
    int j = 0;
    for (; j + 8 <= n; j += 8) sink(j, eight(j), _mm256_setzero_si256());
    if (j < n)
        sink(n - 8, eight(n - 8),
             _mm256_cmpgt_epi32(_mm256_set1_epi32(8 - (n - j)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

// Everything about the mapping that stays the same over a polygon is set up
// once, so a run costs only its own coordinates.
template <bool kModulate>
class Clamped8 {
public:
    AVX2_TARGET Clamped8(const uint32_t* texels, size_t stride, const ClampBox& box, int32_t du, int32_t dv,
                         const Modulate& m)
        : texels_(texels),
          stride_(stride),
          du_(du),
          dv_(dv),
          // One texel row pair and at most a texel a pixel (a picture only
          // shifted, or stretched, not turned): the eight pixels' cells lie
          // within eight of each other, so two vector loads a row and a lane
          // permutation replace the sixteen pair loads, while those loads stay
          // inside the row.
          oneRow_(dv == 0 && du >= -(1 << 16) && du <= (1 << 16)),
          rowEnd_(static_cast<int>(stride) - 9),
          modRb_(_mm256_set1_epi32(static_cast<int>(m.r | (m.b << 16)))),
          modGa_(_mm256_set1_epi32(static_cast<int>(m.g | (m.a << 16)))),
          stepU_(_mm256_mullo_epi32(step(), _mm256_set1_epi32(du))),
          stepV_(_mm256_mullo_epi32(step(), _mm256_set1_epi32(dv))),
          umin_(_mm256_set1_epi32(box.umin)),
          umax_(_mm256_set1_epi32(box.umax)),
          vmin_(_mm256_set1_epi32(box.vmin)),
          vmax_(_mm256_set1_epi32(box.vmax)),
          pitch_(_mm256_set1_epi32(static_cast<int>((stride << 16) | 1))) {}

    template <class Sink>
    AVX2_TARGET void run(int32_t u, int32_t v, const Sink& sink, int n) const {
        int j = 0;
        for (; j + 8 <= n; j += 8) sink(j, eight(u + j * du_, v + j * dv_), _mm256_setzero_si256());
        if (j < n)
            sink(n - 8, eight(u + (n - 8) * du_, v + (n - 8) * dv_),
                 _mm256_cmpgt_epi32(_mm256_set1_epi32(8 - (n - j)), step()));
    }

private:
    AVX2_TARGET static __m256i step() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }

    // The cell (texel pair start) and the weight 0..256 of the second texel.
    AVX2_TARGET static __m256i axis(__m256i c, __m256i lo, __m256i hi, __m256i& cell) {
        c = _mm256_min_epi32(_mm256_max_epi32(c, lo), hi);
        const __m256i onLast = _mm256_cmpeq_epi32(c, hi);  // all ones there
        cell = _mm256_add_epi32(_mm256_srli_epi32(c, 16), onLast);
        const __m256i f = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(c, 8), _mm256_set1_epi32(0xFF)),
                                          _mm256_and_si256(onLast, _mm256_set1_epi32(256)));
        return _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
    }

    // The eight samples from pixel coordinates (u, v) on.
    AVX2_TARGET __m256i eight(int32_t u, int32_t v) const {
        __m256i col, row;
        const __m256i wx = axis(_mm256_add_epi32(_mm256_set1_epi32(u), stepU_), umin_, umax_, col);
        const __m256i wy = axis(_mm256_add_epi32(_mm256_set1_epi32(v), stepV_), vmin_, vmax_, row);
        const uint32_t* texels = texels_;
        const size_t stride = stride_;
        if (oneRow_) {
            const int base = std::min(_mm256_cvtsi256_si32(col), _mm256_extract_epi32(col, 7));
            if (base <= rowEnd_) {
                const uint32_t* p = texels + static_cast<size_t>(_mm256_cvtsi256_si32(row)) * stride + base;
                const __m256i pick = _mm256_sub_epi32(col, _mm256_set1_epi32(base));
                auto at = [pick](const uint32_t* q) AVX2_TARGET { return _mm256_permutevar8x32_epi32(load8(q), pick); };
                return bilinear8<kModulate>(at(p), at(p + 1), at(p + stride), at(p + stride + 1), wx, wy, modRb_,
                                            modGa_);
            }
        }
        // Plain 64-bit loads: on the processors at hand they beat AVX2's gathers.
        alignas(32) uint32_t at[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                           _mm256_madd_epi16(_mm256_or_si256(col, _mm256_slli_epi32(row, 16)), pitch_));
        const uint32_t* below = texels + stride;
        __m256i tl, tr, bl, br;
        texelPairs8(pairsOf(texels, at, 0, 1, 4, 5), pairsOf(texels, at, 2, 3, 6, 7), tl, tr);
        texelPairs8(pairsOf(below, at, 0, 1, 4, 5), pairsOf(below, at, 2, 3, 6, 7), bl, br);
        return bilinear8<kModulate>(tl, tr, bl, br, wx, wy, modRb_, modGa_);
    }

    const uint32_t* texels_;
    size_t stride_;
    int32_t du_, dv_;
    bool oneRow_;
    int rowEnd_;
    __m256i modRb_, modGa_, stepU_, stepV_, umin_, umax_, vmin_, vmax_, pitch_;
};

template <bool kModulate, class Sink>
AVX2_TARGET void bilinearClamped8(const uint32_t* texels, size_t stride, const ClampBox& box, int32_t u, int32_t v,
                                  int32_t du, int32_t dv, const Modulate& m, const Sink& sink, int n) {
    Clamped8<kModulate>(texels, stride, box, du, dv, m).run(u, v, sink, n);
}
#endif

#if defined(NESTLING_AVX2)
// Whether bilinearClamped8 can take a whole run: its coordinates fit the
// kernel's 32-bit lanes and 16-bit cells.
// Whether bilinearClamped8 can take the runs of a mapping: its steps and
// rectangle fit the kernel's 32-bit lanes and 16-bit cells ...
inline bool mappingFits8(const SampleSpan& sp) {
    constexpr int64_t kStep = int64_t{1} << 24;
    return sp.du > -kStep && sp.du < kStep && sp.dv > -kStep && sp.dv < kStep && sp.rx1 - sp.rx0 >= 2 &&
           sp.ry1 - sp.ry0 >= 2 && sp.rx1 < (1 << 15) && sp.ry1 < (1 << 15) && sp.stride < (1u << 15);
}

// ... and so do the coordinates of one run.
inline bool runFits8(int64_t u, int64_t v, int64_t du, int64_t dv, int n) {
    constexpr int64_t kFar = int64_t{1} << 29;
    auto near = [](int64_t c) { return c > -kFar && c < kFar; };
    return near(u) && near(u + du * (n - 1)) && near(v) && near(v + dv * (n - 1));
}

inline bool runFits8(const SampleSpan& sp, int n) { return mappingFits8(sp) && runFits8(sp.u, sp.v, sp.du, sp.dv, n); }

// A whole run, edges included, in one AVX2 kernel: into `out`, or blended
// source-over straight into `over` when that is given and the run is at
// least eight pixels long. Returns true when it has blended.
template <bool kModulate>
__attribute__((noinline)) bool sampleRun8(const SampleSpan& sp, const Modulate& mod, uint32_t* __restrict out, int n,
                                          uint32_t* over, uint32_t alphaMask) {
    const ClampBox box{sp.rx0 << 16, (sp.rx1 - 1) << 16, sp.ry0 << 16, (sp.ry1 - 1) << 16};
    const auto u = static_cast<int32_t>(sp.u), v = static_cast<int32_t>(sp.v);
    const auto du = static_cast<int32_t>(sp.du), dv = static_cast<int32_t>(sp.dv);
    if (n < 8) {
        // Eight samples (those past the run are clamped, so safe) and the run's share.
        alignas(32) uint32_t part[8];
        bilinearClamped8<kModulate>(sp.texels, sp.stride, box, u, v, du, dv, mod, ToRow{part}, 8);
        std::memcpy(out, part, static_cast<size_t>(n) * 4);
        return false;
    }
    if (over) {
        bilinearClamped8<kModulate>(sp.texels, sp.stride, box, u, v, du, dv, mod, OverTarget{over, alphaMask}, n);
        return true;
    }
    bilinearClamped8<kModulate>(sp.texels, sp.stride, box, u, v, du, dv, mod, ToRow{out}, n);
    return false;
}
#endif

// One sample at 16.16 texel coordinates (u, v), which are first kept within
// the texel centres of the rectangle, so its edges repeat rather than bleed
// in what lies next to it.
template <bool kModulate>
inline uint32_t clampedSample(const SampleSpan& sp, int64_t u, int64_t v, const Modulate& mod, bool vector) {
    const int64_t cu = std::clamp(u, int64_t{sp.rx0} << 16, int64_t{sp.rx1 - 1} << 16);
    const int64_t cv = std::clamp(v, int64_t{sp.ry0} << 16, int64_t{sp.ry1 - 1} << 16);
    const int ix = static_cast<int>(cu >> 16), iy = static_cast<int>(cv >> 16);
    const uint32_t* r0 = sp.texels + static_cast<size_t>(iy) * sp.stride;
    const uint32_t* r1 = iy + 1 < sp.ry1 ? r0 + sp.stride : r0;
    const int ix1 = ix + 1 < sp.rx1 ? ix + 1 : ix;
    return bilinearTexel<kModulate>(r0, r1, ix, ix1, static_cast<uint32_t>(cu >> 8) & 0xFF,
                                    static_cast<uint32_t>(cv >> 8) & 0xFF, mod, vector);
}

// Samples a run into `out`. Where `over` is given and the run is drawn
// source-over into it, the AVX2 kernel may blend there itself; returns true
// when it has.
template <bool kModulate>
__attribute__((noinline)) bool sampleBilinear(const SampleSpan& sp, const Modulate& mod, uint32_t* __restrict out, int n,
                                              Path path, [[maybe_unused]] uint32_t* over,
                                              [[maybe_unused]] uint32_t alphaMask) {
    // Sample points are kept within the texel centres of the rectangle, so its
    // edges repeat rather than bleed in what lies next to it.
    const int64_t umin = int64_t{sp.rx0} << 16, umax = int64_t{sp.rx1 - 1} << 16;
    const int64_t vmin = int64_t{sp.ry0} << 16, vmax = int64_t{sp.ry1 - 1} << 16;
    const uint32_t* texels = sp.texels;
    const size_t stride = sp.stride;
    const int64_t du = sp.du, dv = sp.dv;

    // Pixels whose four texels all lie strictly inside need no clamping.
    int first = 0, last = n;
    insideRange(sp.u, du, umin, umax, n, first, last);
    insideRange(sp.v, dv, vmin, vmax, n, first, last);
    // Steps this large leave no room for the 32-bit loop below (and no pixel needs it).
    if (du >= (1 << 24) || du <= -(1 << 24) || dv >= (1 << 24) || dv <= -(1 << 24)) first = last = 0;

    const bool vector = path >= Path::Sse2;
    auto clamped = [&](int i) { out[i] = clampedSample<kModulate>(sp, sp.u + du * i, sp.v + dv * i, mod, vector); };
    for (int i = 0; i < first; ++i) clamped(i);
    // Inside, coordinates fit 32 bits (pictures are at most 8192 texels a side).
    int32_t u = static_cast<int32_t>(sp.u + du * first), v = static_cast<int32_t>(sp.v + dv * first);
    const int32_t du32 = static_cast<int32_t>(du), dv32 = static_cast<int32_t>(dv);
    int i = first;
    [[maybe_unused]] auto advance = [&](int done) {
        i += done;
        u += du32 * done;
        v += dv32 * done;
    };
#if defined(NESTLING_AVX2)
    if (last - first >= 8 && path == Path::Avx2 && du32 == 1 << 16 && dv32 == 0) {
        const uint32_t* r0 = texels + static_cast<size_t>(v >> 16) * stride;
        const uint32_t fx = static_cast<uint32_t>(u >> 8) & 0xFF, fy = static_cast<uint32_t>(v >> 8) & 0xFF;
        if (over) {
            // The clamped pixels at either end go through the row, the rest straight to the target.
            for (int k = last; k < n; ++k) clamped(k);
            const BlendFunc f = BlendFunc::premultiplied();
            blendRow(over, out, first, BlendKind::Over, f, alphaMask, path);
            blendRow(over + last, out + last, n - last, BlendKind::Over, f, alphaMask, path);
            bilinearShifted8<kModulate>(r0, r0 + stride, u >> 16, fx, fy, mod, OverTarget{over + first, alphaMask},
                                        last - first);
            return true;
        }
        bilinearShifted8<kModulate>(r0, r0 + stride, u >> 16, fx, fy, mod, ToRow{out + first}, last - first);
        advance(last - first);
    }
#endif
#if defined(__SSE2__)
    if (last > i && vector) {
        int done;
        if (du32 == 1 << 16 && dv32 == 0) {
            const uint32_t* r0 = texels + static_cast<size_t>(v >> 16) * stride;
            done = bilinearShifted<kModulate>(r0, r0 + stride, u >> 16, static_cast<uint32_t>(u >> 8) & 0xFF,
                                              static_cast<uint32_t>(v >> 8) & 0xFF, mod, out + i, last - i);
        } else if (dv32 == 0) {
            const uint32_t* r0 = texels + static_cast<size_t>(v >> 16) * stride;
            done = bilinearScaled<kModulate>(r0, r0 + stride, u, du32, static_cast<uint32_t>(v >> 8) & 0xFF, mod,
                                             out + i, last - i);
        } else {
            done = bilinearAffine<kModulate>(texels, stride, u, v, du32, dv32, mod, out + i, last - i);
        }
        advance(done);
    }
#endif
    for (; i < last; ++i, u += du32, v += dv32) {
        const uint32_t* r0 = texels + static_cast<size_t>(v >> 16) * stride;
        out[i] = bilinearTexel<kModulate>(r0, r0 + stride, u >> 16, (u >> 16) + 1, static_cast<uint32_t>(u >> 8) & 0xFF,
                                          static_cast<uint32_t>(v >> 8) & 0xFF, mod, vector);
    }
    for (int i = std::max(last, first); i < n; ++i) clamped(i);
    return false;
}

bool solveMap(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 t0, Vec2 t1, Vec2 t2, TexMap& m) {
    const double e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p2.x - p0.x, e2y = p2.y - p0.y;
    const double det = e1x * e2y - e1y * e2x;
    if (!(std::fabs(det) > 1e-9) || !std::isfinite(det)) return false;
    const double dadx = e2y / det, dady = -e2x / det, dbdx = -e1y / det, dbdy = e1x / det;
    const double t1x = t1.x - t0.x, t1y = t1.y - t0.y, t2x = t2.x - t0.x, t2y = t2.y - t0.y;
    m.dudx = t1x * dadx + t2x * dbdx;
    m.dudy = t1x * dady + t2x * dbdy;
    m.dvdx = t1y * dadx + t2y * dbdx;
    m.dvdy = t1y * dady + t2y * dbdy;
    m.u0 = t0.x - m.dudx * p0.x - m.dudy * p0.y;
    m.v0 = t0.y - m.dvdx * p0.x - m.dvdy * p0.y;
    return std::isfinite(m.u0) && std::isfinite(m.v0) && std::isfinite(m.dudx) && std::isfinite(m.dudy) &&
           std::isfinite(m.dvdx) && std::isfinite(m.dvdy);
}

bool nearInteger(double v) { return std::fabs(v - std::round(v)) < 1e-4; }

struct Edge {
    float x0, y0, y1, slope;
};

// Calls span(row, x0, x1) for the pixels of a convex polygon whose centres lie
// inside it: rows [ceil(ymin - 0.5), ceil(ymax - 0.5)), likewise columns. Edges
// are taken top point first, so two polygons sharing an edge compute the same
// crossings and split its pixels without overlap.
// ceil() for values already clamped to a small range (no library call per row).
inline int ceilToInt(float x) {
    const int i = static_cast<int>(x);
    return i + (x > static_cast<float>(i));
}

template <class SpanFn>
void rasterConvex(const Vec2* v, int n, const SoftwareRenderer::PixelRect& clip, SpanFn&& span) {
    Edge edges[4];
    int ne = 0;
    float ymin = v[0].y, ymax = v[0].y;
    for (int i = 0; i < n; ++i) {
        Vec2 a = v[i], b = v[(i + 1) % n];
        ymin = std::min(ymin, a.y);
        ymax = std::max(ymax, a.y);
        if (a.y == b.y) continue;
        if (a.y > b.y || (a.y == b.y && a.x > b.x)) std::swap(a, b);
        edges[ne++] = {a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y)};
    }
    const float lo = static_cast<float>(clip.y0) - 1.f, hi = static_cast<float>(clip.y1) + 1.f;
    const int r0 = std::max(clip.y0, ceilToInt(std::clamp(ymin, lo, hi) - 0.5f));
    const int r1 = std::min(clip.y1, ceilToInt(std::clamp(ymax, lo, hi) - 0.5f));
    const float xlo = static_cast<float>(clip.x0) - 1.f, xhi = static_cast<float>(clip.x1) + 1.f;
    for (int r = r0; r < r1; ++r) {
        const float yc = static_cast<float>(r) + 0.5f;
        float xl = xhi, xr = xlo;
        for (int e = 0; e < ne; ++e) {
            if (yc < edges[e].y0 || yc >= edges[e].y1) continue;
            const float x = edges[e].x0 + (yc - edges[e].y0) * edges[e].slope;
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (!(xl < xr)) continue;
        const int c0 = std::max(clip.x0, ceilToInt(std::clamp(xl, xlo, xhi) - 0.5f));
        const int c1 = std::min(clip.x1, ceilToInt(std::clamp(xr, xlo, xhi) - 0.5f));
        if (c0 < c1) span(r, c0, c1);
    }
}

#if defined(NESTLING_AVX2)
// 16.16 texel coordinates at the centre of pixel (0, 0) and their steps along
// a row (x) and down the rows (y).
struct PixelMap {
    int64_t u00, v00, dux, duy, dvx, dvy;
};

// A run the polygon kernels cannot take whole, sampled and blended source-over
// the general way.
template <bool kModulate>
AVX2_TARGET void sampleRunOver(const SampleSpan& tex, int64_t u, int64_t v, const Modulate& mod, uint32_t* row,
                               int count, uint32_t* dst, uint32_t alphaMask) {
    SampleSpan sp = tex;
    sp.u = u;
    sp.v = v;
    if (!sampleBilinear<kModulate>(sp, mod, row, count, Path::Avx2, dst, alphaMask))
        blendRow(dst, row, count, BlendKind::Over, BlendFunc::premultiplied(), alphaMask, Path::Avx2);
}

// The commonest textured draw, a smooth picture turned or scaled and blended
// source-over, over a whole polygon: the kernel is set up once for the
// polygon, and each run costs only its own coordinates. `tex` holds the
// picture's texels and steps; `row` is scratch for runs the kernel cannot take.
template <bool kModulate>
AVX2_TARGET __attribute__((noinline)) void fillOver8(const Vec2* poly, int n, const SoftwareRenderer::PixelRect& clip,
                                                     const SampleSpan& tex, const PixelMap& map, const Modulate& mod,
                                                     uint32_t* target, size_t targetWidth, uint32_t alphaMask,
                                                     uint32_t* row) {
    const ClampBox box{tex.rx0 << 16, (tex.rx1 - 1) << 16, tex.ry0 << 16, (tex.ry1 - 1) << 16};
    const Clamped8<kModulate> kernel(tex.texels, tex.stride, box, static_cast<int32_t>(map.dux),
                                     static_cast<int32_t>(map.dvx), mod);
    const BlendFunc over = BlendFunc::premultiplied();
    rasterConvex(poly, n, clip, [&](int r, int x0, int x1) AVX2_TARGET {
        const int count = x1 - x0;
        uint32_t* dst = target + static_cast<size_t>(r) * targetWidth + static_cast<size_t>(x0);
        const int64_t u = map.u00 + map.dux * x0 + map.duy * r, v = map.v00 + map.dvx * x0 + map.dvy * r;
        if (!runFits8(u, v, map.dux, map.dvx, count)) {
            sampleRunOver<kModulate>(tex, u, v, mod, row, count, dst, alphaMask);
            return;
        }
        const auto u32 = static_cast<int32_t>(u), v32 = static_cast<int32_t>(v);
        if (count < 8) {
            // Eight samples (those past the run are clamped, so safe) and the run's share.
            alignas(32) uint32_t part[8];
            kernel.run(u32, v32, ToRow{part}, 8);
            blendRow(dst, part, count, BlendKind::Over, over, alphaMask, Path::Avx2);
            return;
        }
        kernel.run(u32, v32, OverTarget{dst, alphaMask}, count);
    });
}

// A smooth picture only shifted by part of a pixel (a texel a pixel across,
// one row pair a run) and blended source-over, over a whole polygon. As the
// step is a whole texel, the pixels of a run whose four texels lie inside the
// rectangle follow from two shifts; they go to the shifted kernel, and the few
// clamped ones at either end are sampled one by one.
template <bool kModulate>
AVX2_TARGET __attribute__((noinline)) void fillShifted8(const Vec2* poly, int n, const SoftwareRenderer::PixelRect& clip,
                                                        const SampleSpan& tex, const PixelMap& map, const Modulate& mod,
                                                        uint32_t* target, size_t targetWidth, uint32_t alphaMask,
                                                        uint32_t* row) {
    const int64_t umin = int64_t{tex.rx0} << 16, umax = int64_t{tex.rx1 - 1} << 16;
    const int64_t vmin = int64_t{tex.ry0} << 16, vmax = int64_t{tex.ry1 - 1} << 16;
    const BlendFunc over = BlendFunc::premultiplied();
    // ceil(a / 2^16) for a whole-texel step.
    auto texelsTo = [](int64_t a) { return (a + 0xFFFF) >> 16; };
    rasterConvex(poly, n, clip, [&](int r, int x0, int x1) AVX2_TARGET {
        const int count = x1 - x0;
        uint32_t* dst = target + static_cast<size_t>(r) * targetWidth + static_cast<size_t>(x0);
        const int64_t u = map.u00 + map.dux * x0 + map.duy * r, v = map.v00 + map.dvx * x0 + map.dvy * r;
        int first = 0, last = 0;
        if (v >= vmin && v < vmax) {
            first = static_cast<int>(std::clamp<int64_t>(texelsTo(umin - u), 0, count));
            last = std::max(first, static_cast<int>(std::clamp<int64_t>(texelsTo(umax - u), 0, count)));
        }
        if (last - first < 8) {
            sampleRunOver<kModulate>(tex, u, v, mod, row, count, dst, alphaMask);
            return;
        }
        for (int k = 0; k < first; ++k) row[k] = clampedSample<kModulate>(tex, u + (int64_t{k} << 16), v, mod, true);
        for (int k = last; k < count; ++k) row[k] = clampedSample<kModulate>(tex, u + (int64_t{k} << 16), v, mod, true);
        blendRow(dst, row, first, BlendKind::Over, over, alphaMask, Path::Avx2);
        blendRow(dst + last, row + last, count - last, BlendKind::Over, over, alphaMask, Path::Avx2);
        const auto u32 = static_cast<int32_t>(u + (int64_t{first} << 16)), v32 = static_cast<int32_t>(v);
        const uint32_t* r0 = tex.texels + static_cast<size_t>(v32 >> 16) * tex.stride;
        bilinearShifted8<kModulate>(r0, r0 + tex.stride, u32 >> 16, static_cast<uint32_t>(u32 >> 8) & 0xFF,
                                    static_cast<uint32_t>(v32 >> 8) & 0xFF, mod, OverTarget{dst + first, alphaMask},
                                    last - first);
    });
}
#endif

}  // namespace

// What one draw call paints: a flat colour or a texel rectangle of a texture,
// modulated by a premultiplied colour, with a blend function.
struct SoftwareRenderer::Source {
    const uint32_t* texels = nullptr;  // null for a flat colour
    int stride = 0;
    int rx0 = 0, ry0 = 0, rx1 = 0, ry1 = 0;  // texels that may be sampled
    bool smooth = true;
    uint32_t solid = 0;
    Modulate mod;
    BlendFunc func;
    BlendKind kind = BlendKind::Over;
};

SoftwareRenderer::PixelPath SoftwareRenderer::bestPixelPath() {
#if defined(NESTLING_AVX2)
    static const PixelPath best = __builtin_cpu_supports("avx2") ? PixelPath::Avx2 : PixelPath::Sse2;
    return best;
#elif defined(__SSE2__)
    return PixelPath::Sse2;
#else
    return PixelPath::Scalar;
#endif
}

void SoftwareRenderer::setPixelPath(PixelPath path) { path_ = std::min(path, bestPixelPath()); }

void SoftwareRenderer::setTarget(uint8_t* pixels, int width, int height, Size space, bool opaque) {
    pixels_ = reinterpret_cast<uint32_t*>(pixels);
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    scaleX_ = space.width > 0 ? static_cast<float>(width_) / space.width : 1.f;
    scaleY_ = space.height > 0 ? static_cast<float>(height_) / space.height : 1.f;
    spaceHeight_ = space.height > 0 ? space.height : static_cast<float>(height_);
    alphaMask_ = opaque ? 0xFF000000u : 0u;
    clips_.clear();
    if (row_.size() < static_cast<size_t>(width_)) row_.resize(static_cast<size_t>(width_));
}

void SoftwareRenderer::clear(Color4B c) {
    if (!pixels_) return;
    const uint32_t v = (static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
                        static_cast<uint32_t>(c.a) << 24) |
                       alphaMask_;
    std::fill(pixels_, pixels_ + static_cast<size_t>(width_) * static_cast<size_t>(height_), v);
}

SoftwareRenderer::PixelRect SoftwareRenderer::currentClip() const {
    if (clips_.empty()) return {0, 0, width_, height_};
    return clips_.back();
}

void SoftwareRenderer::pushClip(const Rect& rect) {
    PixelRect r{};
    const Vec2 a = toPixels({rect.minX(), rect.maxY()});
    const Vec2 b = toPixels({rect.maxX(), rect.minY()});
    if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)) {
        auto px = [](float v, int limit) {
            return static_cast<int>(std::lround(std::clamp(v, 0.f, static_cast<float>(limit))));
        };
        r = {px(a.x, width_), px(a.y, height_), px(b.x, width_), px(b.y, height_)};
    }
    const PixelRect cur = currentClip();
    r.x0 = std::max(r.x0, cur.x0);
    r.y0 = std::max(r.y0, cur.y0);
    r.x1 = std::max(r.x0, std::min(r.x1, cur.x1));
    r.y1 = std::max(r.y0, std::min(r.y1, cur.y1));
    clips_.push_back(r);
}

void SoftwareRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void SoftwareRenderer::drawSolid(const Quad& quad, Color4B color, BlendFunc blend) {
    if (!pixels_ || (color.a == 0 && transparentIsNoOp(blend))) return;
    Source src;
    src.solid = premultiply(color);
    src.func = blend;
    src.kind = classify(blend);
    const Vec2 corner[4] = {toPixels(quad.bl), toPixels(quad.br), toPixels(quad.tl), toPixels(quad.tr)};
    const Vec2 uv[4] = {};
    drawMapped(src, corner, uv);
}

namespace {

// Corners of the texels shown on a quad, in quad corner order (bl, br, tl, tr).
// A rotated frame is stored turned 90 degrees clockwise, occupying h x w texels.
void texCorners(const Rect& r, bool rotated, Vec2 (&uv)[4]) {
    const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    if (rotated) {
        uv[0] = {x, y};
        uv[1] = {x, y + w};
        uv[2] = {x + h, y};
        uv[3] = {x + h, y + w};
    } else {
        uv[0] = {x, y + h};
        uv[1] = {x + w, y + h};
        uv[2] = {x, y};
        uv[3] = {x + w, y};
    }
}

bool textureSource(const Texture& texture, const Rect& texRect, bool rotated, int& rx0, int& ry0, int& rx1, int& ry1) {
    const float w = rotated ? texRect.size.height : texRect.size.width;
    const float h = rotated ? texRect.size.width : texRect.size.height;
    const float x = texRect.origin.x, y = texRect.origin.y;
    if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h))) return false;
    auto clampTo = [](float v, int limit) { return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(limit))); };
    rx0 = clampTo(std::floor(x + 1e-3f), texture.width());
    ry0 = clampTo(std::floor(y + 1e-3f), texture.height());
    rx1 = clampTo(std::ceil(x + w - 1e-3f), texture.width());
    ry1 = clampTo(std::ceil(y + h - 1e-3f), texture.height());
    return rx0 < rx1 && ry0 < ry1;
}

}  // namespace

void SoftwareRenderer::drawTexture(const Texture& texture, const Rect& texRect, bool rotated, const Quad& quad,
                                   Color4B color, BlendFunc blend) {
    Source src;
    if (!pixels_ || !textureSource(texture, texRect, rotated, src.rx0, src.ry0, src.rx1, src.ry1)) return;
    if (color.a == 0 && transparentIsNoOp(blend)) return;
    src.texels = reinterpret_cast<const uint32_t*>(texture.pixels());
    src.stride = texture.width();
    src.smooth = texture.isSmooth();
    src.func = blend;
    src.kind = classify(blend);
    Vec2 uv[4];
    texCorners(texRect, rotated, uv);
    const uint32_t pm = premultiply(color);
    src.mod = {pm & 0xFF, (pm >> 8) & 0xFF, (pm >> 16) & 0xFF, pm >> 24};
    const Vec2 corner[4] = {toPixels(quad.bl), toPixels(quad.br), toPixels(quad.tl), toPixels(quad.tr)};
    drawMapped(src, corner, uv);
}

void SoftwareRenderer::drawQuadBatch(const Texture& texture, const Rect& texRect, std::span<const ColoredQuad> quads,
                                     BlendFunc blend) {
    Source src;
    if (!pixels_ || !textureSource(texture, texRect, false, src.rx0, src.ry0, src.rx1, src.ry1)) return;
    src.texels = reinterpret_cast<const uint32_t*>(texture.pixels());
    src.stride = texture.width();
    src.smooth = texture.isSmooth();
    src.func = blend;
    src.kind = classify(blend);
    const bool skipClear = transparentIsNoOp(blend);
    Vec2 uv[4];
    texCorners(texRect, false, uv);
    for (const ColoredQuad& q : quads) {
        if (q.color.a == 0 && skipClear) continue;
        const uint32_t pm = premultiply(q.color);
        src.mod = {pm & 0xFF, (pm >> 8) & 0xFF, (pm >> 16) & 0xFF, pm >> 24};
        const Vec2 corner[4] = {toPixels(q.quad.bl), toPixels(q.quad.br), toPixels(q.quad.tl), toPixels(q.quad.tr)};
        drawMapped(src, corner, uv);
    }
}

namespace {

// 16.16 fixed point of a texel coordinate, bounded so that nothing overflows.
inline int64_t toFixed(double v) {
    v = std::clamp(v, -1e9, 1e9) * 65536.0;
    return static_cast<int64_t>(v + (v >= 0 ? 0.5 : -0.5));
}

}  // namespace

void SoftwareRenderer::fillPolygon(const Source& src, const TexMap& map, const Vec2* poly, int n) {
    const PixelRect clip = currentClip();
    uint32_t* const target = pixels_;
    const size_t targetWidth = static_cast<size_t>(width_);
    const uint32_t alphaMask = alphaMask_;
    uint32_t* const row = row_.data();
    const bool modulate = !src.mod.identity();
    const Path path = path_;

    // How the texture is sampled over the whole polygon.
    enum class Mode { Solid, Exact, Nearest, Bilinear } mode = Mode::Solid;
    if (src.texels) {
        mode = src.smooth ? Mode::Bilinear : Mode::Nearest;
        // Whole-texel steps landing on texel centres need no filtering.
        if (nearInteger(map.dudx) && nearInteger(map.dudy) && nearInteger(map.dvdx) && nearInteger(map.dvdy) &&
            nearInteger(map.u(0.5, 0.5) - 0.5) && nearInteger(map.v(0.5, 0.5) - 0.5))
            mode = Mode::Exact;
    }
    // Texture coordinates at the centre of pixel (x, r): base + x * dx + r * dy, in 16.16.
    const double offset = mode == Mode::Bilinear ? 0.5 : 0.0;
    const int64_t u00 = toFixed(map.u(0.5, 0.5) - offset), v00 = toFixed(map.v(0.5, 0.5) - offset);
    const int64_t dux = toFixed(map.dudx), duy = toFixed(map.dudy);
    const int64_t dvx = toFixed(map.dvdx), dvy = toFixed(map.dvdy);
    // A picture only shifted does better on the shifted kernel than on the whole-run one.
    [[maybe_unused]] const bool wholeRuns8 = path == Path::Avx2 && !(dux == 1 << 16 && dvx == 0);
#if defined(NESTLING_AVX2)
    if (mode == Mode::Bilinear && path == Path::Avx2 && src.kind == BlendKind::Over) {
        const SampleSpan tex{src.texels, static_cast<size_t>(src.stride), src.rx0, src.ry0, src.rx1, src.ry1, 0, 0,
                             dux, dvx};
        const PixelMap pm{u00, v00, dux, duy, dvx, dvy};
        if (!wholeRuns8) {
            if (modulate)
                fillShifted8<true>(poly, n, clip, tex, pm, src.mod, target, targetWidth, alphaMask, row);
            else
                fillShifted8<false>(poly, n, clip, tex, pm, src.mod, target, targetWidth, alphaMask, row);
            return;
        }
        if (mappingFits8(tex)) {
            if (modulate)
                fillOver8<true>(poly, n, clip, tex, pm, src.mod, target, targetWidth, alphaMask, row);
            else
                fillOver8<false>(poly, n, clip, tex, pm, src.mod, target, targetWidth, alphaMask, row);
            return;
        }
    }
#endif

    rasterConvex(poly, n, clip, [&](int r, int x0, int x1) {
        const int count = x1 - x0;
        uint32_t* dst = target + static_cast<size_t>(r) * targetWidth + static_cast<size_t>(x0);
        const uint32_t* in = row;
        if (src.kind == BlendKind::Clear) {
            blendRow(dst, row, count, src.kind, src.func, alphaMask, path);
            return;
        }
        const int64_t u = u00 + dux * x0 + duy * r, v = v00 + dvx * x0 + dvy * r;
        switch (mode) {
            case Mode::Solid:
                std::fill(row, row + count, src.solid);
                break;
            case Mode::Exact: {
                const int du = static_cast<int>(dux >> 16), dv = static_cast<int>(dvx >> 16);
                // Pixel centres sit on texel centres: the texel is the integer part.
                int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
                const int uEnd = iu + du * (count - 1), vEnd = iv + dv * (count - 1);
                const bool inside = std::min(iu, uEnd) >= src.rx0 && std::max(iu, uEnd) < src.rx1 &&
                                    std::min(iv, vEnd) >= src.ry0 && std::max(iv, vEnd) < src.ry1;
                if (inside && du == 1 && dv == 0 && !modulate) {
                    in = src.texels + static_cast<size_t>(iv) * static_cast<size_t>(src.stride) + iu;
                    break;
                }
                for (int i = 0; i < count; ++i, iu += du, iv += dv) {
                    const int cu = std::clamp(iu, src.rx0, src.rx1 - 1);
                    const int cv = std::clamp(iv, src.ry0, src.ry1 - 1);
                    row[i] = src.texels[static_cast<size_t>(cv) * static_cast<size_t>(src.stride) + cu];
                }
                if (modulate) modulateRow(row, count, src.mod, path);
                break;
            }
            case Mode::Nearest:
            case Mode::Bilinear: {
                const SampleSpan sp{src.texels, static_cast<size_t>(src.stride), src.rx0, src.ry0, src.rx1, src.ry1,
                                    u, v, dux, dvx};
                if (mode == Mode::Nearest) {
                    sampleNearest(sp, row, count);
                    if (modulate) modulateRow(row, count, src.mod, path);
                } else {
                    uint32_t* over = src.kind == BlendKind::Over ? dst : nullptr;
                    bool blended;
#if defined(NESTLING_AVX2)
                    if (wholeRuns8 && runFits8(sp, count)) {
                        blended = modulate ? sampleRun8<true>(sp, src.mod, row, count, over, alphaMask)
                                           : sampleRun8<false>(sp, src.mod, row, count, over, alphaMask);
                    } else
#endif
                    {
                        blended = modulate ? sampleBilinear<true>(sp, src.mod, row, count, path, over, alphaMask)
                                           : sampleBilinear<false>(sp, src.mod, row, count, path, over, alphaMask);
                    }
                    if (blended) return;
                }
                break;
            }
        }
        blendRow(dst, in, count, src.kind, src.func, alphaMask, path);
    });
}

void SoftwareRenderer::drawMapped(const Source& src, const Vec2 (&c)[4], const Vec2 (&uv)[4]) {
    for (const Vec2& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const PixelRect clip = currentClip();
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;

    // c is bl, br, tl, tr. A parallelogram (any affine image of a rectangle)
    // has one texture mapping; anything else is drawn as two triangles.
    const Vec2 expectTr{c[1].x + c[2].x - c[0].x, c[1].y + c[2].y - c[0].y};
    const bool parallelogram = std::fabs(expectTr.x - c[3].x) < 1e-3f && std::fabs(expectTr.y - c[3].y) < 1e-3f;
    TexMap map;
    if (parallelogram) {
        if (!solveMap(c[0], c[1], c[2], uv[0], uv[1], uv[2], map)) return;
        const Vec2 poly[4] = {c[0], c[1], c[3], c[2]};
        fillPolygon(src, map, poly, 4);
        return;
    }
    if (solveMap(c[0], c[1], c[2], uv[0], uv[1], uv[2], map)) {
        const Vec2 tri[3] = {c[0], c[1], c[2]};
        fillPolygon(src, map, tri, 3);
    }
    if (solveMap(c[2], c[1], c[3], uv[2], uv[1], uv[3], map)) {
        const Vec2 tri[3] = {c[2], c[1], c[3]};
        fillPolygon(src, map, tri, 3);
    }
}

}  // namespace engine
