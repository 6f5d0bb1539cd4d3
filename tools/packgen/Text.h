// Text for the pack: labels on pictures and the glyphs of bitmap fonts, drawn
// from a TrueType font (the build's label font, DejaVu Sans Bold) through
// stb_truetype, anti-aliased and with a contrasting outline.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packgen/Raster.h"

namespace packgen::text {

// The font file labels and bitmap fonts are drawn from. Throws
// std::runtime_error naming the file when it cannot be read.
const std::string& fontFile();

// Smallest and largest label text, in pixels from the top of an "A" to the
// bottom of a "g" (the font's ascent plus descent at that size).
inline constexpr int kMinLabelPx = 11;
inline constexpr int kMaxLabelPx = 64;

// Where a label's ink lands, in picture points (origin bottom-left, y up).
struct Placement {
    float x = 0, y = 0, w = 0, h = 0;  // the ink's bounding box, outline included
    int px = 0;                        // the text size chosen
    std::vector<std::string> lines;
};

// Lays the label out centred on (cx, cy), as large as fits into maxW x maxH
// (wrapping at spaces into up to three lines when that lets it grow) but no
// larger than maxPx; nullopt when even kMinLabelPx does not fit.
std::optional<Placement> layoutLabel(std::string_view label, float cx, float cy, float maxW, float maxH, int maxPx);

// Draws the placed label with `ink` and an outline of `outline`.
void drawLabel(Image& image, const Placement& placement, Rgba ink, Rgba outline);

// The outline's width for a text size.
int outlineWidth(int px);

// One glyph for a bitmap font page at text size px.
struct Glyph {
    int advance = 0;           // pixels to the next glyph's origin
    int x0 = 0, y0 = 0;        // top-left of `coverage` from the pen on the baseline (y down)
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // 0..255, rows from the top
};
Glyph glyph(char c, int px);

struct LineMetrics {
    int ascent = 0, descent = 0;  // pixels above and below the baseline (descent positive)
};
LineMetrics lineMetrics(int px);

// Pixels between the two glyphs' origins beyond their advances (negative pulls together).
int kerning(char a, char b, int px);

}  // namespace packgen::text
