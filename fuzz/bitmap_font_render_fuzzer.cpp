// Fuzz target: a bitmap font loaded as the game loads one (its pages stand in
// as small pictures), then labels of the input's own text laid out in the
// three alignments and drawn by the software renderer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "RenderHarness.h"
#include "engine/media/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::RenderHarness harness;
    harness.begin("in/font.fnt", data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Each page the font names is there, as the pack would have it.
    if (const auto font = engine::parseBitmapFont(text)) {
        for (const std::string& p : font->pages) {
            const std::string name = (std::filesystem::path("in") / p).lexically_normal().generic_string();
            engine::TextureCache::instance().add(name, fuzzing::RenderHarness::page(64, 64, name).get());
        }
    }
    {
        const std::string_view shown = text.substr(0, 200);
        for (auto align : {engine::TextAlignment::Left, engine::TextAlignment::Center, engine::TextAlignment::Right}) {
            engine::RefPtr<engine::Label> label = engine::Label::createWithBMFont("in/font.fnt", shown, align);
            if (!label) continue;
            label->setPosition(320, 480);
            label->setScale(0.5f);
            label->visit(harness.renderer(), engine::AffineTransform::identity());
        }
    }
    const uint32_t sum = harness.checksum();
    harness.end();
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
