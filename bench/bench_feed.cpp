// Cost of the Feed-time screen: one tick at its busiest (the baby crying for
// milk again with both tears running while the milk is shaken with the
// progress bar and its looping sound, the sparkle going off, the cookie tray
// sliding, the hint hands bobbing) and building the screen with its pictures
// already cached.
//
// Run from the build folder (the placeholder pack is read from ./assets, or
// from $NESTLING_BUILD_DIR/assets).
#include "MilkPlay.h"
#include "engine/core/IntervalActions.h"
#include "engine/media/ParticleSystem.h"
#include "screens/feed/FeedLayout.h"
#include "screens/feed/FeedingScene.h"
#include "screens/selection/SelectionScene.h"

namespace {

using bench::at;
using bench::drag;
using bench::ScreenWorld;
using engine::TouchPhase;
using engine::Vec2;

// The baby carried into the chair, the belts held in their order, the tray
// put on: the tools come onto the table.
void seat(FeedingScene* feed) {
    const kit::HighChairNodes& chair = feed->seating().nodes();
    drag(at(feed->rig().body), kit::HighChairSeating::kSeatPoint);
    ScreenWorld::ticks(90);
    for (const engine::Sprite* clip : chair.clips) {
        const Vec2 p = at(clip);
        ScreenWorld::touch(TouchPhase::Began, p);
        ScreenWorld::ticks(126);
        ScreenWorld::touch(TouchPhase::Ended, p);
    }
    ScreenWorld::ticks(150);
    drag(at(chair.tray), kit::HighChairSeating::kTrayOnChair);
    ScreenWorld::ticks(260);
}

// The milk game played up to the shaking, the bottle in the hand.
void shakeReady(FeedingScene* feed) {
    const FeedNodes& n = feed->nodes();
    drag(at(n.feederPanel), at(n.bottleInMouth) - feed::kFeederCarry);
    bench::playMilkToShaking(feed->milk());
}

void BM_FeedBusiestTick(benchmark::State& state) {
    ScreenWorld world;
    if (!world.ready(state, "FeedingTime/feeding-time_bg.jpg")) return;
    SelectionScene::characterseleted = 4;
    FeedingScene* feed = world.start<FeedingScene>(FeedingScene::scene(), 10);
    seat(feed);
    const FeedNodes& n = feed->nodes();
    drag(at(n.bibIcon), at(n.bibOnBaby) - feed::kBibCarry);
    shakeReady(feed);  // the first bottle: the baby cries from the start
    const kit::MilkPanelNodes& m = feed->milk().nodes();
    world.ticks(60);
    world.audio().clearEvents();

    // The finger flicks the bottle up every other frame; the milk never quite
    // gets made; the cookie tray slides down and up again, the sparkle bursts.
    const Vec2 from = at(m.emptyBottle);
    const engine::Size tray = n.cookieTray->contentSize();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        if (m.milk->opacity() >= 250) m.milk->setOpacity(0);
        if (tick % 60 == 0) {
            n.sparkle->resetSystem();
            n.cookieTray->runAction(engine::MoveTo::create(0.5, {tray.width / 2 - 5, tick % 120 ? 460.f : 960 + tray.height}));
        }
        ScreenWorld::touch(TouchPhase::Moved, tick % 2 ? from : from - Vec2{0, 40});
        engine::Director::instance().tick();
        if (tick % 600 == 0) world.audio().clearEvents();
    }
    state.counters["tears"] = n.tears.left->particleCount() + n.tears.right->particleCount();
    state.counters["sparkle"] = n.sparkle->particleCount();
    state.counters["actions"] = static_cast<double>(engine::Director::instance().actionManager().size());
    state.counters["shaking"] = feed->milk().steps().shakeStep && m.emptyBottle->tag() == 1 ? 1 : 0;
    state.counters["seated"] = feed->seating().state().trayOff ? 0 : 1;
}
BENCHMARK(BM_FeedBusiestTick)->Unit(benchmark::kMicrosecond);

void BM_FeedBuildWarm(benchmark::State& state) {
    ScreenWorld world;
    if (!world.ready(state, "FeedingTime/feeding-time_bg.jpg")) return;
    SelectionScene::characterseleted = 3;
    world.start<FeedingScene>(FeedingScene::scene(), 60);  // every picture loaded once
    bench::buildWarm(state, world, [] { return FeedingScene::scene(); });
}
BENCHMARK(BM_FeedBuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
