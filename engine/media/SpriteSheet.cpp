/*
 * Reads a property list into a list of frames and a picture name. The format number in the
 * metadata picks the key names for the whole sheet; when it gives none, each frame's own keys
 * decide. A frame that cannot be read is dropped on its own, while a list that does not load, has
 * no frames dictionary or holds too many frames fails as a whole.
 */
#include "engine/media/SpriteSheet.h"

#include <array>

#include "engine/media/Plist.h"

namespace engine {
namespace {

// False both when the key is absent and when its text does not parse, so callers treat the two
// alike.
bool braces(const PlistDict& d, std::string_view key, std::span<float> out) {
    auto s = d.string(key);
    return s && parseBraceNumbers(*s, out);
}

// A NaN fails its comparison, so it rejects the frame as well. The offset is left out because it
// may be negative.
bool sane(const SheetFrame& f) {
    return f.rect.size.width >= 0 && f.rect.size.height >= 0 && f.rect.origin.x >= 0 && f.rect.origin.y >= 0 &&
           f.originalSize.width >= 0 && f.originalSize.height >= 0;
}

// Reads one frame in the layout of `format`; false when it cannot be read.
bool readFrame(const PlistDict& d, int format, SheetFrame& f) {
    // This layout has one plain number per key and no rotation, so rotated keeps its default of
    // false.
    if (format == 0) {
        auto num = [&](std::string_view k) { return d.number(k); };
        auto x = num("x"), y = num("y"), w = num("width"), h = num("height");
        if (!x || !y || !w || !h) return false;
        f.rect = Rect(static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*w), static_cast<float>(*h));
        f.offset = {static_cast<float>(num("offsetX").value_or(0)), static_cast<float>(num("offsetY").value_or(0))};
        f.originalSize = {static_cast<float>(num("originalWidth").value_or(*w)),
                          static_cast<float>(num("originalHeight").value_or(*h))};
        // Older sheets store the original size as negative numbers now and then.
        if (f.originalSize.width < 0) f.originalSize.width = -f.originalSize.width;
        if (f.originalSize.height < 0) f.originalSize.height = -f.originalSize.height;
        return true;
    }
    std::array<float, 4> r{};
    std::array<float, 2> o{}, s{};
    const bool v3 = format == 3;
    // Only the rectangle is required; the offset, original size and rotation below fall back to
    // zero, the rectangle's size and false.
    if (!braces(d, v3 ? "textureRect" : "frame", r)) return false;
    f.rect = Rect(r[0], r[1], r[2], r[3]);
    f.offset = braces(d, v3 ? "spriteOffset" : "offset", o) ? Vec2{o[0], o[1]} : Vec2{};
    f.originalSize = braces(d, v3 ? "spriteSourceSize" : "sourceSize", s) ? Size{s[0], s[1]} : f.rect.size;
    f.rotated = d.boolean(v3 ? "textureRotated" : "rotated").value_or(false);
    return true;
}

}  // namespace

std::optional<SpriteSheet> parseSpriteSheet(std::span<const uint8_t> bytes, std::string* error) {
    PlistDocument doc;
    if (!doc.load(bytes, error)) return std::nullopt;
    const PlistDict frames = doc.root().dict("frames");
    if (!frames.valid()) {
        if (error) *error = "no frames";
        return std::nullopt;
    }
    const PlistDict meta = doc.root().dict("metadata");
    // Stays -1 when the format is absent or outside 0 to 3, which makes every frame choose its
    // layout by its keys.
    int format = -1;
    if (meta.valid())
        if (auto f = meta.number("format"); f && *f >= 0 && *f <= 3) format = static_cast<int>(*f);

    SpriteSheet sheet;
    if (meta.valid()) {
        if (auto t = meta.string("realTextureFileName"); t && !t->empty()) {
            sheet.textureFile = std::string(*t);
        } else if (auto t2 = meta.string("textureFileName")) {
            sheet.textureFile = std::string(*t2);
        }
    }
    // A return inside the callback ends only that one visit, so this flag makes the remaining
    // visits do nothing and reports the failure afterwards.
    bool tooMany = false;
    frames.forEach([&](std::string_view name, pugi::xml_node value) {
        if (tooMany || std::string_view(value.name()) != "dict" || name.empty()) return;
        // Only frames that were kept count towards the limit; skipped ones do not.
        if (sheet.frames.size() >= kMaxSheetFrames) {
            tooMany = true;
            return;
        }
        const PlistDict d(value);
        // Without metadata the layout shows in the keys.
        int fmt = format;
        // A frame with textureRect is read as format 3, one with frame as 2, and any other as 0.
        if (fmt < 0) fmt = d.value("textureRect") ? 3 : d.value("frame") ? 2 : 0;
        SheetFrame f;
        f.name = std::string(name);
        if (readFrame(d, fmt, f) && sane(f)) sheet.frames.push_back(std::move(f));
    });
    if (tooMany) {
        if (error) *error = "too many frames";
        return std::nullopt;
    }
    return sheet;
}

}  // namespace engine
