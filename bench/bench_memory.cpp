// Memory of long runs: the resident size of the headless player over 1,000
// screen changes, on the placeholder pack (it must stay flat) and on a pack
// whose every picture is a valid 4096 x 4096 PNG (it must stay within the
// picture budget plus a margin); and the decoded pictures each screen holds.
//
// Set-up: the game over the placeholder pack (NESTLING_ASSETS, else the pack
// beside the build's bench folder); the big-picture pack is made from it in a
// scratch folder. Update: `start` every screen in turn, half a second each.
// Counters are megabytes: rss_after_100 and rss_after_1000 (resident size
// after 100 and 1,000 changes), growth (their difference), peak (the largest
// resident size), pictures (the cache at the end), budget. The big-picture
// run decodes 64 MB pictures at nearly every change and takes tens of
// minutes; --benchmark_filter=placeholder skips it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/ScreenRegistry.h"
#include "desktop/GameBinding.h"
#include "desktop/Session.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"

namespace {

namespace fsys = std::filesystem;

constexpr double kMB = 1024.0 * 1024.0;

fsys::path assets() {
    if (const char* env = std::getenv("NESTLING_ASSETS"); env && *env) return env;
    return fsys::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

fsys::path scratch() { return fsys::temp_directory_path() / ("nestling-bench-memory-" + std::to_string(::getpid())); }

double residentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / kMB;
}

double peakMB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The placeholder pack with every picture (sheets' and particles' included)
// replaced by one 4096 x 4096 PNG.
fsys::path bigPicturePack() {
    const fsys::path pack = scratch() / "big-pack";
    fsys::create_directories(scratch());
    fsys::copy(assets(), pack, fsys::copy_options::recursive);
    const int side = 4096;
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = static_cast<uint8_t>(i >> 14);
    const std::vector<uint8_t> png = engine::encodePng(side, side, rgba.data(), false);
    for (const auto& e : fsys::recursive_directory_iterator(pack)) {
        const auto ext = e.path().extension();
        if (e.is_regular_file() && (ext == ".png" || ext == ".jpg"))
            std::ofstream(e.path(), std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    return pack;
}

std::unique_ptr<desktop::Session> session(const fsys::path& pack) {
    desktop::SessionOptions o;
    o.assets = pack;
    o.data = scratch() / "data";
    o.gallery = scratch() / "gallery";
    o.screenshots = scratch() / "shots";
    o.logToStderr = false;
    return std::make_unique<desktop::Session>(o);
}

void screenChanges(benchmark::State& state, bool bigPictures) {
    const fsys::path pack = bigPictures ? bigPicturePack() : assets();
    for (auto _ : state) {
        auto s = session(pack);
        const auto game = desktop::makeGameApplication();
        s->launch(*game);
        std::string text;
        for (const auto& screen : app::registeredScreens()) text += "start " + screen.name + "\nwait 0.5\n";
        const desktop::Script round = desktop::parseScript(text, "bench");
        double after100 = 0;
        size_t changes = 0;
        while (changes < 1000) {
            for (const auto& c : round.commands) {
                s->runner().runCommand(c, round.source);
                if (std::holds_alternative<desktop::cmd::Start>(c.body) && ++changes == 100) after100 = residentMB();
            }
        }
        const double after1000 = residentMB();
        state.counters["rss_after_100"] = after100;
        state.counters["rss_after_1000"] = after1000;
        state.counters["growth"] = after1000 - after100;
        state.counters["peak"] = peakMB();
        state.counters["pictures"] = static_cast<double>(engine::TextureCache::instance().byteSize()) / kMB;
        state.counters["budget"] = static_cast<double>(engine::TextureCache::instance().budget()) / kMB;
        state.counters["changes"] = static_cast<double>(changes);
    }
    std::error_code ec;
    fsys::remove_all(scratch(), ec);
}

// Decoded pictures held once a screen has been built and run for 2.5 s, from
// an empty cache: what one screen needs of the budget.
void screenPictures(benchmark::State& state, const std::string& screen) {
    for (auto _ : state) {
        auto s = session(assets());
        const auto game = desktop::makeGameApplication();
        s->launch(*game);
        s->runner().run(desktop::parseScript("wait 3.5\nstart " + screen + "\nwait 2.5\n", "bench"));
        // Only this screen's: the splash and menu pictures no node uses go.
        engine::TextureCache::instance().removeUnusedTextures();
        state.counters["pictures_mb"] = static_cast<double>(engine::TextureCache::instance().byteSize()) / kMB;
    }
    std::error_code ec;
    fsys::remove_all(scratch(), ec);
}

}  // namespace

int main(int argc, char** argv) {
    registerAllScreens();
    benchmark::RegisterBenchmark("BM_ScreenChanges/placeholder", [](benchmark::State& st) { screenChanges(st, false); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_ScreenChanges/big_pictures", [](benchmark::State& st) { screenChanges(st, true); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    for (const auto& s : app::registeredScreens()) {
        const std::string name = s.name;
        benchmark::RegisterBenchmark(("BM_ScreenPictures/" + name).c_str(),
                                     [name](benchmark::State& st) { screenPictures(st, name); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
