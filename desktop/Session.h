// One run of the game inside this process: the engine's services pointed at
// desktop ones (assets, stored settings, host, audio, seeded random numbers),
// the trace connected, and a script runner. Everything is put back when the
// session ends, so tests can run one session after another.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "desktop/DesktopHost.h"
#include "desktop/ScriptRunner.h"
#include "desktop/TraceHooks.h"
#include "desktop/TracedAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Geometry.h"

namespace engine {
class Application;
}

namespace desktop {

class Trace;

inline constexpr uint64_t kDefaultSeed = 1;

struct SessionOptions {
    std::filesystem::path assets;
    std::filesystem::path data;
    std::filesystem::path gallery;
    std::filesystem::path screenshots = ".";
    engine::Size view{640, 960};
    uint64_t seed = kDefaultSeed;
    // Not owned; null writes no trace.
    Trace* trace = nullptr;
    // The sound device (window play); null plays silently through the recording backend.
    engine::AudioBackend* device = nullptr;
    std::function<void(const std::string& url)> openInBrowser;
    bool logToStderr = true;
    // Sets the navigation values for `start`; defaults to the game's.
    std::function<void(int activity, int baby)> setNavigation;
    // Decodes the next screen's pictures on worker threads while a screen
    // plays (the run goes the same either way, only smoother).
    bool decodeAhead = true;
};

class Session {
public:
    explicit Session(SessionOptions options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Sets the view and tells the application that launching has finished.
    // Afterwards `background` and `foreground` go to it. `app` must outlive the session.
    bool launch(engine::Application& app);

    // Seeds lrand48, arc4random and the host's random numbers.
    void reseed(uint64_t seed);

    ScriptRunner& runner() { return *runner_; }
    DesktopHost& host() { return host_; }
    // What the game played, headless (empty in window play).
    engine::RecordingAudio& recordedAudio() { return recording_; }
    const SessionOptions& options() const { return options_; }

private:
    SessionOptions options_;
    std::filesystem::path previousAssetRoot_;
    engine::RecordingAudio recording_;
    TracedAudio audio_;
    DesktopHost host_;
    std::unique_ptr<TraceHooks> hooks_;
    std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace desktop
