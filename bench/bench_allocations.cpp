// Allocations in steady-state frames: every `operator new` is counted, and each
// benchmark reports allocations per frame (allocs_per_tick), which should be 0.
//  - the engine alone: 1,000 looping sprites and a touch-enabled layer, a
//    touch event queued every tick as the window's input does, taps (a finger
//    down and up) or a finger moving;
//  - ticks in which actions end (each of 1,000 sprites runs a move that ends
//    on a tick of its own, beside a forever loop);
//  - the player: the bath screen with a finger moving over it and taps, sent
//    through the script runner as scripts and the monkey send them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/GameBinding.h"
#include "desktop/Session.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include "bench/CountedAllocations.h"

using namespace engine;

namespace {

// Counts the allocations of the timed part of each iteration.
class AllocationCounter {
public:
    void start() { before_ = bench::allocations.load(); }
    void stop() { total_ += bench::allocations.load() - before_; }
    // `ticks` timed per iteration.
    void report(benchmark::State& state, int ticks = 1) const {
        state.counters["allocs_per_tick"] =
            static_cast<double>(total_) / (static_cast<double>(state.iterations()) * ticks);
    }

private:
    long before_ = 0;
    long total_ = 0;
};

class TouchLayer : public Layer {
public:
    static TouchLayer* create() { return createWithInit<TouchLayer>(); }
    void onTouchesBegan(const TouchSet& t) override { seen += static_cast<int>(t.size()); }
    void onTouchesMoved(const TouchSet& t) override { seen += static_cast<int>(t.size()); }
    void onTouchesEnded(const TouchSet& t) override { seen += static_cast<int>(t.size()); }
    int seen = 0;
};

Scene* loopingScene(TouchLayer*& layer) {
    Scene* scene = Scene::create();
    layer = TouchLayer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::createBlank({48, 48});
        s->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 960));
        layer->addChild(s);
        s->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.7, {0, 15}), ScaleTo::create(0.5, 1.2f), RotateBy::create(0.4, 30)})));
    }
    return scene;
}

// Argument: 0 a finger moving, 1 taps (down on one tick, up on the next).
void BM_EngineTouchTick(benchmark::State& state) {
    Director& d = Director::instance();
    d.reset();
    TouchLayer* layer = nullptr;
    d.runWithScene(loopingScene(layer));
    const bool taps = state.range(0) == 1;
    std::vector<TouchInput> touch{{0, {100, 100}}};
    if (!taps) d.queueTouches(TouchPhase::Began, touch);
    for (int i = 0; i < 120; ++i) d.tick();
    AllocationCounter count;
    int tick = 0;
    for (auto _ : state) {
        count.start();
        touch[0].locationInView = {100.f + static_cast<float>(tick % 7), 100.f};
        const TouchPhase phase = taps ? (tick % 2 ? TouchPhase::Ended : TouchPhase::Began) : TouchPhase::Moved;
        d.queueTouches(phase, touch);
        d.tick();
        ++tick;
        count.stop();
    }
    count.report(state);
    d.reset();
}
BENCHMARK(BM_EngineTouchTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Each sprite's move ends on a tick of its own within the timed span; the
// actions are made before it, so what is counted is only the ends.
void BM_ActionEndTicks(benchmark::State& state) {
    Director& d = Director::instance();
    AllocationCounter count;
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        TouchLayer* layer = nullptr;
        Scene* scene = loopingScene(layer);
        d.runWithScene(scene);
        int i = 0;
        for (Node* s : layer->children()) s->runAction(MoveBy::create(1.0 / 60.0 * (1 + i++ % 60), {3, 0}));
        d.tick();
        state.ResumeTiming();
        count.start();
        for (int t = 0; t < 60; ++t) d.tick();
        count.stop();
    }
    count.report(state, 60);
    d.reset();
}
BENCHMARK(BM_ActionEndTicks)->Unit(benchmark::kMillisecond);

std::filesystem::path assets() {
    if (const char* env = std::getenv("NESTLING_ASSETS"); env && *env) return env;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

// Argument: 0 a finger moving over the bath, 1 taps on the wall.
void BM_PlayerBathTouchTick(benchmark::State& state) {
    const auto scratch = std::filesystem::temp_directory_path() / ("nestling-bench-allocs-" + std::to_string(::getpid()));
    desktop::SessionOptions o;
    o.assets = assets();
    o.data = scratch / "data";
    o.gallery = scratch / "gallery";
    o.screenshots = scratch / "shots";
    o.logToStderr = false;
    {
        desktop::Session session(o);
        const auto game = desktop::makeGameApplication();
        session.launch(*game);
        session.runner().run(desktop::parseScript("start BathScene 2\nwait 4\n", "bench"));
        desktop::ScriptRunner& runner = session.runner();
        const bool taps = state.range(0) == 1;
        desktop::FingerAt finger{0, {320, 900}};
        if (!taps) runner.touch(TouchPhase::Began, {&finger, 1});
        for (int i = 0; i < 60; ++i) runner.touch(taps ? (i % 2 ? TouchPhase::Ended : TouchPhase::Began) : TouchPhase::Moved, {&finger, 1});
        AllocationCounter count;
        int tick = 0;
        for (auto _ : state) {
            count.start();
            finger.at = {320.f + static_cast<float>(tick % 5), 900.f};
            runner.touch(taps ? (tick % 2 ? TouchPhase::Ended : TouchPhase::Began) : TouchPhase::Moved, {&finger, 1});
            ++tick;
            count.stop();
        }
        if (!runner.fingersDown().empty()) runner.touch(TouchPhase::Ended, {&finger, 1});
        count.report(state);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}
BENCHMARK(BM_PlayerBathTouchTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
