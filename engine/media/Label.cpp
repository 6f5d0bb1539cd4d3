/*
 * Turns a UTF-8 string into positioned glyph quads and draws them with the font's page textures.
 * Changing the text or the alignment runs layout() again, which decodes the stored string,
 * measures its lines and rebuilds placed_ and the content size together. draw() only reads that
 * result, so a new input to the layout has to trigger layout() itself.
 */
#include "engine/media/Label.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

// Each lead byte tells how many continuation bytes follow, and each of those adds six bits: C3 A9
// gives 3, then (3 << 6) | 0x29 = 233, U+00E9.
std::vector<uint32_t> decodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= s.size()) {
                ok = false;
                break;
            }
            const auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        // Only the lead byte is given up, so decoding resumes at the very next byte and valid text
        // after a broken sequence survives. E2 82 followed by "A" yields U+FFFD, U+FFFD, "A".
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

Label::Label() { setAnchor({0.5f, 0.5f}); }

Label* Label::createWithBMFont(std::string_view fntPath, std::string_view text, TextAlignment alignment) {
    return createWithInit<Label>(fntPath, text, alignment);
}

// Succeeds even without a font. The font and alignment must be in place before setText(), which
// runs the one layout.
bool Label::init(std::string_view fntPath, std::string_view text, TextAlignment alignment) {
    fontFile_ = std::string(fntPath);
    font_ = BitmapFont::load(fntPath);
    alignment_ = alignment;
    setText(text);
    return true;
}

void Label::setText(std::string_view text) {
    text_ = std::string(text);
    layout();
}

void Label::setAlignment(TextAlignment a) {
    alignment_ = a;
    layout();
}

// Works in two passes because alignment needs the widest line, known only once every line is
// measured.
void Label::layout() {
    placed_.clear();
    if (!font_) {
        setContentSize({});
        return;
    }
    const float lineHeight = font_->lineHeight();
    const std::vector<uint32_t> cps = decodeUtf8(text_);
    // First pass in line space: x from the line's start, y down from the line's top.
    struct Pending {
        PlacedGlyph g;
        int line;
    };
    std::vector<Pending> pending;
    // Starts with one line, so empty text still gets one line of height and max_element below has
    // something to look at.
    std::vector<float> widths(1, 0.f);
    float pen = 0;
    uint32_t previous = 0;
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            widths.push_back(0.f);
            pen = 0;
            previous = 0;
            continue;
        }
        const Glyph* g = font_->glyph(cp);
        // The skipped character leaves `previous` alone, so its neighbours are kerned as if they
        // were adjacent.
        if (!g) continue;
        if (previous) pen += font_->kerning(previous, cp);
        previous = cp;
        PlacedGlyph p;
        p.codepoint = cp;
        p.page = g->page;
        p.texRect = g->rect;
        p.quad = Rect(pen + g->offset.x, g->offset.y, g->rect.size.width, g->rect.size.height);
        pending.push_back({p, static_cast<int>(widths.size()) - 1});
        pen += g->advance;
        // Takes the maximum because negative kerning or advance could move the pen back.
        widths.back() = std::max(widths.back(), pen);
    }
    const float width = *std::max_element(widths.begin(), widths.end());
    const float height = lineHeight * static_cast<float>(widths.size());
    setContentSize({width, height});
    for (Pending& p : pending) {
        float shift = 0;
        const float lineWidth = widths[static_cast<size_t>(p.line)];
        if (alignment_ == TextAlignment::Center) shift = (width - lineWidth) * 0.5f;
        if (alignment_ == TextAlignment::Right) shift = width - lineWidth;
        const float lineTop = height - lineHeight * static_cast<float>(p.line);
        Rect& q = p.g.quad;
        const float top = lineTop - q.origin.y;
        q = Rect(q.origin.x + shift, top - q.size.height, q.size.width, q.size.height);
        placed_.push_back(p.g);
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
    if (!font_ || placed_.empty()) return;
    const Color3B c = color();
    const Color4B tint{c.r, c.g, c.b, opacity()};
    for (const PlacedGlyph& g : placed_) {
        Texture* page = font_->page(g.page);
        // Glyphs without a picture or an area still took their advance in layout(), so skipping
        // them here leaves the spacing intact.
        if (!page || g.quad.isEmpty()) continue;
        const Rect& q = g.quad;
        renderer.drawTexture(*page, g.texRect, false,
                             {world.apply(Vec2{q.minX(), q.minY()}), world.apply(Vec2{q.maxX(), q.minY()}),
                              world.apply(Vec2{q.minX(), q.maxY()}), world.apply(Vec2{q.maxX(), q.maxY()})},
                             tint, blend_);
    }
}

}  // namespace engine
