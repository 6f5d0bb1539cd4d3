// A small RGBA canvas for the placeholder pictures: shapes painted from signed
// distance functions and transparent cut-outs (text is in Text.h).
// Coordinates are picture points with the origin bottom-left and y up.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace packgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

Rgba shade(Rgba c, float factor);           // scales the colour channels
Rgba mixColors(Rgba a, Rgba b, float t);    // a + (b - a) * t, alpha included
float luminance(Rgba c);                     // 0..1

// Signed distance in points: negative inside, positive outside.
using Sdf = std::function<float(float x, float y)>;

namespace sdf {
Sdf roundRect(float cx, float cy, float halfW, float halfH, float radius);
Sdf ellipse(float cx, float cy, float rx, float ry);
Sdf polygon(std::vector<std::pair<float, float>> points);
Sdf unite(std::vector<Sdf> parts);
Sdf intersect(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf halfPlaneAbove(float y);  // inside where the point's y exceeds `y`
Sdf halfPlaneBelow(float y);
Sdf ring(Sdf shape, float halfWidth);  // a band of the given half width around the edge
}  // namespace sdf

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows top to bottom, 4 bytes a pixel, as picture files store them.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Pixel at picture point (x, y), y up.
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);
    void blend(int x, int y, Rgba c, float coverage);

    // Paints the shape; with outlineWidth > 0 a band of that width inside its edge
    // takes the outline colour.
    void paint(const Sdf& shape, Rgba fill, Rgba outline = {}, float outlineWidth = 0);
    // Makes the shape's inside transparent.
    void cut(const Sdf& shape);
    // Multiplies every alpha by factor.
    void fade(float factor);
    // Copies `src` with its top-left pixel at column x, row y (rows from the top).
    void blit(const Image& src, int x, int y);
    // 90 degrees clockwise.
    Image rotatedClockwise() const;
    // Smallest rectangle (column, row from top, w, h) holding every pixel with alpha > 0.
    struct Box { int x = 0, y = 0, w = 0, h = 0; };
    Box opaqueBounds() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace packgen
