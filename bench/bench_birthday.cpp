// Cost of the first-birthday screen: one tick at its busiest (a cake carrying
// every candle it keeps, each flame flickering, a candle carried over it by
// the finger, a dozen balloons bobbing behind and the party particles
// running), drawing that frame, and building the screen with its pictures
// already cached.
//
// Run from the build folder (the placeholder pack is read from ./assets, or
// from $NESTLING_BUILD_DIR/assets).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/ScrollView.h"
#include "kit/HighChairSeating.h"
#include "screens/birthday/BirthdayLayout.h"
#include "screens/birthday/BirthdayScene.h"
#include "screens/selection/SelectionScene.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using kit::HighChairSeating;

// A repeatable world on the placeholder pack with silent audio and a recording host.
class BirthdayWorld {
public:
    BirthdayWorld() {
        engine::Director::instance().reset();
        const char* build = std::getenv("NESTLING_BUILD_DIR");
        root_ = build && *build ? std::filesystem::path(build) / "assets" : std::filesystem::path("assets");
        engine::fs::setAssetRoot(root_);
        engine::Audio::setBackend(&audio_);
        engine::setHostBridge(&host_);
        engine::random::seed(1);
    }
    ~BirthdayWorld() {
        engine::Director::instance().reset();
        engine::TextureCache::instance().clear();
        engine::Audio::setBackend(nullptr);
        engine::setHostBridge(nullptr);
        engine::random::useSystem();
    }
    bool hasPack() const { return std::filesystem::is_regular_file(root_ / "FirstBirthday/bg.jpg"); }

    FirstBirthDayScene* start(int baby) {
        SelectionScene::characterseleted = baby;
        engine::Scene* scene = FirstBirthDayScene::scene();
        engine::Director::instance().runWithScene(scene);
        ticks(1);
        return scene->children().empty() ? nullptr : dynamic_cast<FirstBirthDayScene*>(scene->children().front());
    }
    // Seated, belted, the tray on, the table and its tools up.
    FirstBirthDayScene* startParty(int baby) {
        FirstBirthDayScene* b = start(baby);
        if (!b) return nullptr;
        drag(HighChairSeating::kBabyHome, HighChairSeating::kSeatPoint);
        ticks(40);
        for (const engine::Sprite* clip : b->seating().nodes().clips) {
            const Vec2 p = centreOf(clip);
            touch(TouchPhase::Began, p);
            ticks(125);
            touch(TouchPhase::Ended, p);
        }
        ticks(140);
        drag(b->seating().trayHome(), HighChairSeating::kTrayOnChair);
        ticks(240);
        return b;
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }
    static void touch(TouchPhase phase, Vec2 p) {
        engine::Director& d = engine::Director::instance();
        d.dispatchTouches(phase, {{1, d.convertToView(p)}});
    }
    static void tap(Vec2 p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }
    static void drag(Vec2 from, Vec2 to) {
        touch(TouchPhase::Began, from);
        touch(TouchPhase::Moved, to);
        touch(TouchPhase::Ended, to);
    }
    static Vec2 centreOf(const engine::Node* n) {
        return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
    }
    engine::RecordingAudio& audio() { return audio_; }

private:
    engine::LogCapture quiet_;
    std::filesystem::path root_;
    engine::RecordingAudio audio_;
    engine::RecordingHostBridge host_;
};

// The party at its fullest: balloons floating, then the cake game with every candle planted.
FirstBirthDayScene* busiestParty(BirthdayWorld& world, benchmark::State& state) {
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return nullptr;
    }
    FirstBirthDayScene* b = world.startParty(3);
    if (!b || b->seating().state().trayOff) {
        state.SkipWithError("the party did not start");
        return nullptr;
    }
    const BirthdayNodes& n = b->nodes();
    BirthdayWorld::tap(BirthdayWorld::centreOf(n.tools[birthday::kBalloonsPanel]));
    BirthdayWorld::ticks(20);
    const BirthdayChooser& balloons = n.choosers[birthday::kBalloonChooser];
    const engine::Sprite* icon = balloons.icons.back();
    balloons.strip->setContentOffset({0, birthday::kChooserStripView.height / 2 - icon->position().y});
    const Vec2 blow = icon->convertToWorldSpace({icon->contentSize().width * 0.75f, icon->contentSize().height / 2});
    for (int i = 0; i < 12; ++i) {
        BirthdayWorld::drag(blow, {60.f + static_cast<float>(i % 6) * 70, 560.f + static_cast<float>(i / 6) * 120});
        BirthdayWorld::ticks(2);
    }
    BirthdayWorld::tap(BirthdayWorld::centreOf(balloons.ok));
    BirthdayWorld::ticks(40);

    BirthdayWorld::tap(BirthdayWorld::centreOf(n.tools[birthday::kCakePanel]));
    BirthdayWorld::tap(BirthdayWorld::centreOf(n.cakeButtons[birthday::kCandles - 1]));
    const Vec2 middle = BirthdayWorld::centreOf(n.dropArea);
    for (size_t i = 0; i < birthday::kMaxCandles; ++i) {
        const Vec2 at{middle.x - 150 + static_cast<float>(i % 10) * 33, middle.y - 40 + static_cast<float>(i / 10) * 40};
        BirthdayWorld::drag(BirthdayWorld::centreOf(n.candleIcons[i % 4]), at);
    }
    BirthdayWorld::ticks(30);
    // A candle under the finger, carried to and fro above the cake.
    BirthdayWorld::touch(TouchPhase::Began, BirthdayWorld::centreOf(n.candleIcons[0]));
    world.audio().clearEvents();
    return b;
}

void BM_BirthdayBusiestTick(benchmark::State& state) {
    BirthdayWorld world;
    FirstBirthDayScene* b = busiestParty(world, state);
    if (!b) return;
    const Vec2 ends[] = {{250, 430}, {330, 450}};
    int tick = 0;
    for (auto _ : state) {
        // The party particles go off again every second.
        if (++tick % 60 == 0) b->nodes().partyParticles->resetSystem();
        BirthdayWorld::touch(TouchPhase::Moved, ends[tick % 2]);
        engine::Director::instance().tick();
    }
    state.counters["candles"] = b->plantedCandles();
    state.counters["balloons"] = static_cast<double>(b->placedBalloons().size());
    state.counters["particles"] = b->nodes().partyParticles->particleCount();
    state.counters["actions"] = static_cast<double>(engine::Director::instance().actionManager().size());
}
BENCHMARK(BM_BirthdayBusiestTick)->Unit(benchmark::kMicrosecond);

// Drawing that moment into a full 640 x 960 frame.
void BM_BirthdayBusiestFrameDraw(benchmark::State& state) {
    BirthdayWorld world;
    if (!busiestParty(world, state)) return;
    engine::RefPtr<engine::RenderTexture> frame = engine::RenderTexture::create(640, 960, engine::PixelFormat::RGB888);
    for (auto _ : state) {
        engine::Director::instance().drawScene(frame->beginWithClear({0, 0, 0, 1}));
        frame->end();
        benchmark::DoNotOptimize(frame->pixelAt(320, 480));
    }
}
BENCHMARK(BM_BirthdayBusiestFrameDraw)->Unit(benchmark::kMillisecond);

void BM_BirthdayBuildWarm(benchmark::State& state) {
    BirthdayWorld world;
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    world.start(4);  // loads every picture the screen builds
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene = FirstBirthDayScene::scene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        // Never run, so its actions are dropped by hand before it is freed.
        scene->cleanup();
        scene.reset();
        engine::AutoreleasePool::instance().drain();
        world.audio().clearEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BirthdayBuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
