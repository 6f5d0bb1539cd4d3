// Cost of the mom-care screen at its busiest: the x-ray window in the hand,
// moved every frame over the clipped skeleton (each move also tests the
// window against the target), with the treatment sparkle running, the cat
// breathing and blinking and the circle pulsing. Measured: one tick, one
// frame drawn by the engine's software renderer at 640 x 960, and building
// the screen with its pictures already cached.
//
// Run from the build folder (the placeholder pack is read from ./assets, or
// from $NESTLING_BUILD_DIR/assets).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/SoftwareRenderer.h"
#include "screens/momcare/MomCareLayout.h"
#include "screens/momcare/MotherCareScene.h"
#include "screens/momcare/XraySkeleton.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// A repeatable world on the placeholder pack with silent, recording audio.
class MomCareWorld {
public:
    MomCareWorld() {
        engine::Director::instance().reset();
        const char* build = std::getenv("NESTLING_BUILD_DIR");
        root_ = build && *build ? std::filesystem::path(build) / "assets" : std::filesystem::path("assets");
        engine::fs::setAssetRoot(root_);
        engine::Audio::setBackend(&audio_);
        engine::random::seed(1);
    }
    ~MomCareWorld() {
        engine::Director::instance().reset();
        engine::TextureCache::instance().clear();
        engine::Audio::setBackend(nullptr);
        engine::random::useSystem();
    }
    bool hasPack() const { return std::filesystem::is_regular_file(root_ / "momycare/bg.jpg"); }

    MotherCareScene* start() {
        engine::Scene* scene = MotherCareScene::scene();
        engine::Director::instance().runWithScene(scene);
        ticks(150);  // every tool popped in
        return scene->children().empty() ? nullptr : dynamic_cast<MotherCareScene*>(scene->children().front());
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }
    static void touch(TouchPhase phase, Vec2 p) {
        engine::Director& d = engine::Director::instance();
        d.dispatchTouches(phase, {{1, d.convertToView(p)}});
    }
    static Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }

    // The cream put on and rubbed in, then the x-ray window taken up and
    // held over the cat's belly, clear of the target.
    static void windowInHand(MotherCareScene* mom) {
        const MomCareNodes& n = mom->nodes();
        touch(TouchPhase::Began, at(n.creamClosed));
        touch(TouchPhase::Moved, at(n.creamBlob) - momcare::kCreamDropFromFinger);
        ticks(20);
        for (int i = 0; i < 120 && mom->state().creamApplied; ++i) touch(TouchPhase::Moved, at(n.creamBlob));
        touch(TouchPhase::Ended, at(n.creamBlob));
        touch(TouchPhase::Began, at(n.xrayTool));
    }
    engine::RecordingAudio& audio() { return audio_; }

private:
    engine::LogCapture quiet_;
    std::filesystem::path root_;
    engine::RecordingAudio audio_;
};

// Window corners over the belly that never reach the target, and the fingers that hold them.
const Vec2 kFingers[] = {Vec2{230, 330} - momcare::kXrayFromFinger, Vec2{236, 336} - momcare::kXrayFromFinger};

void BM_MomCareBusiestTick(benchmark::State& state) {
    MomCareWorld world;
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    MotherCareScene* mom = world.start();
    MomCareWorld::windowInHand(mom);
    world.audio().clearEvents();
    int tick = 0;
    for (auto _ : state) {
        // The sparkle of a finished treatment kept going.
        if (++tick % 60 == 0) mom->nodes().sparkle->resetSystem();
        MomCareWorld::touch(TouchPhase::Moved, kFingers[tick % 2]);
        engine::Director::instance().tick();
    }
    state.counters["sparkle"] = mom->nodes().sparkle->particleCount();
    state.counters["actions"] = static_cast<double>(engine::Director::instance().actionManager().size());
    if (!mom->state().xrayEnabled || mom->nodes().xrayTool->tag() != 1) state.SkipWithError("the window left the hand");
}
BENCHMARK(BM_MomCareBusiestTick)->Unit(benchmark::kMicrosecond);

void BM_MomCareBusiestFrameDrawn(benchmark::State& state) {
    MomCareWorld world;
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    MotherCareScene* mom = world.start();
    MomCareWorld::windowInHand(mom);
    MomCareWorld::touch(TouchPhase::Moved, kFingers[0]);
    mom->nodes().sparkle->resetSystem();
    MomCareWorld::ticks(30);  // the sparkle in full flow
    std::vector<uint8_t> pixels(640 * 960 * 4);
    engine::SoftwareRenderer renderer;
    for (auto _ : state) {
        renderer.setTarget(pixels.data(), 640, 960, {640, 960}, true);
        renderer.clear({0, 0, 0, 255});
        engine::Director::instance().drawScene(renderer);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["clipW"] = mom->nodes().xray->clipRect().size.width;
    state.counters["sparkle"] = mom->nodes().sparkle->particleCount();
}
BENCHMARK(BM_MomCareBusiestFrameDrawn)->Unit(benchmark::kMicrosecond);

void BM_MomCareBuildWarm(benchmark::State& state) {
    MomCareWorld world;
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    world.start();  // loads every picture the screen shows
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene = MotherCareScene::scene();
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
BENCHMARK(BM_MomCareBuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
