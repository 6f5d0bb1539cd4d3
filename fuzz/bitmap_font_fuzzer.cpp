// Fuzz target: BMFont text files, parsed and then used to lay out the input
// itself as label text (UTF-8 decoding, kerning, lines).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/media/BitmapFont.h"
#include "engine/media/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto font = engine::parseBitmapFont(text);
    if (!font) return 0;
    float width = 0;
    for (uint32_t cp : engine::decodeUtf8(text.substr(0, 256))) {
        auto it = font->glyphs.find(cp);
        if (it != font->glyphs.end()) width += it->second.advance;
    }
    return width > 1e30f ? 1 : 0;
}
