// RGBA canvas and distance-function shapes for the pack.
#include "packgen/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace packgen {

namespace {
// Paints shapes given as signed distance functions onto an RGBA byte canvas. An Sdf returns a
// distance that is negative inside the shape; small functions build basic shapes and combine them,
// and paint and cut turn the distance at each pixel centre into a soft-edged coverage. Pixels are
// stored top row first with alpha not multiplied into the colour. at, set, blend, paint and cut
// take y upwards and flip it, while blit, rotatedClockwise and opaqueBounds work in rows from the
// top.
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Clamps before rounding, so sums beyond 0 to 255 stop at the ends and do not wrap round.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }
}  // namespace

// A factor below 1 darkens and one above 1 brightens up to 255; alpha is kept. 200 at 0.55 gives
// 110.
Rgba shade(Rgba c, float factor) {
    return {toByte(c.r * factor), toByte(c.g * factor), toByte(c.b * factor), c.a};
}

// t 0 gives a and t 1 gives b, alpha included. 100 and 200 at 0.25 give 125.
Rgba mixColors(Rgba a, Rgba b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) { return toByte(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Brightness from 0 to 1, ignoring alpha. 240,120,120 gives about 0.61.
float luminance(Rgba c) { return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f; }

namespace sdf {

Sdf roundRect(float cx, float cy, float halfW, float halfH, float radius) {
    // A radius larger than a half side would make the inner rectangle negative, so it is cut down
    // to the smaller half.
    radius = std::min({radius, halfW, halfH});
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - (halfW - radius);
        // qx and qy measure how far the point is past the inner rectangle, the one shrunk by the
        // radius. With halves 10 and 5 and radius 2, a point 12 to the right has qx 4 and qy -3,
        // so the result is 4 - 2 = 2 outside.
        float qy = std::fabs(y - cy) - (halfH - radius);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// An estimate, exact on the axes and for circles and close near the contour, where coverage is
// decided. With rx 20 and ry 10, a point 30 to the right has k0 1.5 and k1 0.075, giving 10. Both
// radii must be above zero.
Sdf ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        float px = x - cx, py = y - cy;
        float k0 = std::hypot(px / rx, py / ry);
        float k1 = std::hypot(px / (rx * rx), py / (ry * ry));
        // At the centre k1 is zero and the division would fail; the smaller radius is the distance
        // to the edge there.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.0f) / k1;
    };
}

// Needs at least one point, and neighbouring points must differ, or an edge of length zero divides
// by zero. The corners may run either way round.
Sdf polygon(std::vector<std::pair<float, float>> v) {
    return [v = std::move(v)](float x, float y) {
        const std::size_t n = v.size();
        float d = (x - v[0].first) * (x - v[0].first) + (y - v[0].second) * (y - v[0].second);
        float s = 1.0f;
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
            float wx = x - v[i].first, wy = y - v[i].second;
            // The nearest point of the edge, held between its two ends. Squared distances are
            // compared and one root is taken at the end.
            float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            // Each edge crossed at the point's height on one side flips the sign, so an odd number
            // means inside. One end of the edge counts and the other does not, so a corner shared
            // by two edges is not counted twice.
            bool c1 = y >= v[i].second, c2 = y < v[j].second, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

// The nearest part decides. An empty list stays at 1e9, far outside, and paints nothing.
Sdf unite(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](float x, float y) {
        float d = 1e9f;
        for (const auto& p : parts) d = std::min(d, p(x, y));
        return d;
    };
}

// A point is inside only if it is inside both, so the larger distance decides.
Sdf intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Sdf subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, leaving the part of a that b does not cover.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf halfPlaneAbove(float y0) {
    // Negative where y is greater than y0, which is up on this canvas.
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

// y 0 is the bottom row, stored last. There is no range check here or in set and blend, so callers
// keep x and y inside the image.
Rgba Image::at(int x, int y) const {
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Replaces the pixel, alpha included; blend is the one that mixes.
void Image::set(int x, int y, Rgba c) {
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::blend(int x, int y, Rgba c, float coverage) {
    float a = c.a / 255.0f * coverage;
    // Also guards the division below: oa is at least a, so it is above zero from here on.
    if (a <= 0.0f) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
    float da = p[3] / 255.0f;
    float oa = a + da * (1.0f - a);
    // Weights each colour by its share of the final alpha. Half-covering 200 over an opaque 100
    // gives 150; over an empty pixel the new colour stays 200.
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
            // A contour through the pixel's centre covers half of it; half a point further in or
            // out gives 1 or 0.
            float cover = clamp01(0.5f - d);
            if (cover <= 0.0f) continue;
            blend(x, y, fill, cover);
            if (outlineWidth > 0.0f) {
                // The outline lies inside the contour, over the fill. With width 2, d -1 gives
                // full outline, d -2 half, and d -3 none.
                float inner = clamp01(0.5f - (d + outlineWidth));
                blend(x, y, outline, cover - inner);
            }
        }
}

void Image::cut(const Sdf& shape) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // The reverse of paint's coverage: alpha falls to nothing half a point inside the
            // shape. Whatever was painted before is cut, so the order of calls matters.
            float keep = clamp01(0.5f + shape(x + 0.5f, y + 0.5f));
            if (keep >= 1.0f) continue;
            std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
            p[3] = toByte(p[3] * keep);
            // Leaves no colour behind in a pixel that is fully cut.
            if (p[3] == 0) p[0] = p[1] = p[2] = 0;
        }
}

void Image::fade(float factor) {
    // Starts at the fourth byte and steps by four, so only alpha changes.
    for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = toByte(pixels_[i] * factor);
}

// x and y name the top left corner in rows from the top. Pixels are copied over, not blended, so
// transparent ones replace what was there; parts outside the canvas are skipped.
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

// Width and height change places. The source's bottom left pixel becomes the top left one.
Image Image::rotatedClockwise() const {
    Image out(height_, width_);
    // Row-from-top indexing: destination (col, row) takes source (row, h - 1 - col).
    for (int row = 0; row < out.height_; ++row)
        for (int col = 0; col < out.width_; ++col)
            std::memcpy(&out.pixels_[(static_cast<std::size_t>(row) * out.width_ + col) * 4],
                        &pixels_[(static_cast<std::size_t>(height_ - 1 - col) * width_ + row) * 4], 4);
    return out;
}

// The smallest box holding all pixels with alpha above zero, y counted from the top. Columns 3 to
// 7 give a width of 5, as both ends count.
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
    // maxX keeps its start value only if no pixel had alpha, and then the default Box is returned.
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace packgen
