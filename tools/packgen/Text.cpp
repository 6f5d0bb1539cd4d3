// Labels and bitmap-font glyphs from the build's TrueType font.
#include "packgen/Text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#ifndef PACKGEN_LABEL_FONT
#error "PACKGEN_LABEL_FONT must name the TrueType file labels are drawn with"
#endif

namespace packgen::text {

namespace {

// The font, read once; stb_truetype only reads it afterwards, so worker
// threads share it.
struct Face {
    std::string file = PACKGEN_LABEL_FONT;
    // `info` keeps a pointer into this buffer, so the bytes must stay in place, unchanged, for as
    // long as the font is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units; descent negative

    Face() {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // An empty buffer means the file could not be read or holds nothing. It is mapped to -1 so
        // that stb_truetype does not look at missing data and both failures share one error.
        const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset))
            throw std::runtime_error("cannot read the label font " + file +
                                     " (scripts/install-deps.sh installs it: fonts-dejavu-core)");
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    }
    float scale(int px) const { return stbtt_ScaleForPixelHeight(&info, static_cast<float>(px)); }
};

// Loads the font on the first call, and C++ makes other threads wait for that to finish. If the
// constructor throws, the next call tries again.
const Face& face() {
    static const Face f;
    return f;
}

int codepoint(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u > 126 ? '?' : u;
}

// Width of one line at text size px, in pixels (advances and kerning).
float lineWidth(std::string_view line, int px) {
    const Face& f = face();
    const float s = f.scale(px);
    // Adds the same advances and kerning as the pen in render, which must match for lines to be
    // centred and to fit their box.
    float w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f.info, codepoint(line[i]), &advance, &bearing);
        w += advance * s;
        if (i + 1 < line.size())
            w += stbtt_GetCodepointKernAdvance(&f.info, codepoint(line[i]), codepoint(line[i + 1])) * s;
    }
    return w;
}

float lineStep(int px) { return px * 1.08f; }

// Runs of spaces count as one break, and a label of spaces alone gives an empty list, which
// layoutLabel uses to reject it.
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

// The break-ups worth trying: one line, and balanced splits into two and three.
std::vector<std::vector<std::string>> layouts(std::string_view label) {
    // The one-line layout keeps the label's own spacing, while the wrapped ones are rejoined with
    // single spaces.
    std::vector<std::vector<std::string>> out{{std::string(label)}};
    const auto words = splitWords(label);
    // Glyph widths scale in proportion to the text size, so breaks chosen at one reference size
    // serve for the others.
    constexpr int kRefPx = 20;
    const float total = lineWidth(label, kRefPx);
    for (std::size_t wanted = 2; wanted <= 3 && wanted <= words.size(); ++wanted) {
        std::vector<std::string> lines(1);
        for (const auto& w : words) {
            const std::string candidate = lines.back().empty() ? w : lines.back() + " " + w;
            // A line closes when the next word would take it past its share plus a little slack:
            // for a total of 200 split in two, past 104. The last permitted line takes whatever
            // remains.
            if (!lines.back().empty() && lines.size() < wanted && lineWidth(candidate, kRefPx) > total / wanted + 4)
                lines.push_back(w);
            else
                lines.back() = candidate;
        }
        // Long words can leave fewer lines than wanted, and such a split is dropped.
        if (lines.size() == wanted) out.push_back(std::move(lines));
    }
    return out;
}

struct Extent {
    float w = 0, h = 0;
};

// Needs at least one line. Two lines at size 22 are 22 + 23.76 high, and an outline of 2 on both
// sides makes that 49.76.
Extent extentOf(const std::vector<std::string>& lines, int px) {
    Extent e;
    for (const auto& l : lines) e.w = std::max(e.w, lineWidth(l, px));
    e.h = px + lineStep(px) * static_cast<float>(lines.size() - 1);
    const float o = 2.0f * outlineWidth(px);
    return {e.w + o, e.h + o};
}

// Coverage of the placed text and of its outline band, rows from the top.
struct Masks {
    int w = 0, h = 0;
    std::vector<std::uint8_t> ink, outline;
};

// Draws the glyphs into an ink mask, then derives the outline mask from it. Both have the size of
// the placement's box, and drawLabel colours them.
Masks render(const Placement& p) {
    const Face& f = face();
    const float s = f.scale(p.px);
    const int o = outlineWidth(p.px);
    Masks m;
    m.w = static_cast<int>(std::ceil(p.w));
    m.h = static_cast<int>(std::ceil(p.h));
    m.ink.assign(static_cast<std::size_t>(m.w) * m.h, 0);
    const float ascent = f.ascent * s;
    for (std::size_t li = 0; li < p.lines.size(); ++li) {
        const std::string& line = p.lines[li];
        // Centres the line in the width left between the outline margins: in a 100-pixel mask with
        // an outline of 2, a 60-pixel line starts at 20.
        float x = o + (m.w - 2 * o - lineWidth(line, p.px)) / 2.0f;
        const int baseline = static_cast<int>(std::lround(o + ascent + lineStep(p.px) * static_cast<float>(li)));
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int cp = codepoint(line[i]);
            // The pen keeps its fraction so that letter spacing stays even. At x = 10.25 the glyph
            // goes to column 10 and is drawn shifted by 0.25. The box and bitmap calls must get
            // the same shift, or the bitmap would not match its box.
            const float shift = x - std::floor(x);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBoxSubpixel(&f.info, cp, s, s, shift, 0, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            // A space has an empty box and just moves the pen.
            if (gw > 0 && gh > 0) {
                std::vector<std::uint8_t> g(static_cast<std::size_t>(gw) * gh);
                stbtt_MakeCodepointBitmapSubpixel(&f.info, g.data(), gw, gh, gw, s, s, shift, 0, cp);
                const int left = static_cast<int>(std::floor(x)) + x0, top = baseline + y0;
                for (int gy = 0; gy < gh; ++gy)
                    for (int gx = 0; gx < gw; ++gx) {
                        const int mx = left + gx, my = top + gy;
                        if (mx < 0 || my < 0 || mx >= m.w || my >= m.h) continue;
                        auto& dst = m.ink[static_cast<std::size_t>(my) * m.w + mx];
                        // Kerned neighbours can overlap, and taking the larger coverage keeps one
                        // glyph's faint edge from erasing the other's ink.
                        dst = std::max(dst, g[static_cast<std::size_t>(gy) * gw + gx]);
                    }
            }
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&f.info, cp, &advance, &bearing);
            x += advance * s;
            if (i + 1 < line.size()) x += stbtt_GetCodepointKernAdvance(&f.info, cp, codepoint(line[i + 1])) * s;
        }
    }
    // The outline: the ink grown by a disc of radius o.
    m.outline.assign(m.ink.size(), 0);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            std::uint8_t best = 0;
            // Takes the strongest ink within reach and stops after a row that finds full coverage,
            // since nothing can exceed it.
            for (int dy = -o; dy <= o && best < 255; ++dy)
                for (int dx = -o; dx <= o; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    // The extra + o rounds the disc out. With o = 2 the limit is 6, so (2, 1) at 5
                    // counts and the corner (2, 2) at 8 does not.
                    if (sx < 0 || sy < 0 || sx >= m.w || sy >= m.h || dx * dx + dy * dy > o * o + o) continue;
                    best = std::max(best, m.ink[static_cast<std::size_t>(sy) * m.w + sx]);
                }
            m.outline[static_cast<std::size_t>(y) * m.w + x] = best;
        }
    return m;
}

}  // namespace

const std::string& fontFile() { return face().file; }

// Size 11 gives 1, 22 gives 2 and the largest label size, 64, gives 6. Smaller text still gets one
// pixel.
int outlineWidth(int px) { return std::max(1, static_cast<int>(std::lround(px / 11.0))); }

// Finds the largest fitting size for each line break-up and keeps the break-up that allows the
// largest text.
std::optional<Placement> layoutLabel(std::string_view label, float cx, float cy, float maxW, float maxH, int maxPx) {
    if (splitWords(label).empty()) return std::nullopt;
    maxPx = std::min(maxPx, kMaxLabelPx);
    Placement best;
    for (auto& lines : layouts(label)) {
        // Widths grow with the size: step down from the largest size the
        // box could hold until the text fits.
        int px = maxPx;
        while (px >= kMinLabelPx) {
            const Extent e = extentOf(lines, px);
            if (e.w <= maxW && e.h <= maxH) break;
            --px;
        }
        // If no size fitted, px has dropped below the minimum. Layouts come in order of line count
        // and a tie does not replace the best, so the one with fewer lines wins.
        if (px >= kMinLabelPx && px > best.px) {
            best.px = px;
            best.lines = std::move(lines);
        }
    }
    if (best.px == 0) return std::nullopt;
    const Extent e = extentOf(best.lines, best.px);
    // Whole pixels, so the text is as sharp as the font makes it.
    best.w = std::ceil(e.w);
    best.h = std::ceil(e.h);
    // x and y are the box's lower left corner, which is why half the size is taken off the centre.
    best.x = std::round(cx - best.w / 2);
    best.y = std::round(cy - best.h / 2);
    return best;
}

void drawLabel(Image& image, const Placement& p, Rgba ink, Rgba outline) {
    const Masks m = render(p);
    // Mask rows run down while picture y runs up. A box at y = 10 that is 20 high starts at row 29
    // and ends at 10.
    const int left = static_cast<int>(p.x), top = static_cast<int>(p.y) + m.h - 1;
    // The whole outline goes down before any ink. In a single pass, one letter's outline would
    // cover its neighbour's edge.
    for (int pass = 0; pass < 2; ++pass)
        for (int ty = 0; ty < m.h; ++ty)
            for (int tx = 0; tx < m.w; ++tx) {
                const int px = left + tx, py = top - ty;
                if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
                const auto& mask = pass == 0 ? m.outline : m.ink;
                const std::uint8_t c = mask[static_cast<std::size_t>(ty) * m.w + tx];
                if (c) image.blend(px, py, pass == 0 ? outline : ink, c / 255.0f);
            }
}

// Unlike render, this draws without a subpixel shift and rounds the advance, so the one bitmap
// suits whole-pixel pen positions.
Glyph glyph(char c, int px) {
    const Face& f = face();
    const float s = f.scale(px);
    const int cp = codepoint(c);
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, cp, &advance, &bearing);
    g.advance = static_cast<int>(std::lround(advance * s));
    int x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f.info, cp, s, s, &g.x0, &g.y0, &x1, &y1);
    // A glyph without ink, such as a space, ends up with no coverage bytes but keeps its advance.
    g.width = std::max(0, x1 - g.x0);
    g.height = std::max(0, y1 - g.y0);
    g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    if (g.width > 0 && g.height > 0)
        stbtt_MakeCodepointBitmap(&f.info, g.coverage.data(), g.width, g.height, g.width, s, s, cp);
    return g;
}

// The font's descent is negative, so it is negated here to give a positive distance below the
// baseline.
LineMetrics lineMetrics(int px) {
    const Face& f = face();
    const float s = f.scale(px);
    return {static_cast<int>(std::lround(f.ascent * s)), static_cast<int>(std::lround(-f.descent * s))};
}

// Rounds to whole pixels, so a slight pull such as -0.4 becomes 0 at small sizes.
int kerning(char a, char b, int px) {
    const Face& f = face();
    return static_cast<int>(std::lround(stbtt_GetCodepointKernAdvance(&f.info, codepoint(a), codepoint(b)) * f.scale(px)));
}

}  // namespace packgen::text
