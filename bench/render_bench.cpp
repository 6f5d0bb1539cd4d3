// Drawing cost with the engine's software renderer, headless:
//  - a heavy frame: a 640 x 960 background, 300 sprites of 48 x 48 at random
//    angles, sub-pixel positions and mixed opacity, and three particle systems
//    of 500 live particles;
//  - 1,000 alpha-blended 48 x 48 sprites at random angles and sub-pixel
//    positions, the same sprites only shifted by part of a pixel, and the
//    reference they are measured against: a plain blend loop over exactly the
//    pixels the rotated sprites cover, reading the picture without filtering;
//  - a 1,000-stamp brush stroke into a 640 x 960 render texture, counting the
//    allocations made while stamping (there should be none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

// A repeatable stream of floats in [0, 1) (the sprites' angles and positions).
class Lcg {
public:
    explicit Lcg(uint32_t seed) : s_(seed) {}
    float next() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>(s_ >> 8) / 16777216.f;
    }

private:
    uint32_t s_;
};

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
    const uint8_t opacities[] = {255, 255, 200, 128, 255, 90};
    Lcg rnd(99);
    for (int i = 0; i < 300; ++i) {
        auto* s = Sprite::createWithTexture(disc.get(), {0, 0, 48, 48});
        s->setPosition(24 + rnd.next() * 592, 24 + rnd.next() * 912);
        s->setRotation(rnd.next() * 360);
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

// The 1,000 sprites of the sprite benchmarks: random sub-pixel positions, and
// random angles unless `rotated` is false.
struct SpriteField {
    static constexpr int kCount = 1000;
    explicit SpriteField(bool rotated) : disc(discPicture(48)) {
        Lcg rnd(2024);
        for (int i = 0; i < kCount; ++i) {
            RefPtr<Sprite> s = Sprite::createWithTexture(disc.get(), {0, 0, 48, 48});
            s->setPosition(24 + rnd.next() * 592, 24 + rnd.next() * 912);
            const float angle = rnd.next() * 360;
            if (rotated) s->setRotation(angle);
            sprites.push_back(s);
        }
    }
    RefPtr<Texture> disc;
    std::vector<RefPtr<Sprite>> sprites;
};

// Argument: 1 for random angles, 0 for sprites only shifted by part of a pixel.
void BM_Sprites1000(benchmark::State& state) {
    Director::instance().reset();
    SpriteField field(state.range(0) != 0);
    RefPtr<RenderTexture> frame = RenderTexture::create(640, 960);
    for (auto _ : state) {
        frame->begin();
        for (const auto& s : field.sprites) frame->drawNode(s.get());
        frame->end();
        benchmark::DoNotOptimize(frame->pixelAt(320, 480));
    }
    Director::instance().reset();
}
BENCHMARK(BM_Sprites1000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The pixels a quad covers, by the rule the renderer uses (pixel centres
// inside), as runs of one row: the reference needs the same pixel count.
struct Run {
    int row, x0, x1, srcRow;
};

std::vector<Run> coveredRuns(const Quad& q, int width, int height) {
    // Corners in pixels, y down (the render texture's space is 640 x 960 points).
    const Vec2 c[4] = {{q.bl.x, 960 - q.bl.y}, {q.br.x, 960 - q.br.y}, {q.tr.x, 960 - q.tr.y}, {q.tl.x, 960 - q.tl.y}};
    float ymin = c[0].y, ymax = c[0].y;
    for (const Vec2& p : c) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    std::vector<Run> runs;
    for (int r = std::max(0, static_cast<int>(std::ceil(ymin - 0.5f)));
         r < std::min(height, static_cast<int>(std::ceil(ymax - 0.5f))); ++r) {
        const float yc = static_cast<float>(r) + 0.5f;
        float xl = 1e9f, xr = -1e9f;
        for (int e = 0; e < 4; ++e) {
            Vec2 a = c[e], b = c[(e + 1) % 4];
            if (a.y > b.y) std::swap(a, b);
            if (yc < a.y || yc >= b.y) continue;
            const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
            xl = std::min(xl, x), xr = std::max(xr, x);
        }
        const int x0 = std::max(0, static_cast<int>(std::ceil(xl - 0.5f)));
        const int x1 = std::min(width, static_cast<int>(std::ceil(xr - 0.5f)));
        if (x0 < x1) runs.push_back({r, x0, x1, static_cast<int>(runs.size()) % 48});
    }
    return runs;
}

// Records the quads drawn, so the reference covers what the sprites cover.
class QuadRecorder : public Renderer {
public:
    void drawTexture(const Texture&, const Rect&, bool, const Quad& quad, Color4B, BlendFunc) override {
        quads.push_back(quad);
    }
    void drawSolid(const Quad&, Color4B, BlendFunc) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    std::vector<Quad> quads;
};

// The hand-written blend the sprites are measured against: every pixel the
// rotated sprites cover gets a texel of the picture blended over it
// (premultiplied source-over), without filtering or any per-sprite set-up.
void BM_HandBlend1000(benchmark::State& state) {
    Director::instance().reset();
    SpriteField field(true);
    QuadRecorder recorder;
    for (const auto& s : field.sprites) s->visit(recorder, AffineTransform::identity());
    std::vector<Run> runs;
    for (const Quad& q : recorder.quads) {
        const auto r = coveredRuns(q, 640, 960);
        runs.insert(runs.end(), r.begin(), r.end());
    }
    long pixels = 0;
    for (const Run& r : runs) pixels += r.x1 - r.x0;
    std::vector<uint32_t> target(640 * 960, 0xFF808080u);
    const auto* texels = reinterpret_cast<const uint32_t*>(field.disc->pixels());
    for (auto _ : state) {
        for (const Run& r : runs) {
            uint32_t* d = target.data() + static_cast<size_t>(r.row) * 640 + r.x0;
            const uint32_t* s = texels + static_cast<size_t>(r.srcRow) * 48;
            const int n = r.x1 - r.x0;
            for (int x = 0; x < n; ++x) {
                // d = s + d * (255 - sa) / 255, two channels per multiply.
                const uint32_t sp = s[x < 48 ? x : 47], dp = d[x];
                const uint32_t ia = 255 - (sp >> 24);
                uint32_t rb = (dp & 0x00FF00FFu) * ia + 0x00800080u;
                rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
                uint32_t ga = ((dp >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
                ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
                d[x] = sp + (rb | ga);
            }
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    Director::instance().reset();
}
BENCHMARK(BM_HandBlend1000)->Unit(benchmark::kMillisecond);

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
