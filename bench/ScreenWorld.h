// A repeatable world for a screen benchmark: the director from scratch, the
// placeholder pack (./assets, or $NESTLING_BUILD_DIR/assets), silent recording
// audio, seeded random numbers and a quiet log; undone when it goes.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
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

    // False, with the benchmark skipped, when `picture` is not in the pack.
    bool ready(benchmark::State& state, std::string_view picture) const {
        if (std::filesystem::is_regular_file(root_ / picture)) return true;
        state.SkipWithError("no placeholder pack in ./assets");
        return false;
    }

    static void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }
    static void touch(engine::TouchPhase phase, engine::Vec2 p) {
        engine::Director& d = engine::Director::instance();
        d.dispatchTouches(phase, {{1, d.convertToView(p)}});
    }
    engine::RecordingAudio& audio() { return audio_; }

private:
    engine::LogCapture quiet_;
    std::filesystem::path root_;
    engine::RecordingAudio audio_;
};

}  // namespace bench
