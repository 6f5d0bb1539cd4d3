// Cost of the doctor-care screen: one tick at its two busiest moments (the
// germs board open with all nine germs moving and nine bursts fading; the sick
// baby crying with both tears running, the reading climbing and the syrup grid
// open), rebuilding the germs board as each game ends, and building the
// screen with its pictures already cached.
//
// Run from the build folder (the placeholder pack is read from ./assets, or
// from $NESTLING_BUILD_DIR/assets).
#include <benchmark/benchmark.h>

#include "ScreenWorld.h"
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "screens/doctor/CleaningLayout.h"
#include "screens/doctor/CleaningScene.h"
#include "screens/selection/SelectionScene.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr const char* kProbe = "cleaningscene/syrup/grid/syrup minigame_bg.png";
constexpr int kToolsUsable = 160;  // ticks

CleaningScene* startDoctor(bench::ScreenWorld& world, int baby, int ticks) {
    SelectionScene::characterseleted = baby;
    return world.start<CleaningScene>(CleaningScene::scene(), ticks);
}

// The wish sequence run through to the cure by its own steps, so the set-up is quick.
void cure(CleaningScene* doc) {
    doc->ThermometerSceneEnded();
    doc->ColdTowelActionCompleted();
    doc->SpoonActionCompleted();
    bench::ScreenWorld::ticks(120);
}

void BM_DoctorGermsTick(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!world.ready(state, kProbe)) return;
    CleaningScene* doc = startDoctor(world, 2, kToolsUsable);
    cure(doc);
    const CleaningNodes& n = doc->nodes();
    bench::ScreenWorld::touch(TouchPhase::Began, doctor::kMagnifier);
    bench::ScreenWorld::touch(TouchPhase::Moved, doc->state().mouthPoint - doctor::kToolGrip);
    bench::ScreenWorld::touch(TouchPhase::Ended, doc->state().mouthPoint - doctor::kToolGrip);
    bench::ScreenWorld::ticks(30);
    // As many bursts as a game leaves, beside nine germs still moving.
    for (const auto& germ : doc->germs()) doc->ShowGermBlast(germ.get());
    std::vector<engine::Sprite*> bursts;
    for (engine::Node* c : n.germsBoard->children())
        if (auto* s = dynamic_cast<engine::Sprite*>(c); s && s->pictureName().find("germsdie") != std::string::npos)
            bursts.push_back(s);
    bench::ScreenWorld::touch(TouchPhase::Began, {600, 900});
    world.audio().clearEvents();

    // The finger moves every frame (the pupils follow it, the cream rub test runs)
    // and the bursts fade again every half second.
    const Vec2 away[] = {{600, 900}, {606, 904}};
    int tick = 0;
    for (auto _ : state) {
        if (++tick % 30 == 0) {
            for (engine::Sprite* b : bursts) {
                b->setOpacity(255);
                b->runAction(kit::fadeOut(doctor::kBurstFades));
            }
        }
        bench::ScreenWorld::touch(TouchPhase::Moved, away[tick % 2]);
        engine::Director::instance().tick();
    }
    state.counters["germs"] = static_cast<double>(doc->germs().size());
    state.counters["bursts"] = static_cast<double>(bursts.size());
    state.counters["actions"] = static_cast<double>(engine::Director::instance().actionManager().size());
}
BENCHMARK(BM_DoctorGermsTick)->Unit(benchmark::kMicrosecond);

void BM_DoctorSickTick(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!world.ready(state, kProbe)) return;
    CleaningScene* doc = startDoctor(world, 4, kToolsUsable + 200);
    const CleaningNodes& n = doc->nodes();
    // The reading climbing on the layer, the grid open over the crying baby.
    doc->IncreaseThermometerbgDigit();
    n.syrupGrid->setScale(1);
    n.dim->setVisible(true);
    bench::ScreenWorld::touch(TouchPhase::Began, {600, 900});
    world.audio().clearEvents();
    const Vec2 away[] = {{600, 900}, {606, 904}};
    int tick = 0;
    for (auto _ : state) {
        bench::ScreenWorld::touch(TouchPhase::Moved, away[++tick % 2]);
        engine::Director::instance().tick();
    }
    state.counters["tears"] = n.tears.left->particleCount() + n.tears.right->particleCount();
    state.counters["actions"] = static_cast<double>(engine::Director::instance().actionManager().size());
}
BENCHMARK(BM_DoctorSickTick)->Unit(benchmark::kMicrosecond);

void BM_DoctorGermsBoardRebuild(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!world.ready(state, kProbe)) return;
    CleaningScene* doc = startDoctor(world, 1, 1);
    for (auto _ : state) {
        doc->CreateGermsMinigame();
        // The frame that follows frees the old board.
        engine::AutoreleasePool::instance().drain();
        benchmark::DoNotOptimize(doc->germs().size());
    }
    state.counters["board_children"] = static_cast<double>(doc->nodes().germsBoard->children().size());
}
BENCHMARK(BM_DoctorGermsBoardRebuild)->Unit(benchmark::kMicrosecond);

void BM_DoctorBuildWarm(benchmark::State& state) {
    bench::ScreenWorld world;
    if (!world.ready(state, kProbe)) return;
    startDoctor(world, 3, kToolsUsable);  // loads every picture the screen shows
    bench::buildWarm(state, world, [] { return CleaningScene::scene(); });
}
BENCHMARK(BM_DoctorBuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
