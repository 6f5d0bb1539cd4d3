// Cost of the Sleep-time screen: one tick at its busiest (the milk being
// shaken with the progress bar and its looping sound, the baby crying with
// both tears running, the dirty diaper's smell, the pop burst and the diaper
// sparkle going off, the hint hands and the blink running) and building the
// screen with its pictures already cached.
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
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "screens/selection/SelectionScene.h"
#include "screens/sleep/CareScene.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// A repeatable world on the placeholder pack with silent, recording audio and host.
class SleepWorld {
public:
    SleepWorld() {
        engine::Director::instance().reset();
        const char* build = std::getenv("NESTLING_BUILD_DIR");
        root_ = build && *build ? std::filesystem::path(build) / "assets" : std::filesystem::path("assets");
        engine::fs::setAssetRoot(root_);
        engine::Audio::setBackend(&audio_);
        engine::setHostBridge(&host_);
        engine::random::seed(1);
    }
    ~SleepWorld() {
        engine::Director::instance().reset();
        engine::TextureCache::instance().clear();
        engine::Audio::setBackend(nullptr);
        engine::setHostBridge(nullptr);
        engine::random::useSystem();
    }
    bool hasPack() const { return std::filesystem::is_regular_file(root_ / "CareScene/bg.jpg"); }

    CareScene* start(int baby) {
        SelectionScene::characterseleted = baby;
        engine::Scene* scene = CareScene::scene();
        engine::Director::instance().runWithScene(scene);
        ticks(240);  // the opening sequence is over
        return scene->children().empty() ? nullptr : dynamic_cast<CareScene*>(scene->children().front());
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }
    static void touch(TouchPhase phase, Vec2 p) {
        engine::Director& d = engine::Director::instance();
        d.dispatchTouches(phase, {{1, d.convertToView(p)}});
    }
    static void drag(Vec2 from, Vec2 to) {
        touch(TouchPhase::Began, from);
        touch(TouchPhase::Moved, to);
        touch(TouchPhase::Ended, to);
    }
    static Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }
    engine::RecordingAudio& audio() { return audio_; }

private:
    engine::LogCapture quiet_;
    std::filesystem::path root_;
    engine::RecordingAudio audio_;
    engine::RecordingHostBridge host_;
};

// The milk game played up to the shaking, the bottle in the hand.
void shakeReady(CareScene* care) {
    const CareNodes& n = care->nodes();
    const kit::MilkPanelNodes& m = care->milk().nodes();
    const Vec2 carry{50, -50};
    SleepWorld::drag(SleepWorld::at(n.feederPanel), n.bottleInMouth->position() + carry);
    SleepWorld::ticks(20);
    const Vec2 pour = m.panel->convertToWorldSpace(kit::MilkGame::kBottleMouth) + Vec2{30, -30};
    SleepWorld::drag(SleepWorld::at(m.powderBox), pour);
    SleepWorld::ticks(340);
    SleepWorld::drag(SleepWorld::at(m.cap), SleepWorld::at(m.cap));
    SleepWorld::drag(SleepWorld::at(m.openBottle), pour);
    SleepWorld::ticks(250);
    SleepWorld::drag(SleepWorld::at(m.nipple), m.emptyBottle->convertToWorldSpace(m.fittedNipple->position()) + Vec2{40, -40});
    SleepWorld::ticks(130);
    SleepWorld::touch(TouchPhase::Began, SleepWorld::at(m.emptyBottle));
}

void BM_SleepBusiestTick(benchmark::State& state) {
    SleepWorld world;
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    CareScene* care = world.start(2);
    // Four wishes on: the diaper is dirty and smells, while the baby still cries for milk.
    for (int i = 0; i < 4; ++i) care->ShowRandomThinking();
    shakeReady(care);
    const CareNodes& n = care->nodes();
    const kit::MilkPanelNodes& m = care->milk().nodes();
    world.ticks(60);
    world.audio().clearEvents();

    // The finger flicks the bottle up every other frame; the milk never quite gets made.
    const Vec2 from = SleepWorld::at(m.emptyBottle);
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        if (m.milk->opacity() >= 250) m.milk->setOpacity(0);
        if (tick % 60 == 0) {
            n.popBurst->resetSystem();
            n.diaperSparkle->resetSystem();
        }
        SleepWorld::touch(TouchPhase::Moved, tick % 2 ? from : from - Vec2{0, 40});
        engine::Director::instance().tick();
        if (tick % 600 == 0) world.audio().clearEvents();
    }
    state.counters["smell"] = n.diaperSmell->particleCount();
    state.counters["tears"] = n.tears.left->particleCount() + n.tears.right->particleCount();
    state.counters["pop"] = n.popBurst->particleCount();
    state.counters["sparkle"] = n.diaperSparkle->particleCount();
    state.counters["actions"] = static_cast<double>(engine::Director::instance().actionManager().size());
    state.counters["shaking"] = care->milk().steps().shakeStep && m.emptyBottle->tag() == 1 ? 1 : 0;
}
BENCHMARK(BM_SleepBusiestTick)->Unit(benchmark::kMicrosecond);

void BM_SleepBuildWarm(benchmark::State& state) {
    SleepWorld world;
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    world.start(3);  // loads every picture the screen shows
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene = CareScene::scene();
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
BENCHMARK(BM_SleepBuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
