// Cost of the engine core's busiest paths: one tick with many running actions,
// and building a tree of sprites from cached pictures.
#include <benchmark/benchmark.h>

#include <filesystem>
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

// 1,000 sprites, each running forever a sequence of three interval actions.
static void BM_TickThousandLoopingSprites(benchmark::State& state) {
    Director& d = Director::instance();
    d.reset();
    RefPtr<Scene> scene = Scene::create();
    d.runWithScene(scene);
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::createBlank({48, 48});
        s->setPosition(float(i % 640), float(i % 960));
        scene->addChild(s);
        s->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.7, {0, 15}), ScaleTo::create(0.5, 1.2f), RotateBy::create(0.4, 30)})));
    }
    d.tick();
    for (auto _ : state) d.tick();
    state.counters["actions"] = double(d.actionManager().size());
    d.reset();
}
BENCHMARK(BM_TickThousandLoopingSprites)->Unit(benchmark::kMicrosecond);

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
