// Building each screen of the game on cold caches: every picture it shows is
// read and decoded (no picture is in the texture cache), as the first visit
// to a screen does, which is what a screen change costs in a frame.
// BM_DecodedAheadBuild: the same build when the worker threads decoded the
// screen's pictures before it (what the game thread still does then).
//
// Set-up: the placeholder pack (./assets, or $NESTLING_BUILD_DIR/assets), the
// navigation values as the normal flow leaves them (the screen's activity,
// baby 1). Update: empty the texture cache (decode the screen's pictures
// ahead and wait for them, untimed), build the screen's scene.
// Tear-down: the scene is dropped unrun, its actions stopped by hand.
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenWorld.h"
#include "app/ScreenPictures.h"
#include "app/ScreenRegistry.h"
#include "desktop/GameBinding.h"
#include "engine/media/TextureCache.h"

namespace {

void coldBuild(benchmark::State& state, const app::ScreenInfo& screen, bool decodedAhead) {
    bench::ScreenWorld world;
    if (!world.ready(state, "BathScene/bg.jpg")) return;
    desktop::setGameNavigation(screen.activity, 1);
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.setDecodeThreads(decodedAhead ? engine::TextureCache::suggestedDecodeThreads() : 0);
    for (auto _ : state) {
        state.PauseTiming();
        cache.clear();
        if (decodedAhead) {
            cache.decodeAhead(app::picturesNamedIn(screen.folder));
            cache.finishDecoding();
        }
        state.ResumeTiming();
        engine::RefPtr<engine::Scene> scene = screen.scene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene->cleanup();
        scene.reset();
        engine::AutoreleasePool::instance().drain();
        world.audio().clearEvents();
        world.host().calls.clear();
        state.ResumeTiming();
    }
    cache.setDecodeThreads(0);
}

}  // namespace

int main(int argc, char** argv) {
    registerAllScreens();
    for (const bool ahead : {false, true})
        for (const app::ScreenInfo& s : app::registeredScreens())
            benchmark::RegisterBenchmark(((ahead ? "BM_DecodedAheadBuild/" : "BM_ColdBuild/") + s.name).c_str(),
                                         [s, ahead](benchmark::State& st) { coldBuild(st, s, ahead); })
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
