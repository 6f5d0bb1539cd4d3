// Cost of the bath screen: one tick at its busiest (301 lather bubbles, the
// floating bubbles, the explosion and the shower's water all running, the
// shower moving under the finger), the frame of that moment drawn, and
// building the screen with its pictures already cached.
//
// Run from the build folder (the placeholder pack is read from ./assets, or
// from $NESTLING_BUILD_DIR/assets).
#include <benchmark/benchmark.h>

#include <vector>

#include "ScreenWorld.h"
#include "engine/core/Director.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "screens/bath/BathLayout.h"
#include "screens/bath/BathScene.h"
#include "screens/selection/SelectionScene.h"

namespace {

using engine::Vec2;

BathScene* startBath(bench::ScreenWorld& world, int baby) {
    SelectionScene::characterseleted = baby;
    return world.start<BathScene>(BathScene::scene(), 210);  // every tool popped in
}

// Lather all over (up to the cap), then the shower in hand with its water
// running, the spray kept off the lather.
BathScene* startBusiest(bench::ScreenWorld& world) {
    BathScene* bath = startBath(world, 2);
    const Vec2 belly = bath->rig().body->convertToWorldSpace(bath::kSoapZone4.centre);
    const Vec2 hand = bath->rig().body->convertToWorldSpace(bath::kSoapZone1.centre);
    using engine::TouchPhase;
    bench::ScreenWorld::touch(TouchPhase::Began, bath::kSoap);
    for (int i = 0; i < 400; ++i)
        bench::ScreenWorld::touch(TouchPhase::Moved, i % 2 ? Vec2{belly.x + 75, belly.y - 75} : Vec2{hand.x + 75, hand.y - 75});
    bench::ScreenWorld::touch(TouchPhase::Ended, belly);
    bench::ScreenWorld::touch(TouchPhase::Began, bath::kShower);
    bench::ScreenWorld::ticks(60);
    world.audio().clearEvents();
    return bath;
}

void BM_BathBusiestTick(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!world.ready(state, "BathScene/bg.jpg")) return;
    BathScene* bath = startBusiest(world);
    const BathNodes& n = bath->nodes();
    using engine::TouchPhase;

    // The finger moves the shower every frame (each move tests all the lather
    // against the spray and moves the pupils), away from the lather so it stays.
    const Vec2 away[] = {{560, 300}, {566, 306}};
    int tick = 0;
    for (auto _ : state) {
        // A bubble popped every third of a second keeps the explosion going.
        if (++tick % 20 == 0) n.explosion->resetSystem();
        bench::ScreenWorld::touch(TouchPhase::Moved, away[tick % 2]);
        engine::Director::instance().tick();
    }
    state.counters["lather"] = static_cast<double>(bath->soapBubbles().size());
    state.counters["floating"] = static_cast<double>(bath->floatingBubbles().size());
    state.counters["water"] = n.water->particleCount();
    state.counters["explosion"] = n.explosion->particleCount();
    state.counters["actions"] = static_cast<double>(engine::Director::instance().actionManager().size());
}
BENCHMARK(BM_BathBusiestTick)->Unit(benchmark::kMicrosecond);

// The same moment drawn: one 640 x 960 frame by the engine's software renderer.
void BM_BathBusiestFrame(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!world.ready(state, "BathScene/bg.jpg")) return;
    BathScene* bath = startBusiest(world);
    for (int i = 0; i < 20; ++i) {
        bench::ScreenWorld::touch(engine::TouchPhase::Moved, i % 2 ? Vec2{566, 306} : Vec2{560, 300});
        bench::ScreenWorld::ticks(1);
    }
    std::vector<uint8_t> rgba(640 * 960 * 4);
    engine::SoftwareRenderer renderer;
    engine::Director& director = engine::Director::instance();
    for (auto _ : state) {
        renderer.setTarget(rgba.data(), 640, 960, director.winSize(), true);
        renderer.clear({0, 0, 0, 255});
        director.drawScene(renderer);
        benchmark::DoNotOptimize(rgba.data());
        benchmark::ClobberMemory();
    }
    state.counters["lather"] = static_cast<double>(bath->soapBubbles().size());
    state.counters["water"] = bath->nodes().water->particleCount();
}
BENCHMARK(BM_BathBusiestFrame)->Unit(benchmark::kMillisecond);

void BM_BathBuildWarm(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!world.ready(state, "BathScene/bg.jpg")) return;
    startBath(world, 3);  // loads every picture the screen shows
    bench::buildWarm(state, world, [] { return BathScene::scene(); });
}
BENCHMARK(BM_BathBuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
