// Bitmap fonts in the AngelCode BMFont text format (.fnt): glyph rectangles on
// one or more page pictures, with offsets, advances and kerning. Fonts are
// parsed once per path and shared.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/media/Texture.h"

namespace engine {

// Limits that no real font reaches; bad input beyond them is refused.
inline constexpr int kMaxFontPages = 16;
inline constexpr size_t kMaxFontGlyphs = 65536;
inline constexpr size_t kMaxFontKernings = 65536;

struct Glyph {
    Rect rect;       // on its page, pixels, origin top-left
    Vec2 offset;     // from the pen position to the glyph's top-left, y down
    float advance = 0;
    int page = 0;
};

// What a .fnt file says, before any picture is loaded.
struct BitmapFontData {
    float lineHeight = 0;
    float base = 0;
    std::vector<std::string> pages;  // page pictures by id, relative to the file
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, float> kernings;  // (first << 32 | second) -> amount
};

// nullopt (with `error`) when the text is not a BMFont text file.
std::optional<BitmapFontData> parseBitmapFont(std::string_view text, std::string* error = nullptr);

class BitmapFont : public Ref {
public:
    // The font at a relative asset path with its pages, parsed on first use;
    // null (one log line per path) when the file or a page is missing or broken.
    static BitmapFont* load(std::string_view fntPath);
    // Forgets every loaded font (tests).
    static void clearCache();

    const BitmapFontData& data() const { return data_; }
    const Glyph* glyph(uint32_t codepoint) const;
    float kerning(uint32_t first, uint32_t second) const;
    Texture* page(int id) const;
    float lineHeight() const { return data_.lineHeight; }

    BitmapFont(BitmapFontData data, RefVector<Texture> pages) : data_(std::move(data)), pages_(std::move(pages)) {}

private:
    BitmapFontData data_;
    RefVector<Texture> pages_;
};

}  // namespace engine
