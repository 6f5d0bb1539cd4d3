// A repeatable world for the screen benchmarks: the director from scratch on
// the placeholder pack (./assets, or $NESTLING_BUILD_DIR/assets), silent
// recording audio and host, seeded random numbers; touches at design points;
// and the warm build of a screen, which every screen's benchmark measures.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "screens/selection/SelectionScene.h"

namespace benchsupport {

class ScreenWorld {
public:
    ScreenWorld() {
        engine::Director::instance().reset();
        const char* build = std::getenv("NESTLING_BUILD_DIR");
        root_ = build && *build ? std::filesystem::path(build) / "assets" : std::filesystem::path("assets");
        engine::fs::setAssetRoot(root_);
        engine::Audio::setBackend(&audio_);
        engine::setHostBridge(&host_);
        engine::random::seed(1);
    }
    ~ScreenWorld() {
        engine::Director::instance().reset();
        engine::TextureCache::instance().clear();
        engine::Audio::setBackend(nullptr);
        engine::setHostBridge(nullptr);
        engine::random::useSystem();
    }
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    // True when the pack holds `probe` (a picture of the screen measured).
    bool hasPack(const char* probe) const { return std::filesystem::is_regular_file(root_ / probe); }

    // Runs the screen for `baby` and lets `settleTicks` pass; the screen layer or null.
    template <class Screen>
    Screen* start(int baby, int settleTicks) {
        SelectionScene::characterseleted = baby;
        engine::Scene* scene = Screen::scene();
        engine::Director::instance().runWithScene(scene);
        ticks(settleTicks);
        return scene->children().empty() ? nullptr : dynamic_cast<Screen*>(scene->children().front());
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }
    static void touch(engine::TouchPhase phase, engine::Vec2 p) {
        engine::Director& d = engine::Director::instance();
        d.dispatchTouches(phase, {{1, d.convertToView(p)}});
    }
    engine::RecordingAudio& audio() { return audio_; }
    engine::RecordingHostBridge& host() { return host_; }

private:
    engine::LogCapture quiet_;
    std::filesystem::path root_;
    engine::RecordingAudio audio_;
    engine::RecordingHostBridge host_;
};

// Building the screen again and again once a first run has loaded every
// picture it shows: the cost of the build step on warm caches.
template <class Screen>
void buildWarm(benchmark::State& state, const char* probe) {
    ScreenWorld world;
    if (!world.hasPack(probe)) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    world.start<Screen>(3, 240);
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene = Screen::scene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        // Never run, so its actions are dropped by hand before it is freed.
        scene->cleanup();
        scene.reset();
        engine::AutoreleasePool::instance().drain();
        world.audio().clearEvents();
        world.host().calls.clear();
        state.ResumeTiming();
    }
}

}  // namespace benchsupport
