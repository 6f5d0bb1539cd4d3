// The world a screen benchmark runs in: a fresh director on the placeholder
// pack (./assets, or $NESTLING_BUILD_DIR/assets) with silent, recording audio,
// a quiet log and seeded random numbers, and helpers to start a screen for a
// baby, pass ticks, touch at design points and time a screen's build. Header only, so every
// bench/*.cpp stays one program.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "screens/selection/SelectionScene.h"

namespace bench {

class ScreenWorld {
public:
    ScreenWorld() {
        engine::Director::instance().reset();
        const char* build = std::getenv("NESTLING_BUILD_DIR");
        root_ = build && *build ? std::filesystem::path(build) / "assets" : std::filesystem::path("assets");
        engine::fs::setAssetRoot(root_);
        engine::Audio::setBackend(&audio_);
        engine::random::seed(1);
    }
    ~ScreenWorld() {
        engine::Director::instance().reset();
        engine::TextureCache::instance().clear();
        engine::Audio::setBackend(nullptr);
        engine::random::useSystem();
    }
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    // True when the pack holds `probe` (a picture the screen shows).
    bool hasPack(std::string_view probe) const { return std::filesystem::is_regular_file(root_ / probe); }

    // Runs a new scene of `Screen` for `baby` and passes `ticks` ticks; null if it did not build.
    template <class Screen>
    Screen* start(int baby, int ticks) {
        SelectionScene::characterseleted = baby;
        engine::Scene* scene = Screen::scene();
        engine::Director::instance().runWithScene(scene);
        pass(ticks);
        return scene->children().empty() ? nullptr : dynamic_cast<Screen*>(scene->children().front());
    }
    static void pass(int ticks) {
        for (int i = 0; i < ticks; ++i) engine::Director::instance().tick();
    }
    static void touch(engine::TouchPhase phase, engine::Vec2 p) {
        engine::Director& d = engine::Director::instance();
        d.dispatchTouches(phase, {{1, d.convertToView(p)}});
    }
    engine::RecordingAudio& audio() { return audio_; }

    // Times building `Screen`'s scene again and again once `warm` (a built
    // screen) has loaded its pictures; freeing each scene is not timed.
    template <class Screen>
    void measureWarmBuild(benchmark::State& state) {
        for (auto _ : state) {
            engine::RefPtr<engine::Scene> scene = Screen::scene();
            benchmark::DoNotOptimize(scene.get());
            state.PauseTiming();
            // Never run, so its actions are dropped by hand before it is freed.
            scene->cleanup();
            scene.reset();
            engine::AutoreleasePool::instance().drain();
            audio_.clearEvents();
            state.ResumeTiming();
        }
    }

private:
    engine::LogCapture quiet_;
    std::filesystem::path root_;
    engine::RecordingAudio audio_;
};

}  // namespace bench
