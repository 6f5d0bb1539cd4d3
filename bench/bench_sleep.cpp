// Cost of the Sleep-time screen: one tick at its busiest (the milk being
// shaken with the progress bar and its looping sound, the baby crying with
// both tears running, the dirty diaper's smell, the pop burst and the diaper
// sparkle going off, the hint hands and the blink running) and building the
// screen with its pictures already cached.
//
// Run from the build folder (the placeholder pack is read from ./assets, or
// from $NESTLING_BUILD_DIR/assets).
#include "MilkPlay.h"
#include "engine/media/ParticleSystem.h"
#include "screens/selection/SelectionScene.h"
#include "screens/sleep/CareScene.h"

namespace {

using bench::at;
using bench::drag;
using bench::ScreenWorld;
using engine::TouchPhase;
using engine::Vec2;

// The milk game played up to the shaking, the bottle in the hand.
void shakeReady(CareScene* care) {
    const CareNodes& n = care->nodes();
    drag(at(n.feederPanel), n.bottleInMouth->position() + Vec2{50, -50});
    bench::playMilkToShaking(care->milk());
}

void BM_SleepBusiestTick(benchmark::State& state) {
    ScreenWorld world;
    if (!world.ready(state, "CareScene/bg.jpg")) return;
    SelectionScene::characterseleted = 2;
    CareScene* care = world.start<CareScene>(CareScene::scene(), 240);  // the opening sequence is over
    const CareNodes& n = care->nodes();
    // A diaper left dirty at the eighth wish smells on while the baby cries for milk again.
    n.diaperSmell->start();
    shakeReady(care);
    const kit::MilkPanelNodes& m = care->milk().nodes();
    world.ticks(60);
    world.audio().clearEvents();

    // The finger flicks the bottle up every other frame; the milk never quite gets made.
    const Vec2 from = at(m.emptyBottle);
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        if (m.milk->opacity() >= 250) m.milk->setOpacity(0);
        if (tick % 60 == 0) {
            n.popBurst->resetSystem();
            n.diaperSparkle->resetSystem();
        }
        ScreenWorld::touch(TouchPhase::Moved, tick % 2 ? from : from - Vec2{0, 40});
        engine::Director::instance().tick();
        if (tick % 600 == 0) world.audio().clearEvents();
    }
    state.counters["smell"] = n.diaperSmell->particleCount();
    state.counters["tears"] = n.tears.left->particleCount() + n.tears.right->particleCount();
    state.counters["pop"] = n.popBurst->particleCount();
    state.counters["sparkle"] = n.diaperSparkle->particleCount();
    state.counters["actions"] = static_cast<double>(engine::Director::instance().actionManager().size());
    state.counters["shaking"] = care->milk().steps().shakeStep && m.emptyBottle->tag() == 1 ? 1 : 0;
}
BENCHMARK(BM_SleepBusiestTick)->Unit(benchmark::kMicrosecond);

void BM_SleepBuildWarm(benchmark::State& state) {
    ScreenWorld world;
    if (!world.ready(state, "CareScene/bg.jpg")) return;
    SelectionScene::characterseleted = 3;
    world.start<CareScene>(CareScene::scene(), 240);  // every picture loaded once
    bench::buildWarm(state, world, [] { return CareScene::scene(); });
}
BENCHMARK(BM_SleepBuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
