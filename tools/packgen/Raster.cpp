// RGBA canvas, distance-function shapes and bitmap-font text for the pack.
#include "packgen/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <stb/stb_easy_font.h>

namespace packgen {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }
}  // namespace

Rgba shade(Rgba c, float factor) {
    return {toByte(c.r * factor), toByte(c.g * factor), toByte(c.b * factor), c.a};
}

Rgba mixColors(Rgba a, Rgba b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) { return toByte(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

float luminance(Rgba c) { return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f; }

namespace sdf {

Sdf roundRect(float cx, float cy, float halfW, float halfH, float radius) {
    radius = std::min({radius, halfW, halfH});
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - (halfW - radius);
        float qy = std::fabs(y - cy) - (halfH - radius);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        float px = x - cx, py = y - cy;
        float k0 = std::hypot(px / rx, py / ry);
        float k1 = std::hypot(px / (rx * rx), py / (ry * ry));
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.0f) / k1;
    };
}

Sdf polygon(std::vector<std::pair<float, float>> v) {
    return [v = std::move(v)](float x, float y) {
        const std::size_t n = v.size();
        float d = (x - v[0].first) * (x - v[0].first) + (y - v[0].second) * (y - v[0].second);
        float s = 1.0f;
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
            float wx = x - v[i].first, wy = y - v[i].second;
            float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            bool c1 = y >= v[i].second, c2 = y < v[j].second, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf unite(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](float x, float y) {
        float d = 1e9f;
        for (const auto& p : parts) d = std::min(d, p(x, y));
        return d;
    };
}

Sdf intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Sdf subtract(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf halfPlaneAbove(float y0) {
    return [y0](float, float y) { return y0 - y; };
}

Sdf halfPlaneBelow(float y0) {
    return [y0](float, float y) { return y - y0; };
}

Sdf ring(Sdf shape, float halfWidth) {
    return [shape = std::move(shape), halfWidth](float x, float y) { return std::fabs(shape(x, y)) - halfWidth; };
}

}  // namespace sdf

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba Image::at(int x, int y) const {
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba c) {
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::blend(int x, int y, Rgba c, float coverage) {
    float a = c.a / 255.0f * coverage;
    if (a <= 0.0f) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
    float da = p[3] / 255.0f;
    float oa = a + da * (1.0f - a);
    auto ch = [&](std::uint8_t s, std::uint8_t d) { return toByte((s * a + d * da * (1.0f - a)) / oa); };
    p[0] = ch(c.r, p[0]);
    p[1] = ch(c.g, p[1]);
    p[2] = ch(c.b, p[2]);
    p[3] = toByte(oa * 255.0f);
}

void Image::paint(const Sdf& shape, Rgba fill, Rgba outline, float outlineWidth) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float d = shape(x + 0.5f, y + 0.5f);
            float cover = clamp01(0.5f - d);
            if (cover <= 0.0f) continue;
            blend(x, y, fill, cover);
            if (outlineWidth > 0.0f) {
                float inner = clamp01(0.5f - (d + outlineWidth));
                blend(x, y, outline, cover - inner);
            }
        }
}

void Image::cut(const Sdf& shape) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float keep = clamp01(0.5f + shape(x + 0.5f, y + 0.5f));
            if (keep >= 1.0f) continue;
            std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
            p[3] = toByte(p[3] * keep);
            if (p[3] == 0) p[0] = p[1] = p[2] = 0;
        }
}

void Image::fade(float factor) {
    for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = toByte(pixels_[i] * factor);
}

void Image::blit(const Image& src, int x, int y) {
    for (int row = 0; row < src.height_; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < src.width_; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            std::memcpy(&pixels_[(static_cast<std::size_t>(ty) * width_ + tx) * 4],
                        &src.pixels_[(static_cast<std::size_t>(row) * src.width_ + col) * 4], 4);
        }
    }
}

Image Image::rotatedClockwise() const {
    Image out(height_, width_);
    // Row-from-top indexing: destination (col, row) takes source (row, h - 1 - col).
    for (int row = 0; row < out.height_; ++row)
        for (int col = 0; col < out.width_; ++col)
            std::memcpy(&out.pixels_[(static_cast<std::size_t>(row) * out.width_ + col) * 4],
                        &pixels_[(static_cast<std::size_t>(height_ - 1 - col) * width_ + row) * 4], 4);
    return out;
}

Image::Box Image::opaqueBounds() const {
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int row = 0; row < height_; ++row)
        for (int col = 0; col < width_; ++col)
            if (pixels_[(static_cast<std::size_t>(row) * width_ + col) * 4 + 3] > 0) {
                minX = std::min(minX, col);
                maxX = std::max(maxX, col);
                minY = std::min(minY, row);
                maxY = std::max(maxY, row);
            }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

namespace text {

namespace {

std::string printable(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    return out;
}

// Ink rows of a glyph line: the font draws rows 0..9 of a 12-row line.
constexpr int kInkRows = 10;

// A 1-bit mask of the lines at scale 1, rows from the top.
struct Mask {
    int w = 0, h = 0;
    std::vector<std::uint8_t> bits;
};

Mask rasterLines(const std::vector<std::string>& lines) {
    Mask m;
    for (const auto& l : lines) m.w = std::max(m.w, lineWidth(l));
    m.h = static_cast<int>(lines.size()) * kLineHeight - (kLineHeight - kInkRows);
    m.bits.assign(static_cast<std::size_t>(m.w) * m.h, 0);
    std::vector<char> buffer(60000);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        std::string line = printable(lines[li]);
        float x0 = (m.w - lineWidth(line)) / 2.0f;
        int quads = stb_easy_font_print(0, 0, line.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
        for (int q = 0; q < quads; ++q) {
            const float* v0 = reinterpret_cast<const float*>(buffer.data() + q * 64);
            const float* v2 = reinterpret_cast<const float*>(buffer.data() + q * 64 + 32);
            int xa = static_cast<int>(std::floor(v0[0] + x0)), xb = static_cast<int>(std::floor(v2[0] + x0));
            int ya = static_cast<int>(v0[1]) + static_cast<int>(li) * kLineHeight;
            int yb = static_cast<int>(v2[1]) + static_cast<int>(li) * kLineHeight;
            for (int y = std::max(0, ya); y < std::min(m.h, yb); ++y)
                for (int x = std::max(0, xa); x < std::min(m.w, xb); ++x) m.bits[static_cast<std::size_t>(y) * m.w + x] = 1;
        }
    }
    return m;
}

std::vector<std::string> splitWords(std::string_view s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) words.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

// The line break-ups worth trying: one line, and the balanced splits into 2 and 3.
std::vector<std::vector<std::string>> layouts(std::string_view label) {
    std::vector<std::vector<std::string>> out{{std::string(label)}};
    auto words = splitWords(label);
    for (std::size_t linesWanted = 2; linesWanted <= 3 && linesWanted <= words.size(); ++linesWanted) {
        int total = lineWidth(label);
        std::vector<std::string> lines(1);
        for (const auto& w : words) {
            std::string candidate = lines.back().empty() ? w : lines.back() + " " + w;
            if (!lines.back().empty() && lines.size() < linesWanted &&
                lineWidth(candidate) > total / static_cast<int>(linesWanted) + 6)
                lines.push_back(w);
            else
                lines.back() = candidate;
        }
        out.push_back(std::move(lines));
    }
    return out;
}

}  // namespace

int lineWidth(std::string_view line) {
    std::string s = printable(line);
    return stb_easy_font_width(s.data());
}

Glyph glyph(char c, int scale) {
    Glyph g;
    std::string s(1, c);
    s = printable(s);
    g.advance = lineWidth(s);
    Mask m = rasterLines({s});
    g.width = m.w * scale;
    g.height = kLineHeight * scale;
    g.mask.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.bits[static_cast<std::size_t>(y) * m.w + x])
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        g.mask[static_cast<std::size_t>(y * scale + dy) * g.width + x * scale + dx] = 1;
    return g;
}

bool drawLabel(Image& image, std::string_view label, float cx, float cy, float maxW, float maxH, Rgba ink,
               Rgba outline, int maxScale) {
    if (label.empty()) return true;
    int bestScale = 0;
    Mask best;
    for (const auto& lines : layouts(label)) {
        Mask m = rasterLines(lines);
        if (m.w == 0) continue;
        int border = 2;  // outline pixels at scale 1, both sides
        int scale = static_cast<int>(std::min((maxW - border) / m.w, (maxH - border) / m.h));
        scale = std::min(scale, maxScale);
        if (scale > bestScale) {
            bestScale = scale;
            best = std::move(m);
        }
    }
    if (bestScale < 1) return false;
    const int s = bestScale;
    const int o = std::max(1, s / 2);  // outline thickness
    const int w = best.w * s, h = best.h * s;
    // Top-left of the text in picture points (y up), snapped to whole pixels.
    const int left = static_cast<int>(std::lround(cx - w / 2.0f));
    const int top = static_cast<int>(std::lround(cy + h / 2.0f));
    auto inkAt = [&](int tx, int ty) {
        if (tx < 0 || ty < 0 || tx >= w || ty >= h) return false;
        return best.bits[static_cast<std::size_t>(ty / s) * best.w + tx / s] != 0;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (int ty = -o; ty < h + o; ++ty)
            for (int tx = -o; tx < w + o; ++tx) {
                int px = left + tx, py = top - 1 - ty;
                if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
                if (pass == 1) {
                    if (inkAt(tx, ty)) image.blend(px, py, ink, 1.0f);
                    continue;
                }
                bool near = false;
                for (int dy = -o; dy <= o && !near; ++dy)
                    for (int dx = -o; dx <= o && !near; ++dx) near = inkAt(tx + dx, ty + dy);
                if (near) image.blend(px, py, outline, 1.0f);
            }
    return true;
}

}  // namespace text

}  // namespace packgen
