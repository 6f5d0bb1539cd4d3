// Cost of the first-birthday screen: one tick at its busiest (a cake carrying
// every candle it keeps, each flame flickering, a candle carried over it by
// the finger, a dozen balloons bobbing behind and the party particles
// running), drawing that frame, and building the screen with its pictures
// already cached.
//
// Run from the build folder (the placeholder pack is read from ./assets, or
// from $NESTLING_BUILD_DIR/assets).
#include <benchmark/benchmark.h>

#include "ScreenWorld.h"
#include "engine/core/Director.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RenderTexture.h"
#include "engine/ui/ScrollView.h"
#include "kit/HighChairSeating.h"
#include "screens/birthday/BirthdayLayout.h"
#include "screens/birthday/BirthdayScene.h"
#include "screens/selection/SelectionScene.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using kit::HighChairSeating;

void touch(TouchPhase phase, Vec2 p) { bench::ScreenWorld::touch(phase, p); }
void ticks(int n) { bench::ScreenWorld::ticks(n); }
void tap(Vec2 p) {
    touch(TouchPhase::Began, p);
    touch(TouchPhase::Ended, p);
}
void drag(Vec2 from, Vec2 to) {
    touch(TouchPhase::Began, from);
    touch(TouchPhase::Moved, to);
    touch(TouchPhase::Ended, to);
}
Vec2 centreOf(const engine::Node* n) { return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2}); }

FirstBirthDayScene* start(bench::ScreenWorld& world, int baby) {
    SelectionScene::characterseleted = baby;
    return world.start<FirstBirthDayScene>(FirstBirthDayScene::scene(), 1);
}

// Seated, belted, the tray on, the table and its tools up.
FirstBirthDayScene* startParty(bench::ScreenWorld& world, int baby) {
    FirstBirthDayScene* b = start(world, baby);
    if (!b) return nullptr;
    drag(HighChairSeating::kBabyHome, HighChairSeating::kSeatPoint);
    ticks(40);
    for (const engine::Sprite* clip : b->seating().nodes().clips) {
        const Vec2 p = centreOf(clip);
        touch(TouchPhase::Began, p);
        ticks(125);
        touch(TouchPhase::Ended, p);
    }
    ticks(140);
    drag(b->seating().trayHome(), HighChairSeating::kTrayOnChair);
    ticks(240);
    return b;
}

// The party at its fullest: balloons floating, then the cake game with every candle planted.
FirstBirthDayScene* busiestParty(bench::ScreenWorld& world, benchmark::State& state) {
    if (!world.ready(state, "FirstBirthday/bg.jpg")) return nullptr;
    FirstBirthDayScene* b = startParty(world, 3);
    if (!b || b->seating().state().trayOff) {
        state.SkipWithError("the party did not start");
        return nullptr;
    }
    const BirthdayNodes& n = b->nodes();
    tap(centreOf(n.tools[birthday::kBalloonsPanel]));
    ticks(20);
    const BirthdayChooser& balloons = n.choosers[birthday::kBalloonChooser];
    const engine::Sprite* icon = balloons.icons.back();
    balloons.strip->setContentOffset({0, birthday::kChooserStripView.height / 2 - icon->position().y});
    const Vec2 blow = icon->convertToWorldSpace({icon->contentSize().width * 0.75f, icon->contentSize().height / 2});
    for (int i = 0; i < 12; ++i) {
        drag(blow, {60.f + static_cast<float>(i % 6) * 70, 560.f + static_cast<float>(i / 6) * 120});
        ticks(2);
    }
    tap(centreOf(balloons.ok));
    ticks(40);

    tap(centreOf(n.tools[birthday::kCakePanel]));
    tap(centreOf(n.cakeButtons[birthday::kCandles - 1]));
    const Vec2 middle = centreOf(n.dropArea);
    for (size_t i = 0; i < birthday::kMaxCandles; ++i) {
        const Vec2 at{middle.x - 150 + static_cast<float>(i % 10) * 33, middle.y - 40 + static_cast<float>(i / 10) * 40};
        drag(centreOf(n.candleIcons[i % 4]), at);
    }
    ticks(30);
    // A candle under the finger, carried to and fro above the cake.
    touch(TouchPhase::Began, centreOf(n.candleIcons[0]));
    world.audio().clearEvents();
    return b;
}

void BM_BirthdayBusiestTick(benchmark::State& state) {
    bench::ScreenWorld world;
    FirstBirthDayScene* b = busiestParty(world, state);
    if (!b) return;
    const Vec2 ends[] = {{250, 430}, {330, 450}};
    int tick = 0;
    for (auto _ : state) {
        // The party particles go off again every second.
        if (++tick % 60 == 0) b->nodes().partyParticles->resetSystem();
        touch(TouchPhase::Moved, ends[tick % 2]);
        engine::Director::instance().tick();
    }
    state.counters["candles"] = b->plantedCandles();
    state.counters["balloons"] = static_cast<double>(b->placedBalloons().size());
    state.counters["particles"] = b->nodes().partyParticles->particleCount();
    state.counters["actions"] = static_cast<double>(engine::Director::instance().actionManager().size());
}
BENCHMARK(BM_BirthdayBusiestTick)->Unit(benchmark::kMicrosecond);

// Drawing that moment into a full 640 x 960 frame.
void BM_BirthdayBusiestFrameDraw(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!busiestParty(world, state)) return;
    engine::RefPtr<engine::RenderTexture> frame = engine::RenderTexture::create(640, 960, engine::PixelFormat::RGB888);
    for (auto _ : state) {
        engine::Director::instance().drawScene(frame->beginWithClear({0, 0, 0, 1}));
        frame->end();
        benchmark::DoNotOptimize(frame->pixelAt(320, 480));
    }
}
BENCHMARK(BM_BirthdayBusiestFrameDraw)->Unit(benchmark::kMillisecond);

void BM_BirthdayBuildWarm(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!world.ready(state, "FirstBirthday/bg.jpg")) return;
    start(world, 4);  // loads every picture the screen builds
    bench::buildWarm(state, world, [] { return FirstBirthDayScene::scene(); });
}
BENCHMARK(BM_BirthdayBuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
