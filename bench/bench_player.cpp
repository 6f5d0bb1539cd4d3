// The headless player's speed: one simulated minute of a screen, run by a
// script without drawing, as a test or the tour runs it. The counter
// game_s_per_wall_s is how many seconds of game time pass per second of
// machine time.
//
// Set-up: the game over the placeholder pack (NESTLING_ASSETS, else the pack
// beside the build's bench folder). Update: start the screen, then a minute of
// waiting or of random touches. Tear-down: the session puts the engine back.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/ScreenRegistry.h"
#include "desktop/GameBinding.h"
#include "desktop/Session.h"

namespace {

std::filesystem::path assets() {
    if (const char* env = std::getenv("NESTLING_ASSETS"); env && *env) return env;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

std::filesystem::path scratch() {
    return std::filesystem::temp_directory_path() / ("nestling-bench-" + std::to_string(::getpid()));
}

void screenMinute(benchmark::State& state, const std::string& screen, const std::string& play) {
    desktop::SessionOptions o;
    o.assets = assets();
    o.data = scratch() / "data";
    o.gallery = scratch() / "gallery";
    o.screenshots = scratch() / "shots";
    o.logToStderr = false;
    desktop::Session session(o);
    const auto game = desktop::makeGameApplication();
    session.launch(*game);
    const desktop::Script script = desktop::parseScript("start " + screen + "\n" + play + "\n", "bench");
    for (auto _ : state) session.runner().run(script);
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
}

}  // namespace

int main(int argc, char** argv) {
    // Screens register themselves at launch; register them now to name the benchmarks.
    registerAllScreens();
    for (const auto& s : app::registeredScreens()) {
        const std::string name = s.name;
        benchmark::RegisterBenchmark(("BM_ScreenMinute/" + name + "/idle").c_str(),
                                     [name](benchmark::State& st) { screenMinute(st, name, "wait 60"); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ScreenMinute/" + name + "/monkey").c_str(),
                                     [name](benchmark::State& st) { screenMinute(st, name, "monkey 60 1"); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
