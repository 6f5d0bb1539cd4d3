// A repeatable world for benchmarking one screen: the placeholder pack (from
// ./assets, or $NESTLING_BUILD_DIR/assets), silent recording audio, seeded
// random sources and a fresh director; all of it undone at the end.
//
//     bench::ScreenWorld world;
//     if (!world.ready(state, "BathScene/bg.jpg")) return;
//     auto* bath = world.start<BathScene>(BathScene::scene(), 210);  // 210 ticks in
//     world.touch(engine::TouchPhase::Moved, {560, 300});
//     bench::ScreenWorld::ticks(1);
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace bench {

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

    // True when the pack holds `probe`, one of the screen's pictures; else
    // the benchmark is skipped with a hint.
    bool ready(benchmark::State& state, std::string_view probe) const {
        if (std::filesystem::is_regular_file(root_ / probe)) return true;
        state.SkipWithError("no placeholder pack in ./assets (build the asset_pack target)");
        return false;
    }

    // Runs `scene`, lets `settleTicks` ticks pass and gives its screen layer.
    template <class Screen>
    Screen* start(engine::Scene* scene, int settleTicks) {
        engine::Director::instance().runWithScene(scene);
        ticks(settleTicks);
        return scene->children().empty() ? nullptr : dynamic_cast<Screen*>(scene->children().front());
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }
    // One touch event of finger 1 at a design point, delivered at once.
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

// Builds a screen's scene again and again on warm caches; each scene is
// dropped, never run, with its actions stopped by hand.
template <class Factory>
void buildWarm(benchmark::State& state, ScreenWorld& world, Factory factory) {
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene = factory();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene->cleanup();
        scene.reset();
        engine::AutoreleasePool::instance().drain();
        world.audio().clearEvents();
        world.host().calls.clear();
        state.ResumeTiming();
    }
}

}  // namespace bench
