// Building each screen of the game on cold caches: every picture it shows is
// read and decoded (no picture is in the texture cache), as the first visit
// to a screen does, which is what a screen change costs in a frame.
//
// Set-up: the placeholder pack (./assets, or $NESTLING_BUILD_DIR/assets), the
// navigation values as the normal flow leaves them (the screen's activity,
// baby 1). Update: empty the texture cache, build the screen's scene.
// Tear-down: the scene is dropped unrun, its actions stopped by hand.
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenWorld.h"
#include "app/ScreenRegistry.h"
#include "desktop/GameBinding.h"
#include "engine/media/TextureCache.h"

namespace {

void coldBuild(benchmark::State& state, const app::ScreenInfo& screen) {
    bench::ScreenWorld world;
    if (!world.ready(state, "BathScene/bg.jpg")) return;
    desktop::setGameNavigation(screen.activity, 1);
    for (auto _ : state) {
        state.PauseTiming();
        engine::TextureCache::instance().clear();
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
}

}  // namespace

int main(int argc, char** argv) {
    registerAllScreens();
    for (const app::ScreenInfo& s : app::registeredScreens())
        benchmark::RegisterBenchmark(("BM_ColdBuild/" + s.name).c_str(),
                                     [s](benchmark::State& st) { coldBuild(st, s); })
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
