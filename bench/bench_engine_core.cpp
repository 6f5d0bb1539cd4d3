// Cost of the engine core's busiest paths: one tick with many running actions
// (per action, and the memory a looping sprite takes), removing children one
// by one, stopping one action among many, and building a tree of sprites from
// cached pictures.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <fstream>
#include <string>

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"

using namespace engine;

namespace {
std::atomic<long> g_bytes{0};
}

// Every allocation's usable size is counted, for the memory of a sprite.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    g_bytes += static_cast<long>(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept {
    if (p) g_bytes -= static_cast<long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

// N sprites under one scene, each running forever a sequence of three interval actions.
Scene* loopingSprites(int n) {
    Scene* scene = Scene::create();
    for (int i = 0; i < n; ++i) {
        Sprite* s = Sprite::createBlank({48, 48});
        s->setPosition(float(i % 640), float(i % 960));
        scene->addChild(s);
        s->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.7, {0, 15}), ScaleTo::create(0.5, 1.2f), RotateBy::create(0.4, 30)})));
    }
    return scene;
}

}  // namespace

// Argument: the number of looping sprites. s_per_action is the tick's cost
// per running action; bytes_per_sprite what a sprite with its actions takes.
static void BM_TickLoopingSprites(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Director& d = Director::instance();
    d.reset();
    const long before = g_bytes.load();
    RefPtr<Scene> scene = loopingSprites(n);
    d.runWithScene(scene);
    d.tick();
    const long bytes = g_bytes.load() - before;
    for (auto _ : state) d.tick();
    state.counters["actions"] = double(d.actionManager().size());
    state.counters["s_per_action"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_sprite"] = double(bytes) / n;
    scene.reset();
    d.reset();
}
BENCHMARK(BM_TickLoopingSprites)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Argument: N children, each with a looping action, removed one by one
// (with clean-up) in the order they were added, then in reverse.
static void BM_RemoveChildrenOneByOne(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Director& d = Director::instance();
    d.reset();
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<Scene> scene = loopingSprites(n);
        d.runWithScene(scene);
        std::vector<Node*> kids = scene->children();
        state.ResumeTiming();
        for (int i = 0; i < n / 2; ++i) scene->removeChild(kids[static_cast<size_t>(i)]);
        for (int i = n - 1; i >= n / 2; --i) scene->removeChild(kids[static_cast<size_t>(i)]);
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    state.counters["s_per_child"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RemoveChildrenOneByOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Argument: N running actions; one of them (the middle sprite's) is stopped
// and started again.
static void BM_StopOneActionAmongN(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Director& d = Director::instance();
    d.reset();
    RefPtr<Scene> scene = loopingSprites(n);
    d.runWithScene(scene);
    d.tick();
    Node* middle = scene->children()[static_cast<size_t>(n / 2)];
    RefPtr<Action> action = MoveBy::create(100, {1, 0});
    middle->runAction(action);
    for (auto _ : state) {
        middle->stopAction(action);
        middle->runAction(action);
    }
    scene.reset();
    d.reset();
}
BENCHMARK(BM_StopOneActionAmongN)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);

// 300 sprites from 60 pictures already in the texture cache.
static void BM_BuildTreeFromCachedPictures(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "nestling-bench-pictures";
    std::filesystem::create_directories(root);
    std::vector<uint8_t> px(64 * 64 * 4, 200);
    const auto png = encodePng(64, 64, px.data(), true);
    for (int i = 0; i < 60; ++i)
        std::ofstream(root / (std::to_string(i) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    fs::setAssetRoot(root);
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i) names.push_back(std::to_string(i) + ".png");
    for (const auto& n : names) TextureCache::instance().get(n);

    Director& d = Director::instance();
    d.reset();
    for (auto _ : state) {
        RefPtr<Scene> scene = Scene::create();
        for (int i = 0; i < 300; ++i) {
            Sprite* s = Sprite::create(names[i % 60]);
            s->setPosition(float(i), float(i));
            scene->addChild(s, i % 5);
        }
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    TextureCache::instance().clear();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_BuildTreeFromCachedPictures)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
