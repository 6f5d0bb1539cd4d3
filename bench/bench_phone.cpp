// What a phone host without OpenGL pays per frame: the main menu (after its
// buttons have popped in) drawn by the engine's software renderer into the
// host's pixel buffer, at view sizes of cheap and common phones. BM_PhoneDraw
// is the drawing alone, BM_PhoneFrame a whole frame (game time and drawing);
// allocs_per_frame counts the heap allocations of one frame.
//
// Set-up: the phone's game object over the placeholder pack (NESTLING_ASSETS,
// else the pack beside the build's bench folder), silent audio. Update: frames.
// Tear-down: the game object puts the engine back.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "phone/Game.h"

#include "bench/CountedAllocations.h"

namespace {

std::filesystem::path assets() {
    if (const char* env = std::getenv("NESTLING_ASSETS"); env && *env) return env;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

std::filesystem::path scratch() {
    return std::filesystem::temp_directory_path() / ("nestling-bench-phone-" + std::to_string(::getpid()));
}

// Past the splash (3 s) and the menu's pop-in.
constexpr int kFramesToTheMenu = 6 * 60;

void phoneFrames(benchmark::State& state, bool tick) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    {
        phone::Game game({assets(), scratch(), width, height}, nullptr);
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        for (int i = 0; i < kFramesToTheMenu; ++i) game.frame();
        game.draw(pixels);
        const long before = bench::allocations.load();
        for (auto _ : state) {
            if (tick) game.frame();
            benchmark::DoNotOptimize(game.draw(pixels));
            benchmark::ClobberMemory();
        }
        state.counters["allocs_per_frame"] =
            static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
}

void BM_PhoneDraw(benchmark::State& state) { phoneFrames(state, false); }
void BM_PhoneFrame(benchmark::State& state) { phoneFrames(state, true); }

void viewSizes(benchmark::internal::Benchmark* b) {
    b->Args({480, 800})->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PhoneDraw)->Apply(viewSizes);
BENCHMARK(BM_PhoneFrame)->Apply(viewSizes);
BENCHMARK_MAIN();
