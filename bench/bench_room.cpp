// Cost of the room-decoration screen: a tick while a piece of every category
// (and the cradle's front) is in the air, the finger moving the pupils and
// the baby reacting; the tick in which all five land at once (five pieces
// replaced, the lamp's hit box and the cradle's front made anew, the baby's
// reaction); and building the screen with its pictures already cached.
//
// Run from the build folder (the placeholder pack is read from ./assets, or
// from $NESTLING_BUILD_DIR/assets).
#include <benchmark/benchmark.h>

#include "ScreenWorld.h"
#include "engine/core/Director.h"
#include "screens/room/RoomDecorationScene.h"
#include "screens/selection/SelectionScene.h"

namespace {

using engine::Vec2;

constexpr const char* kProbe = "roomdecoration/walls/1.jpg";
constexpr int kFlightTicks = 42;  // 0.7 s

RoomDecorationScene* startRoom(bench::ScreenWorld& world, int baby) {
    SelectionScene::characterseleted = baby;
    return world.start<RoomDecorationScene>(RoomDecorationScene::scene(), 120);  // buttons and bar in
}

// A new piece of every category taken from the bar, each from its own point.
void chooseEverything(RoomDecorationScene* room, int round) {
    const int choice = round % room::kChoices + 1;
    room->ShowLampSelected(choice, {113, 92});
    room->ShowFloorSelected(choice, {210, 90});
    room->ShowCradleSelected(choice, {320, 90});
    room->ShowCurtainsSelected(choice, {430, 90});
    room->ShowWallsSelected(choice, {540, 90});
}

void BM_RoomBusiestTick(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!world.ready(state, kProbe)) return;
    RoomDecorationScene* room = startRoom(world, 4);
    using engine::TouchPhase;
    bench::ScreenWorld::touch(TouchPhase::Began, {320, 300});

    // Every flight is restarted before it lands, so all six pieces stay in
    // the air, and the baby keeps tilting, nodding or hopping.
    const Vec2 finger[] = {{300, 300}, {306, 294}};
    int tick = 0;
    int round = 0;
    for (auto _ : state) {
        if (tick++ % (kFlightTicks - 2) == 0) {
            chooseEverything(room, round++);
            room->rotatehead();
        }
        bench::ScreenWorld::touch(TouchPhase::Moved, finger[tick % 2]);
        engine::Director::instance().tick();
        if (tick % 600 == 0) world.audio().clearEvents();
    }
    state.counters["actions"] = static_cast<double>(engine::Director::instance().actionManager().size());
}
BENCHMARK(BM_RoomBusiestTick)->Unit(benchmark::kMicrosecond);

void BM_RoomLandingTick(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!world.ready(state, kProbe)) return;
    RoomDecorationScene* room = startRoom(world, 4);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chooseEverything(room, round++);
        bench::ScreenWorld::ticks(kFlightTicks - 1);
        world.audio().clearEvents();
        state.ResumeTiming();
        engine::Director::instance().tick();  // all five land
    }
    state.counters["nodes"] = static_cast<double>(room->children().size());
}
BENCHMARK(BM_RoomLandingTick)->Unit(benchmark::kMicrosecond);

void BM_RoomBuildWarm(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!world.ready(state, kProbe)) return;
    RoomDecorationScene* room = startRoom(world, 3);
    // Every piece the screen can show, so the cache is warm for any later build.
    for (int round = 0; round < room::kChoices; ++round) {
        chooseEverything(room, round);
        bench::ScreenWorld::ticks(kFlightTicks + 1);
    }
    bench::buildWarm(state, world, [] { return RoomDecorationScene::scene(); });
}
BENCHMARK(BM_RoomBuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
