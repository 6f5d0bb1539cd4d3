// BMFont generation: glyphs of the label font with a dark outline, packed into one page.
#include "packgen/Fonts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "packgen/Text.h"
#include "packgen/Values.h"

namespace packgen {

namespace {

// One character on its way to the page. A glyph without ink, such as the space, keeps the default
// image, and the later steps test its width to skip drawing it; it still needs its advance. x and
// y are the place on the page, set by the packing loop.
struct GlyphBox {
    char c = ' ';
    Image image;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int x = 0, y = 0;
};

std::string allPrintable() {
    std::string s;
    for (char c = 32; c < 127; ++c) s.push_back(c);
    return s;
}

}  // namespace

FontRecipe resolveFont(const Item& item) {
    const Entry& e = *item.entry;
    FontRecipe f;
    f.px = static_cast<int>(parseNumberIn(e, "px", item.value("px", "24"), 8, 256));
    f.chars = item.value("chars", allPrintable());
    std::set<char> seen;
    for (char c : f.chars) {
        // Where char is signed, bytes above 127 are negative and fall under the first test; where
        // it is unsigned, the second one catches them.
        if (c < 32 || c > 126) failAt(e, "chars must be printable ASCII");
        // Each character becomes one "char id" line, so a repeated one would put the same id in
        // the file twice.
        if (!seen.insert(c).second) failAt(e, std::string("chars lists '") + c + "' twice");
    }
    if (item.has("color")) f.color = parseColor(e, item.value("color"));
    // Without a texture value the page takes the name of the font file: "fonts/label.fnt" gives
    // "label.png".
    f.textureName = item.value("texture", std::filesystem::path(item.path).stem().string() + ".png");
    if (f.textureName.find('/') != std::string::npos || std::filesystem::path(f.textureName).extension() != ".png")
        failAt(e, "texture must be a .png file name beside the .fnt");
    f.face = item.value("face", f.face);
    // The face is written between quotes in the info line, where a quote would end the attribute
    // early.
    if (f.face.find('"') != std::string::npos) failAt(e, "face cannot hold a quote");
    return f;
}

// Works in four steps: draw each outlined glyph into its own image, find a page size that holds
// them all, copy them to the page, then write the text from the same boxes. The characters have to
// be distinct, which resolveFont checks.
FontOutput buildFont(const FontRecipe& recipe) {
    const int o = text::outlineWidth(recipe.px);
    const Rgba outline = shade(recipe.color, 0.2f);
    const text::LineMetrics metrics = text::lineMetrics(recipe.px);
    std::vector<GlyphBox> glyphs;
    for (char c : recipe.chars) {
        const text::Glyph g = text::glyph(c, recipe.px);
        GlyphBox box;
        box.c = c;
        box.xadvance = g.advance + o;
        if (g.width > 0 && g.height > 0) {
            // The outline takes o pixels on each side: the line grows by 2o, the advance by o.
            const int w = g.width + 2 * o, h = g.height + 2 * o;
            box.image = Image(w, h);
            box.xoffset = g.x0;
            // The ink starts o pixels below the image's top edge, so on the line it begins at
            // ascent + o + y0. That agrees with base = ascent + o further down; changing one
            // offset without the other would move the text off its baseline.
            box.yoffset = metrics.ascent + g.y0;
            // Reads as 0 outside the glyph, so the outline search below may run past the edges
            // without tests of its own.
            auto ink = [&](int x, int y) -> std::uint8_t {  // x, y in glyph space, rows from the top
                return x >= 0 && y >= 0 && x < g.width && y < g.height ? g.coverage[static_cast<std::size_t>(y) * g.width + x]
                                                                       : 0;
            };
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col) {
                    const int gx = col - o, gy = row - o;
                    std::uint8_t near = 0;
                    // Takes the strongest ink within a disc about o pixels wide around the pixel.
                    // The limit o * o + o rounds the disc: for o = 2 it is 6, so the offset (2, 1)
                    // with 5 counts and (2, 2) with 8 does not.
                    for (int dy = -o; dy <= o; ++dy)
                        for (int dx = -o; dx <= o; ++dx)
                            if (dx * dx + dy * dy <= o * o + o) near = std::max(near, ink(gx + dx, gy + dy));
                    // Image rows count from the bottom in blend(); glyph rows from the top.
                    box.image.blend(col, h - 1 - row, outline, near / 255.0f);
                    // The fill has to come after the outline, which also covers the pixels under
                    // the ink and would otherwise hide the letter.
                    box.image.blend(col, h - 1 - row, recipe.color, ink(gx, gy) / 255.0f);
                }
        }
        glyphs.push_back(std::move(box));
    }

    // Pack rows of glyphs into a power-of-two square page.
    constexpr int kPad = 2;
    // Each try lays out all glyphs from the start, overwriting the positions of the try before,
    // and doubles the side until everything fits.
    int size = 64;
    while (true) {
        int x = kPad, y = kPad, rowH = 0;
        bool fits = true;
        for (auto& g : glyphs) {
            int w = g.image.width(), h = g.image.height();
            // A glyph starts a new row when it and its right margin pass the edge. At size 64 with
            // glyphs 20 wide, x runs 2, 24, 46; the third would need 46 + 20 + 2 = 68, so it moves
            // to x = 2 on the next row.
            if (x + w + kPad > size) {
                x = kPad;
                y += rowH + kPad;
                rowH = 0;
            }
            g.x = x;
            g.y = y;
            x += w + kPad;
            rowH = std::max(rowH, h);
            // The first test catches a glyph wider than the page, which a new row cannot help; the
            // second catches rows that run off the bottom. Both keep the margin of kPad.
            if (w + 2 * kPad > size || y + rowH + kPad > size) fits = false;
        }
        if (fits) break;
        size *= 2;
    }

    FontOutput out;
    out.page = Image(size, size);
    for (const auto& g : glyphs)
        if (g.image.width() > 0) out.page.blit(g.image, g.x, g.y);

    // The outline adds o pixels above and below the text. With ascent 19, descent 5 and o = 2 the
    // line is 28 high and its base lies 21 below the top.
    const int lineHeight = metrics.ascent + metrics.descent + 2 * o;
    const int base = metrics.ascent + o;
    std::ostringstream fnt;
    fnt << "info face=\"" << recipe.face << "\" size=" << lineHeight
        << " bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=" << kPad << "," << kPad
        << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << size << " scaleH=" << size
        << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << recipe.textureName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const auto& g : glyphs)
        fnt << "char id=" << static_cast<int>(g.c) << " x=" << (g.image.width() ? g.x : 0) << " y=" << (g.image.width() ? g.y : 0)
            << " width=" << g.image.width() << " height=" << g.image.height() << " xoffset=" << g.xoffset
            << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    // A few classic pairs, so kerning support gets exercised.
    std::vector<std::pair<char, char>> pairs;
    // A pair is kept only if the recipe holds both characters, so the kerning lines never name an
    // id that has no char line.
    for (auto [a, b] : {std::pair{'A', 'V'}, {'V', 'A'}, {'T', 'o'}, {'L', 'T'}})
        if (recipe.chars.find(a) != std::string::npos && recipe.chars.find(b) != std::string::npos) pairs.emplace_back(a, b);
    if (!pairs.empty()) {
        fnt << "kernings count=" << pairs.size() << "\n";
        // The amount is at least one pixel of tightening: a kerning of 0 is written as -1, while
        // -3 stays -3.
        for (auto [a, b] : pairs)
            fnt << "kerning first=" << static_cast<int>(a) << " second=" << static_cast<int>(b)
                << " amount=" << std::min(-1, text::kerning(a, b, recipe.px)) << "\n";
    }
    out.fnt = fnt.str();
    return out;
}

}  // namespace packgen
