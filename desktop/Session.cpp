// Setting the engine up for a desktop run and putting it back afterwards.
#include "desktop/Session.h"

#include "desktop/GameBinding.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"

namespace desktop {
namespace {
// The photo file of the library, inside the data folder on a desktop.
constexpr const char* kPhotoFile = "Nestling2ScreenShot.png";
// The trace has every sound call; the recording keeps only the latest for a look.
constexpr size_t kRecordedSoundCalls = 1000;

// Folders are fixed at the start: the host tells files of the app's storage by
// their absolute paths, and a script may not move the run's folders.
SessionOptions withAbsoluteFolders(SessionOptions o) {
    for (std::filesystem::path* p : {&o.assets, &o.data, &o.gallery, &o.screenshots}) {
        std::error_code ec;
        if (!p->empty()) *p = std::filesystem::absolute(*p, ec).lexically_normal();
    }
    return o;
}
}  // namespace

Session::Session(SessionOptions options)
    : options_(withAbsoluteFolders(std::move(options))),
      previousAssetRoot_(engine::fs::assetRoot()),
      audio_(options_.device ? *options_.device : static_cast<engine::AudioBackend&>(recording_), options_.trace),
      host_(DesktopHostOptions{options_.data, options_.gallery, options_.seed, options_.openInBrowser},
            options_.trace) {
    // Game time of the trace starts here.
    engine::Director::instance().reset();
    engine::setLogToStderr(options_.logToStderr);
    engine::fs::setAssetRoot(options_.assets);
    engine::TextureCache::instance().clear();
    engine::TextureCache::instance().setDecodeThreads(
        options_.decodeAhead ? engine::TextureCache::suggestedDecodeThreads() : 0);
    recording_.setEventLimit(kRecordedSoundCalls);
    engine::setHostBridge(&host_);
    engine::Audio::setBackend(&audio_);
    engine::random::seed(options_.seed);
    setGameScreenshotFile(options_.data / kPhotoFile);

    RunnerHooks hooks;
    hooks.trace = options_.trace;
    hooks.screenshotDir = options_.screenshots;
    hooks.setNavigation = options_.setNavigation ? options_.setNavigation : setGameNavigation;
    hooks.reseed = [this](uint64_t s) { reseed(s); };
    hooks.seed = options_.seed;
    runner_ = std::make_unique<ScriptRunner>(std::move(hooks));
    hooks_ = std::make_unique<TraceHooks>(options_.trace,
                                          [this](std::string_view name) { runner_->noteScreenShown(name); });

    // After the hooks, so that what goes wrong here reaches the trace too.
    std::string why;
    if (!engine::fs::makeFolders(options_.data, &why)) engine::logf("data folder: %s", why.c_str());
    // Files half written when an earlier run stopped.
    for (const auto* dir : {&options_.data, &options_.gallery, &options_.screenshots})
        engine::fs::removeOrphanedTemporaries(*dir);
    engine::Settings::instance().setDirectory(options_.data);
}

Session::~Session() {
    hooks_.reset();
    engine::Director::instance().reset();
    engine::TextureCache::instance().setDecodeThreads(0);
    engine::TextureCache::instance().clear();
    engine::Audio::setBackend(nullptr);
    engine::setHostBridge(nullptr);
    engine::Settings::instance().reset();
    engine::random::useSystem();
    engine::fs::setAssetRoot(previousAssetRoot_);
    engine::setLogToStderr(true);
    setGameScreenshotFile({});
}

bool Session::launch(engine::Application& app) {
    engine::Director::instance().setViewSize(options_.view);
    runner_->setApplication(&app);
    return app.applicationDidFinishLaunching();
}

void Session::reseed(uint64_t seed) {
    engine::random::seed(seed);
    host_.seed(seed);
}

}  // namespace desktop
