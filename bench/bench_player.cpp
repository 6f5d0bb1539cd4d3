// The headless player's speed: one simulated minute of a screen without
// drawing, as a test or the tour runs it, timed by the wall clock. The
// counter game_s_per_wall_s is how many seconds of game time pass per second
// of wall time.
//
// Set-up: the game over the placeholder pack (NESTLING_ASSETS, else the pack
// beside the build's bench folder). Update: start the screen, then a minute of
// waiting or of seeded random touches. Whenever the screen is left (the
// monkey taps the home button, or an activity), it is started again as soon
// as no finger is down, so the minute is spent on the screen the label names;
// on_screen_s says how much of it was (the rest is transitions and the
// moments before a restart), restarts how often it was left. Tear-down: the
// session puts the engine back.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "app/ScreenRegistry.h"
#include "desktop/GameBinding.h"
#include "desktop/Monkey.h"
#include "desktop/Session.h"
#include "engine/core/Director.h"

namespace {

std::filesystem::path assets() {
    if (const char* env = std::getenv("NESTLING_ASSETS"); env && *env) return env;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

std::filesystem::path scratch() {
    return std::filesystem::temp_directory_path() / ("nestling-bench-" + std::to_string(::getpid()));
}

constexpr int64_t kMinute = 3600;  // ticks

// Forwards to the runner and keeps the named screen running.
class StayOnScreen final : public desktop::TouchSink {
public:
    StayOnScreen(desktop::ScriptRunner& runner, const std::string& screen)
        : runner_(runner), screen_(screen), start_(desktop::parseScript("start " + screen + "\n", "bench")) {}

    void touch(engine::TouchPhase phase, std::span<const desktop::FingerAt> fingers) override {
        runner_.touch(phase, fingers);
        afterTick();
    }
    void advance(int64_t ticks) override {
        for (int64_t i = 0; i < ticks; ++i) {
            runner_.advance(1);
            afterTick();
        }
    }
    void begin() { runner_.run(start_); }
    int64_t ticksOnScreen() const { return onScreen_; }
    int restarts() const { return restarts_; }

private:
    bool onScreen() const {
        const engine::Scene* running = engine::Director::instance().runningScene();
        return running && !running->children().empty() && running->children().front()->name() == screen_;
    }
    void afterTick() {
        if (onScreen() && !engine::Director::instance().isInTransition()) {
            ++onScreen_;
        } else if (runner_.fingersDown().empty()) {
            runner_.run(start_);
            ++restarts_;
        }
    }

    desktop::ScriptRunner& runner_;
    std::string screen_;
    desktop::Script start_;
    int64_t onScreen_ = 0;
    int restarts_ = 0;
};

void screenMinute(benchmark::State& state, const std::string& screen, bool monkey) {
    desktop::SessionOptions o;
    o.assets = assets();
    o.data = scratch() / "data";
    o.gallery = scratch() / "gallery";
    o.screenshots = scratch() / "shots";
    o.logToStderr = false;
    desktop::Session session(o);
    const auto game = desktop::makeGameApplication();
    session.launch(*game);
    int64_t onScreen = 0;
    int restarts = 0;
    for (auto _ : state) {
        StayOnScreen sink(session.runner(), screen);
        sink.begin();
        if (monkey) {
            desktop::Monkey(1).play(sink, kMinute);
        } else {
            sink.advance(kMinute);
        }
        onScreen += sink.ticksOnScreen();
        restarts += sink.restarts();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = benchmark::Counter(60.0 * runs, benchmark::Counter::kIsRate);
    state.counters["on_screen_s"] = static_cast<double>(onScreen) / 60.0 / runs;
    state.counters["restarts"] = restarts / runs;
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
                                     [name](benchmark::State& st) { screenMinute(st, name, false); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_ScreenMinute/" + name + "/monkey").c_str(),
                                     [name](benchmark::State& st) { screenMinute(st, name, true); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
