// Fuzz target: a sprite sheet loaded into the frame cache over a small sheet
// picture (frames may point anywhere, in or out of it), then sprites of its
// frames turned, scaled and flipped every way and drawn by the software renderer.
#include <cstddef>
#include <cstdint>

#include "RenderHarness.h"
#include "engine/core/Sprite.h"
#include "engine/media/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::RenderHarness harness;
    harness.begin("in/sheet.plist", data, size);
    engine::TextureCache::instance().add("in/sheet.png", fuzzing::RenderHarness::page(128, 96, "in/sheet.png").get());
    const auto sheet = engine::parseSpriteSheet({data, size});
    if (sheet && engine::SpriteFrameCache::instance().addSpriteFramesWithFile("in/sheet.plist", "in/sheet.png")) {
        constexpr float kTurns[] = {0.f, 90.f, -33.f, 180.f};
        size_t drawn = 0;
        for (const engine::SheetFrame& f : sheet->frames) {
            if (++drawn > 16) break;
            engine::RefPtr<engine::Sprite> s = engine::createSpriteWithFrameName(f.name);
            s->setPosition(320, 480);
            for (int way = 0; way < 4; ++way) {
                s->setRotation(kTurns[way]);
                s->setFlipX(way & 1);
                s->setFlipY(way & 2);
                s->setScale(way == 3 ? -2.5f : 1.f + way, way == 2 ? 0.25f : 1.f);
                s->visit(harness.renderer(), engine::AffineTransform::identity());
            }
        }
    }
    const uint32_t sum = harness.checksum();
    harness.end();
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
