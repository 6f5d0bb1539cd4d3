/*
 * Turns the text of a font description into glyph, page and kerning tables and keeps one shared
 * font per path. A load looks among the fonts already made, then among the paths that failed
 * before; only after that does it read the file, parse it line by line, fetch a texture for each
 * page and store the result. Parsing itself opens no file and loads no texture. Fonts and failures
 * sit in two process-wide maps keyed by the path exactly as given, and entries stay until the
 * cache is cleared.
 */
#include "engine/media/BitmapFont.h"

#include <charconv>
#include <filesystem>
#include <map>

#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// One "tag key=value key="quoted value" ..." line.
struct Line {
    // Tag and fields are views into the text passed to splitLine, so a Line must not outlive that
    // text.
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> fields;

    // Searches in file order: when a key is repeated, the first value wins.
    std::optional<std::string_view> get(std::string_view key) const {
        for (const auto& [k, v] : fields)
            if (k == key) return v;
        return std::nullopt;
    }
    // The whole value must be a decimal number that fits a long: "12" gives 12, while "12px",
    // "1.5", an empty value and a missing key all give nullopt.
    std::optional<long> integer(std::string_view key) const {
        auto v = get(key);
        if (!v) return std::nullopt;
        long out = 0;
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
        if (ec != std::errc() || end != v->data() + v->size()) return std::nullopt;
        return out;
    }
};

// Lines are cut at '\n' only, so counting '\r' as space is what lets files with CRLF endings
// parse.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

Line splitLine(std::string_view s) {
    Line line;
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    size_t j = i;
    while (j < s.size() && !isSpace(s[j])) ++j;
    line.tag = s.substr(i, j - i);
    i = j;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        if (i >= s.size()) break;
        size_t k = i;
        while (k < s.size() && s[k] != '=' && !isSpace(s[k])) ++k;
        const std::string_view key = s.substr(i, k - i);
        // A word without '=' is dropped. At least one character was consumed to get here, so the
        // loop still advances.
        if (k >= s.size() || s[k] != '=') {
            i = k;
            continue;
        }
        ++k;
        std::string_view value;
        if (k < s.size() && s[k] == '"') {
            const size_t close = s.find('"', k + 1);
            // An unclosed quote takes the rest of the line as its value. There is no escape: the
            // next quote ends it.
            const size_t end = close == std::string_view::npos ? s.size() : close;
            value = s.substr(k + 1, end - k - 1);
            i = close == std::string_view::npos ? s.size() : close + 1;
        } else {
            size_t e = k;
            while (e < s.size() && !isSpace(s[e])) ++e;
            value = s.substr(k, e - k);
            i = e;
        }
        line.fields.emplace_back(key, value);
    }
    return line;
}

// Sizes and offsets far beyond any picture are cut back so layout stays finite.
float bounded(long v) { return static_cast<float>(std::clamp(v, -100000L, 100000L)); }

// The transparent std::less<> lets a string_view be looked up without building a std::string.
std::map<std::string, RefPtr<BitmapFont>, std::less<>>& fonts() {
    static std::map<std::string, RefPtr<BitmapFont>, std::less<>> f;
    return f;
}
// Only the presence of a path counts here; the bool is not read.
std::map<std::string, bool, std::less<>>& failures() {
    static std::map<std::string, bool, std::less<>> f;
    return f;
}

}  // namespace

// Lines with other tags are ignored. Unusable char and kerning lines are skipped, but a bad page
// line, too many entries, or a missing common or page line refuses the whole text.
std::optional<BitmapFontData> parseBitmapFont(std::string_view text, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<BitmapFontData> {
        if (error) *error = why;
        return std::nullopt;
    };
    BitmapFontData font;
    bool sawCommon = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        const Line line = splitLine(text.substr(pos, nl - pos));
        pos = nl + 1;
        if (line.tag == "common") {
            sawCommon = true;
            font.lineHeight = std::max(0.f, bounded(line.integer("lineHeight").value_or(0)));
            font.base = bounded(line.integer("base").value_or(0));
        } else if (line.tag == "page") {
            const auto id = line.integer("id");
            const auto file = line.get("file");
            if (!id || !file || *id < 0 || *id >= kMaxFontPages) return fail("bad page line");
            // Pages may come in any order. Ids 0 and 2 alone leave an empty name in slot 1, which
            // the check at the end refuses.
            if (font.pages.size() <= static_cast<size_t>(*id)) font.pages.resize(static_cast<size_t>(*id) + 1);
            font.pages[static_cast<size_t>(*id)] = std::string(*file);
        } else if (line.tag == "char") {
            const auto id = line.integer("id");
            if (!id || *id < 0 || *id > 0x10FFFF) continue;
            if (font.glyphs.size() >= kMaxFontGlyphs) return fail("too many glyphs");
            Glyph g;
            const long w = line.integer("width").value_or(0), h = line.integer("height").value_or(0);
            g.rect = Rect(bounded(line.integer("x").value_or(0)), bounded(line.integer("y").value_or(0)), bounded(std::max(0L, w)),
                          bounded(std::max(0L, h)));
            g.offset = {bounded(line.integer("xoffset").value_or(0)), bounded(line.integer("yoffset").value_or(0))};
            g.advance = bounded(line.integer("xadvance").value_or(0));
            // Too high a page becomes kMaxFontPages, one past the last id a page line may have: 40
            // turns into 16, for which page() returns null.
            g.page = static_cast<int>(std::clamp(line.integer("page").value_or(0), 0L, static_cast<long>(kMaxFontPages)));
            font.glyphs[static_cast<uint32_t>(*id)] = g;
        } else if (line.tag == "kerning") {
            const auto a = line.integer("first"), b = line.integer("second"), amount = line.integer("amount");
            if (!a || !b || !amount || *a < 0 || *b < 0 || *a > 0x10FFFF || *b > 0x10FFFF) continue;
            if (font.kernings.size() >= kMaxFontKernings) return fail("too many kernings");
            // Both code points fit in 32 bits, so each ordered pair gets its own key: first 65 and
            // second 86 give 65 * 2^32 + 86. kerning() must build the key the same way.
            font.kernings[(static_cast<uint64_t>(*a) << 32) | static_cast<uint64_t>(*b)] = bounded(*amount);
        }
    }
    if (!sawCommon) return fail("no common line");
    if (font.pages.empty()) return fail("no page");
    for (const auto& p : font.pages)
        if (p.empty()) return fail("a page without a picture");
    return font;
}

BitmapFont* BitmapFont::load(std::string_view fntPath) {
    if (auto it = fonts().find(fntPath); it != fonts().end()) return it->second.get();
    // A path that failed is not tried again, which keeps a font asked for every frame from
    // rereading the file and logging each time.
    if (failures().find(fntPath) != failures().end()) return nullptr;
    const std::string shown(fntPath);
    auto fail = [&](const std::string& why) -> BitmapFont* {
        logf("bitmap font %s: %s", shown.c_str(), why.c_str());
        failures()[shown] = true;
        return nullptr;
    };
    const auto bytes = fs::readAsset(fntPath);
    if (!bytes) return fail("missing or unreadable");
    std::string why;
    auto data = parseBitmapFont(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &why);
    if (!data) return fail(why);
    // Page names are relative to the font's own folder: "fonts/a.fnt" with page "../img/a.png"
    // asks the texture cache for "img/a.png".
    const std::filesystem::path dir = std::filesystem::path(fntPath).parent_path();
    RefVector<Texture> pages;
    for (const std::string& p : data->pages) {
        Texture* t = TextureCache::instance().get((dir / p).lexically_normal().generic_string());
        if (!t) {
            // The texture cache has said which picture and why.
            failures()[shown] = true;
            return nullptr;
        }
        pages.emplace_back(t);
    }
    auto font = makeRef<BitmapFont>(std::move(*data), std::move(pages));
    // Taken before the move below empties font. The caller gets a plain pointer, while the map
    // keeps the reference.
    BitmapFont* raw = font.get();
    fonts()[shown] = std::move(font);
    return raw;
}

// Forgetting the failures as well lets a path that failed be tried again.
void BitmapFont::clearCache() {
    fonts().clear();
    failures().clear();
}

const Glyph* BitmapFont::glyph(uint32_t cp) const {
    auto it = data_.glyphs.find(cp);
    return it == data_.glyphs.end() ? nullptr : &it->second;
}

// Order matters: the pair (a, b) is separate from (b, a). A pair not listed gives 0.
float BitmapFont::kerning(uint32_t a, uint32_t b) const {
    if (data_.kernings.empty()) return 0;
    auto it = data_.kernings.find((static_cast<uint64_t>(a) << 32) | b);
    return it == data_.kernings.end() ? 0.f : it->second;
}

Texture* BitmapFont::page(int id) const {
    return id >= 0 && static_cast<size_t>(id) < pages_.size() ? pages_[static_cast<size_t>(id)].get() : nullptr;
}

}  // namespace engine
