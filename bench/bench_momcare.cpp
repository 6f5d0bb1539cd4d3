// Cost of the mom-care screen at its busiest: the x-ray window in the hand,
// moved every frame over the clipped skeleton (each move also tests the
// window against the target), with the treatment sparkle running, the cat
// breathing and blinking and the circle pulsing. Measured: one tick, one
// frame drawn by the engine's software renderer at 640 x 960, and building
// the screen with its pictures already cached.
//
// Run from the build folder (the placeholder pack is read from ./assets, or
// from $NESTLING_BUILD_DIR/assets).
#include <vector>

#include "ScreenWorld.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "screens/momcare/MomCareLayout.h"
#include "screens/momcare/MotherCareScene.h"
#include "screens/momcare/XraySkeleton.h"

namespace {

using engine::TouchPhase;
using bench::ScreenWorld;
using engine::Vec2;

constexpr const char* kPackProbe = "momycare/bg.jpg";

constexpr int kPoppedIn = 150;  // ticks until every tool has popped in

Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }

// The cream put on and rubbed in, then the x-ray window taken up and held
// over the cat's belly, clear of the target.
void windowInHand(MotherCareScene* mom) {
    const MomCareNodes& n = mom->nodes();
    ScreenWorld::touch(TouchPhase::Began, at(n.creamClosed));
    ScreenWorld::touch(TouchPhase::Moved, at(n.creamBlob) - momcare::kCreamDropFromFinger);
    ScreenWorld::ticks(20);
    for (int i = 0; i < 120 && mom->state().creamApplied; ++i) ScreenWorld::touch(TouchPhase::Moved, at(n.creamBlob));
    ScreenWorld::touch(TouchPhase::Ended, at(n.creamBlob));
    ScreenWorld::touch(TouchPhase::Began, at(n.xrayTool));
}

// Window corners over the belly that never reach the target, and the fingers that hold them.
const Vec2 kFingers[] = {Vec2{230, 330} - momcare::kXrayFromFinger, Vec2{236, 336} - momcare::kXrayFromFinger};

void BM_MomCareBusiestTick(benchmark::State& state) {
    ScreenWorld world;
    if (!world.ready(state, kPackProbe)) return;
    MotherCareScene* mom = world.start<MotherCareScene>(MotherCareScene::scene(), kPoppedIn);
    windowInHand(mom);
    world.audio().clearEvents();
    int tick = 0;
    for (auto _ : state) {
        // The sparkle of a finished treatment kept going.
        if (++tick % 60 == 0) mom->nodes().sparkle->resetSystem();
        ScreenWorld::touch(TouchPhase::Moved, kFingers[tick % 2]);
        engine::Director::instance().tick();
    }
    state.counters["sparkle"] = mom->nodes().sparkle->particleCount();
    state.counters["actions"] = static_cast<double>(engine::Director::instance().actionManager().size());
    if (!mom->state().xrayEnabled || mom->nodes().xrayTool->tag() != 1) state.SkipWithError("the window left the hand");
}
BENCHMARK(BM_MomCareBusiestTick)->Unit(benchmark::kMicrosecond);

void BM_MomCareBusiestFrameDrawn(benchmark::State& state) {
    ScreenWorld world;
    if (!world.ready(state, kPackProbe)) return;
    MotherCareScene* mom = world.start<MotherCareScene>(MotherCareScene::scene(), kPoppedIn);
    windowInHand(mom);
    ScreenWorld::touch(TouchPhase::Moved, kFingers[0]);
    mom->nodes().sparkle->resetSystem();
    ScreenWorld::ticks(30);  // the sparkle in full flow
    std::vector<uint8_t> pixels(640 * 960 * 4);
    engine::SoftwareRenderer renderer;
    for (auto _ : state) {
        renderer.setTarget(pixels.data(), 640, 960, {640, 960}, true);
        renderer.clear({0, 0, 0, 255});
        engine::Director::instance().drawScene(renderer);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["clipW"] = mom->nodes().xray->clipRect().size.width;
    state.counters["sparkle"] = mom->nodes().sparkle->particleCount();
}
BENCHMARK(BM_MomCareBusiestFrameDrawn)->Unit(benchmark::kMicrosecond);

void BM_MomCareBuildWarm(benchmark::State& state) {
    ScreenWorld world;
    if (!world.ready(state, kPackProbe)) return;
    world.start<MotherCareScene>(MotherCareScene::scene(), kPoppedIn);  // loads every picture the screen shows
    bench::buildWarm(state, world, &MotherCareScene::scene);
}
BENCHMARK(BM_MomCareBuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
