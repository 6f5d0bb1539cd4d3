// Drawing cost with the engine's software renderer, headless:
//  - a heavy frame: a 640 x 960 background, 300 sprites of 48 x 48 with mixed
//    rotation and opacity, and three particle systems of 500 live particles;
//  - a 1,000-stamp brush stroke into a 640 x 960 render texture, counting the
//    allocations made while stamping (there should be none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RenderTexture.h"
#include "engine/platform/Random.h"

// Every allocation is counted, so the stroke can show it makes none per stamp.
#include "bench/CountedAllocations.h"

using namespace engine;

namespace {

RefPtr<Texture> noisePicture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    uint32_t s = 12345;
    for (size_t i = 0; i < px.size(); i += 4) {
        s = s * 1664525u + 1013904223u;
        px[i] = static_cast<uint8_t>(s >> 24);
        px[i + 1] = static_cast<uint8_t>(s >> 16);
        px[i + 2] = static_cast<uint8_t>(s >> 8);
        px[i + 3] = 255;
    }
    return RefPtr<Texture>::adopt(new Texture(w, h, std::move(px), "noise"));
}

// A disc with a soft edge, premultiplied, like a typical prop picture.
RefPtr<Texture> discPicture(int n) {
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - n / 2.f, y + 0.5f - n / 2.f) / (n / 2.f);
            const float a = std::clamp((1.f - d) * 4.f, 0.f, 1.f);
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = static_cast<uint8_t>(200 * a);
            p[1] = static_cast<uint8_t>(120 * a);
            p[2] = static_cast<uint8_t>(60 * a);
            p[3] = static_cast<uint8_t>(255 * a);
        }
    return RefPtr<Texture>::adopt(new Texture(n, n, std::move(px), "disc"));
}

// Emitters shaped like the game's: an explosion burst, the diaper smoke, tears.
ParticleSystem* busyEmitter(int which) {
    ParticleSystem* ps = which == 0 ? ParticleSystem::createExplosion() : ParticleSystem::createSmoke();
    ps->setTotalParticles(500);
    ps->setDuration(kParticleDurationInfinity);
    ps->setLife(4);
    ps->setLifeVar(0);
    ps->setEmissionRate(1000);
    if (which == 0) {
        ps->setStartSize(10);
        ps->setStartSizeVar(23);
        ps->setEndSize(0);
        ps->setSpeed(75);
        ps->setSpeedVar(100);
        ps->setGravity({0, -50});
    } else if (which == 1) {
        ps->setStartSize(10.11f);
        ps->setStartSizeVar(10.11f);
        ps->setEndSize(30.32f);
        ps->setStartSpinVar(142.11f);
        ps->setGravity({0, 30});
    } else {
        ps->setStartSize(20);
        ps->setEndSize(3);
        ps->setSpeed(40);
        ps->setGravity({-20, -40});
        ps->setPosVar({40, 10});
    }
    ps->setPosition(160.f + 160.f * which, 480.f);
    return ps;
}

// Argument: the layers drawn (1 background, 2 sprites, 4 particles); 7 is the whole frame.
void BM_HeavyFrame(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    Director::instance().reset();
    random::seed(7);
    auto background = noisePicture(640, 960);
    auto disc = discPicture(48);
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    auto* bg = Sprite::createWithTexture(background.get(), {0, 0, 640, 960});
    bg->setPosition(320, 480);
    bg->setVisible(layers & 1);
    scene->addChild(bg);
    const float angles[] = {0, 0, 15, 30, 45, 90, 0, 200};
    const uint8_t opacities[] = {255, 255, 200, 128, 255, 90};
    for (int i = 0; i < 300; ++i) {
        auto* s = Sprite::createWithTexture(disc.get(), {0, 0, 48, 48});
        s->setPosition(static_cast<float>(24 + (i * 37) % 592), static_cast<float>(24 + (i * 53) % 912));
        s->setRotation(angles[i % 8]);
        s->setOpacity(opacities[i % 6]);
        s->setVisible(layers & 2);
        scene->addChild(s);
    }
    ParticleSystem* systems[3];
    for (int k = 0; k < 3; ++k) {
        systems[k] = busyEmitter(k);
        systems[k]->setVisible(layers & 4);
        scene->addChild(systems[k]);
    }
    for (int i = 0; i < 60; ++i) Director::instance().tick();
    for (ParticleSystem* ps : systems) state.counters["particles"] += ps->particleCount();

    RefPtr<RenderTexture> frame = RenderTexture::create(640, 960, PixelFormat::RGB888);
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::allocations.load();
        Renderer& r = frame->begin();
        Director::instance().drawScene(r);
        frame->end();
        allocations += bench::allocations.load() - before;
        benchmark::DoNotOptimize(frame->pixelAt(320, 480));
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (const char* out = std::getenv("NESTLING_BENCH_PICTURE")) frame->saveToFile(out, false);
    Director::instance().reset();
}
BENCHMARK(BM_HeavyFrame)->Arg(7)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_BrushStroke1000(benchmark::State& state) {
    Director::instance().reset();
    auto brushPicture = discPicture(16);
    RefPtr<RenderTexture> canvas = RenderTexture::create(640, 960);
    RefPtr<Sprite> brush = Sprite::createWithTexture(brushPicture.get(), {0, 0, 16, 16});
    brush->setOpacity(135);
    brush->setColor({255, 0, 0});
    brush->setBlendFunc(BlendFunc::premultiplied());
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::allocations.load();
        canvas->begin();
        // A diagonal stroke one point per stamp, as the paint canvas draws.
        const Vec2 a{20, 100}, b{20 + 600, 100 + 800};
        const float d = (b - a).length();
        for (int i = 0; i < 1000; ++i) {
            brush->setPosition(a + (b - a) * (static_cast<float>(i) / d));
            canvas->drawNode(brush);
        }
        canvas->end();
        allocations += bench::allocations.load() - before;
    }
    state.counters["allocs_per_stamp"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * 1000.0);
    Director::instance().reset();
}
BENCHMARK(BM_BrushStroke1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
