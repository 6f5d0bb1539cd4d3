// Drawing each screen of the game at its busiest: one 640 x 960 frame drawn
// by the engine's software renderer, as a screenshot or a software-rendered
// window frame draws it.
//
// Set-up: the game over the placeholder pack (NESTLING_ASSETS, else the pack
// beside the build's bench folder). Each screen plays 30 s of seeded random
// touches; the tick whose frame covers the most area (the sum of every quad
// drawn) while the screen is still running is its busiest. Runs repeat
// exactly, so a second run stops at that tick. Update: drawing that frame.
// Tear-down: the session puts the engine back.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ScreenRegistry.h"
#include "desktop/GameBinding.h"
#include "desktop/Session.h"
#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

std::filesystem::path assets() {
    if (const char* env = std::getenv("NESTLING_ASSETS"); env && *env) return env;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

std::filesystem::path scratch() {
    return std::filesystem::temp_directory_path() / ("nestling-bench-frames-" + std::to_string(::getpid()));
}

// Adds up the area of every quad drawn (design points squared).
class AreaRenderer final : public engine::Renderer {
public:
    void drawTexture(const engine::Texture&, const engine::Rect&, bool, const engine::Quad& q, engine::Color4B,
                     engine::BlendFunc) override {
        add(q);
    }
    void drawSolid(const engine::Quad& q, engine::Color4B, engine::BlendFunc) override { add(q); }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    double area = 0;
    int quads = 0;

private:
    void add(const engine::Quad& q) {
        const engine::Vec2 a = q.br - q.bl, b = q.tl - q.bl;
        area += std::fabs(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x);
        ++quads;
    }
};

constexpr const char* kPlay = "monkey 30 7";

// Plays the screen's seeded minute, calling `onTick(tick)` after each tick
// while the screen is still the running one; `onTick` returns false to stop.
void play(const std::string& screen, const std::function<bool(int64_t)>& onTick,
          const std::function<void()>& atStop) {
    desktop::SessionOptions o;
    o.assets = assets();
    o.data = scratch() / "data";
    o.gallery = scratch() / "gallery";
    o.screenshots = scratch() / "shots";
    o.logToStderr = false;
    desktop::Session session(o);
    const auto game = desktop::makeGameApplication();
    session.launch(*game);
    session.runner().run(desktop::parseScript("start " + screen + "\nwait 2.5\n", "bench"));
    const engine::RefPtr<engine::Scene> scene = engine::Director::instance().runningScene();
    int64_t tick = 0;
    session.runner().setAfterTick([&] {
        if (engine::Director::instance().runningScene() != scene.get()) return false;
        return onTick(++tick);
    });
    try {
        session.runner().run(desktop::parseScript(kPlay, "bench"));
    } catch (const desktop::RunStopped&) {
    }
    atStop();
}

void busiestFrame(benchmark::State& state, const std::string& screen) {
    // Pass 1: which tick draws the most.
    int64_t busiest = 0;
    double most = -1;
    int quads = 0;
    play(
        screen,
        [&](int64_t tick) {
            AreaRenderer counter;
            engine::Director::instance().drawScene(counter);
            if (counter.area > most) most = counter.area, busiest = tick, quads = counter.quads;
            return true;
        },
        [] {});
    // Pass 2: the same run up to that tick, then draw it.
    const int w = 640, h = 960;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    engine::SoftwareRenderer renderer;
    play(
        screen, [&](int64_t tick) { return tick < busiest; },
        [&] {
            engine::Director& director = engine::Director::instance();
            for (auto _ : state) {
                renderer.setTarget(rgba.data(), w, h, director.winSize(), true);
                renderer.clear({0, 0, 0, 255});
                director.drawScene(renderer);
                benchmark::DoNotOptimize(rgba.data());
                benchmark::ClobberMemory();
            }
        });
    state.counters["tick"] = static_cast<double>(busiest);
    state.counters["quads"] = quads;
    state.counters["screens_of_area"] = most / (640.0 * 960.0);
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
}

}  // namespace

int main(int argc, char** argv) {
    registerAllScreens();
    for (const auto& s : app::registeredScreens()) {
        const std::string name = s.name;
        benchmark::RegisterBenchmark(("BM_BusiestFrame/" + name).c_str(),
                                     [name](benchmark::State& st) { busiestFrame(st, name); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
