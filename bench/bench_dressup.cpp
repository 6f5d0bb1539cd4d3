// Cost of the dress-up screen: one frame of a long paint stroke (a fast
// finger travelling 1,000 points in one move, so 1,000 stamps into the
// full-screen canvas), the photo of the whole screen (drawing it, and drawing
// plus writing the PNG that goes to the gallery), and building the screen
// with its pictures already cached.
//
// Run from the build folder (the placeholder pack is read from ./assets, or
// from $NESTLING_BUILD_DIR/assets).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/media/Image.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "kit/AdManager.h"
#include "screens/dressup/DressupLayout.h"
#include "screens/dressup/DressupScene.h"
#include "screens/selection/SelectionScene.h"

namespace {

using engine::Vec2;

// A repeatable world on the placeholder pack with silent audio and a recording host.
class DressupWorld {
public:
    DressupWorld() {
        engine::Director::instance().reset();
        const char* build = std::getenv("NESTLING_BUILD_DIR");
        root_ = build && *build ? std::filesystem::path(build) / "assets" : std::filesystem::path("assets");
        engine::fs::setAssetRoot(root_);
        engine::Audio::setBackend(&audio_);
        engine::setHostBridge(&host_);
        engine::random::seed(1);
        photo_ = std::filesystem::temp_directory_path() / ("nestling-bench-photo-" + std::to_string(::getpid()) + ".png");
        AdManager::getinstance()->setScreenshotPath(photo_.string());
    }
    ~DressupWorld() {
        engine::Director::instance().reset();
        engine::TextureCache::instance().clear();
        engine::Audio::setBackend(nullptr);
        engine::setHostBridge(nullptr);
        engine::random::useSystem();
        AdManager::getinstance()->setScreenshotPath({});
        std::error_code ec;
        std::filesystem::remove(photo_, ec);
    }
    bool hasPack() const { return std::filesystem::is_regular_file(root_ / "dressupscene/bg.jpg"); }

    DressupScene* start(int baby) {
        SelectionScene::characterseleted = baby;
        engine::Scene* scene = DressupScene::scene();
        engine::Director::instance().runWithScene(scene);
        ticks(150);  // the first strip is up
        return scene->children().empty() ? nullptr : dynamic_cast<DressupScene*>(scene->children().front());
    }
    // Dressed with a shirt, then paint mode with the panel resting.
    DressupScene* startPainting() {
        DressupScene* d = start(2);
        if (!d) return nullptr;
        const engine::Sprite* shirt = d->nodes().items[0][1];
        tap(shirt->convertToWorldSpace({shirt->contentSize().width / 2, shirt->contentSize().height - 30}));
        ticks(150);
        tap(dressup::kNextButton);
        ticks(130);
        tap(dressup::kPaintButton);
        ticks(40);
        return d;
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }
    static void touch(engine::TouchPhase phase, Vec2 p) {
        engine::Director& d = engine::Director::instance();
        d.dispatchTouches(phase, {{1, d.convertToView(p)}});
    }
    static void tap(Vec2 p) {
        touch(engine::TouchPhase::Began, p);
        touch(engine::TouchPhase::Ended, p);
    }
    engine::RecordingAudio& audio() { return audio_; }
    engine::RecordingHostBridge& host() { return host_; }

private:
    engine::LogCapture quiet_;
    std::filesystem::path root_;
    std::filesystem::path photo_;
    engine::RecordingAudio audio_;
    engine::RecordingHostBridge host_;
};

void BM_DressupStroke1000Stamps(benchmark::State& state) {
    DressupWorld world;
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    DressupScene* d = world.startPainting();
    if (!d || !d->nodes().backButton->isVisible()) {
        state.SkipWithError("paint mode did not open");
        return;
    }
    // Corner to corner above the pencils: 600 across and 800 up, 1,000 points.
    const Vec2 ends[] = {{20, 120}, {620, 920}};
    DressupWorld::touch(engine::TouchPhase::Began, ends[0]);
    int frame = 0;
    for (auto _ : state) {
        DressupWorld::touch(engine::TouchPhase::Moved, ends[++frame % 2]);
        engine::Director::instance().tick();
    }
    DressupWorld::touch(engine::TouchPhase::Ended, ends[frame % 2]);
    state.counters["stamps_per_frame"] = 1000;
    state.counters["rainbow_step"] = d->state().rainbowStep;
}
BENCHMARK(BM_DressupStroke1000Stamps)->Unit(benchmark::kMicrosecond);

// The picture the photo saves: the whole scene drawn into a 640 x 960 render texture.
void BM_DressupPhotoDraw(benchmark::State& state) {
    DressupWorld world;
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    world.startPainting();
    for (auto _ : state) {
        engine::RefPtr<engine::RenderTexture> picture = engine::RenderTexture::create(640, 960, engine::PixelFormat::RGB888);
        engine::Director::instance().drawScene(picture->begin());
        picture->end();
        benchmark::DoNotOptimize(picture->pixelAt(320, 480));
        engine::AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_DressupPhotoDraw)->Unit(benchmark::kMillisecond);

// Encoding the drawn picture as the 24-bit PNG the gallery gets.
void BM_DressupPhotoEncode(benchmark::State& state) {
    DressupWorld world;
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    world.startPainting();
    engine::RefPtr<engine::RenderTexture> picture = engine::RenderTexture::create(640, 960, engine::PixelFormat::RGB888);
    engine::Director::instance().drawScene(picture->begin());
    picture->end();
    size_t bytes = 0;
    for (auto _ : state) {
        const auto png = engine::encodePng(640, 960, picture->texture()->pixels(), false);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DressupPhotoEncode)->Unit(benchmark::kMillisecond);

// The whole photo: drawing, encoding, writing the file safely and the gallery call.
void BM_DressupPhotoSaved(benchmark::State& state) {
    DressupWorld world;
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    DressupScene* d = world.startPainting();
    world.host().calls.clear();
    for (auto _ : state) {
        d->takeScreenshot();
        engine::AutoreleasePool::instance().drain();
    }
    state.counters["gallery_calls"] = static_cast<double>(world.host().calls.size());
}
BENCHMARK(BM_DressupPhotoSaved)->Unit(benchmark::kMillisecond);

void BM_DressupBuildWarm(benchmark::State& state) {
    DressupWorld world;
    if (!world.hasPack()) {
        state.SkipWithError("no placeholder pack in ./assets");
        return;
    }
    world.start(3);  // loads every picture the screen shows
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene = DressupScene::scene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        // Never run, so its actions are dropped by hand before it is freed.
        scene->cleanup();
        scene.reset();
        engine::AutoreleasePool::instance().drain();
        world.audio().clearEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DressupBuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
