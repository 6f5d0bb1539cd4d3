// Fuzz target: a particle description loaded as the game loads one (its
// embedded or named picture included), its emitter run for 90 ticks and drawn
// by the software renderer after every tenth.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "RenderHarness.h"
#include "engine/core/Geometry.h"
#include "engine/media/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::RenderHarness harness;
    harness.begin("in/effect.plist", data, size);
    // The picture a description names is there, as the pack would have it;
    // an embedded one is left to the loader to decode.
    if (const auto config = engine::parseParticleConfig({data, size});
        config && config->textureData.empty() && !config->textureFile.empty()) {
        const std::string name = (std::filesystem::path("in") / config->textureFile).lexically_normal().generic_string();
        engine::TextureCache::instance().add(name, fuzzing::RenderHarness::page(16, 16, name).get());
    }
    {
        engine::RefPtr<engine::ParticleSystem> effect = engine::ParticleSystem::create("in/effect.plist");
        if (effect->position() == engine::Vec2{}) effect->setPosition(320, 480);
        for (int tick = 1; tick <= 90; ++tick) {
            effect->update(1.f / 60.f);
            if (tick % 10 == 0) effect->visit(harness.renderer(), engine::AffineTransform::identity());
        }
    }
    const uint32_t sum = harness.checksum();
    harness.end();
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
