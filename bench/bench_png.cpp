// Saving a picture: encoding one 640 x 960 frame of the bath screen (the
// pixels a screenshot or the game's photo saves) as a 24-bit PNG, against the
// reference of plain zlib at level 1 over the same pixel bytes (each row
// prefixed by its filter byte, unfiltered). Counters: the encoded size and
// the allocations per picture.
//
// Set-up: the game over the placeholder pack (NESTLING_ASSETS, else the pack
// beside the build's bench folder), the bath screen after its pop-ins.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "desktop/GameBinding.h"
#include "desktop/Screenshot.h"
#include "desktop/Session.h"
#include "engine/media/Image.h"

#include "bench/CountedAllocations.h"

namespace {

constexpr int kWidth = 640, kHeight = 960;

std::filesystem::path assets() {
    if (const char* env = std::getenv("NESTLING_ASSETS"); env && *env) return env;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

// The bath screen's frame, RGBA premultiplied and opaque.
const std::vector<uint8_t>& bathFrame() {
    static const std::vector<uint8_t> frame = [] {
        const auto scratch = std::filesystem::temp_directory_path() / ("nestling-bench-png-" + std::to_string(::getpid()));
        desktop::SessionOptions o;
        o.assets = assets();
        o.data = scratch / "data";
        o.gallery = scratch / "gallery";
        o.screenshots = scratch / "shots";
        o.logToStderr = false;
        std::vector<uint8_t> rgba;
        {
            desktop::Session session(o);
            const auto game = desktop::makeGameApplication();
            session.launch(*game);
            session.runner().run(desktop::parseScript("start BathScene 2\nwait 4\n", "bench"));
            rgba = desktop::renderScene({kWidth, kHeight});
        }
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
        return rgba;
    }();
    return frame;
}

void BM_EncodePng(benchmark::State& state) {
    const std::vector<uint8_t>& rgba = bathFrame();
    long allocations = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const long before = bench::allocations.load();
        const std::vector<uint8_t> png = engine::encodePng(kWidth, kHeight, rgba.data(), false);
        allocations += bench::allocations.load() - before;
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

// The reference: compress2 at level 1 over the rows as a PNG holds them
// before filtering, buffers made once.
void BM_ZlibLevel1Reference(benchmark::State& state) {
    const std::vector<uint8_t>& rgba = bathFrame();
    std::vector<uint8_t> raw(static_cast<size_t>(kHeight) * (1 + kWidth * 3));
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = raw.data() + static_cast<size_t>(y) * (1 + kWidth * 3);
        row[0] = 0;
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c) row[1 + x * 3 + c] = rgba[(static_cast<size_t>(y) * kWidth + x) * 4 + c];
    }
    std::vector<uint8_t> out(compressBound(static_cast<uLong>(raw.size())));
    uLongf size = 0;
    for (auto _ : state) {
        size = static_cast<uLongf>(out.size());
        compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 1);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ZlibLevel1Reference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
