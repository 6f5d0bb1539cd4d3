// Window play over SDL: choosing a video driver that shows a window, opening
// it with its renderer and sound, and running the script and play in it.
#include "desktop/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "desktop/GameBinding.h"
#include "desktop/Headless.h"
#include "desktop/Session.h"
#include "desktop/Trace.h"
#include "desktop/WindowPlay.h"
#include "engine/audio/sdl/SdlMixerAudio.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace desktop {
namespace {

constexpr int kDefaultWidth = 480;
constexpr int kDefaultHeight = 720;

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL's video on a driver that shows a window. Left to itself, SDL falls back
// to its offscreen driver where DISPLAY names no server (a stale ssh session)
// and plays a game nobody sees; the display-less drivers serve only when
// SDL_VIDEODRIVER asks for one.
class SdlVideo {
public:
    SdlVideo() {
        const bool asked = envSet("SDL_VIDEODRIVER");
        if (!asked) SDL_SetHint(SDL_HINT_VIDEODRIVER, envSet("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            why_ = SDL_GetError();
            return;
        }
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!asked && (driver == "offscreen" || driver == "dummy")) {
            why_ = "SDL has only its " + driver + " video driver";
            return;
        }
        ok_ = true;
    }
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }

private:
    bool ok_ = false;
    std::string why_;
};

}  // namespace

int runWindow(const PlayerOptions& options, std::ostream& out, std::ostream& err) {
    // Quiet from the start: the renderer and the mixer log before the session exists.
    engine::setLogToStderr(!options.quiet);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    auto video = std::make_unique<SdlVideo>();
    if (!video->ok()) {
        // As with no display at all: one line, then the headless run.
        const char* display = std::getenv("DISPLAY");
        err << "nestling_player: no window can be shown (" << (display && *display ? "DISPLAY=" + std::string(display) + ": " : "")
            << video->why() << "); playing headless\n";
        video.reset();
        return runHeadless(options, out, err);
    }

    PreparedRun prepared = prepareRun(options, options.script);
    if (prepared.exitCode != kExitOk) {
        err << prepared.message << '\n';
        return prepared.exitCode;
    }
    const std::optional<Script>& script = prepared.script;
    const std::unique_ptr<Trace>& trace = prepared.trace;

    const int w = options.viewGiven ? static_cast<int>(options.view.width) : kDefaultWidth;
    const int h = options.viewGiven ? static_cast<int>(options.view.height) : kDefaultHeight;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("Nestling", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE),
        SDL_DestroyWindow);
    if (!window) {
        err << "nestling_player: cannot open a window (" << SDL_GetError() << "); use --headless\n";
        return kExitScriptFailed;
    }
    Presenter presenter(window.get());
    if (!presenter.ok()) {
        err << "nestling_player: cannot draw into the window (" << SDL_GetError() << ")\n";
        return kExitScriptFailed;
    }

    // Declared before the session, so the session lets go of it first.
    engine::SdlMixerAudio mixer;
    SessionOptions so;
    so.device = &mixer;
    so.assets = options.assets;
    so.data = options.data;
    so.gallery = options.gallery;
    so.screenshots = options.screenshots;
    so.view = windowSize(window.get());
    so.seed = options.seed;
    so.trace = trace.get();
    so.logToStderr = !options.quiet;
    so.decodeAhead = options.decodeAhead;
    // The address goes to the system's opener as one argument; no shell sees it.
    so.openInBrowser = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
    Session session(so);
    // Without a sound device the mixer stays silent and says so once in the log.
    mixer.init();
    const auto game = makeGameApplication();
    // The settings file is written off the game thread while the window plays,
    // and is whole on disk before the session ends.
    struct BackgroundSettings {
        BackgroundSettings() { engine::Settings::instance().setWriteInBackground(true); }
        ~BackgroundSettings() { engine::Settings::instance().setWriteInBackground(false); }
    } backgroundSettings;
    if (!session.launch(*game)) {
        err << "nestling_player: the game did not start\n";
        return kExitScriptFailed;
    }

    WindowPlay play(window.get(), presenter, session, *game, trace.get(), options.trace == "-" ? err : out);
    std::ofstream frameLog;
    if (!options.frameLog.empty()) {
        frameLog.open(options.frameLog, std::ios::trunc);
        if (!frameLog) {
            err << "nestling_player: cannot create the frame log " << options.frameLog.string() << '\n';
            return kExitScriptFailed;
        }
        play.logFrames(&frameLog);
    }
    if (script) {
        play.startPacing();
        session.runner().setAfterTick([&] { return play.afterScriptTick(); });
        try {
            session.runner().run(*script);
        } catch (const ScriptError& e) {
            err << "nestling_player: " << e.what() << '\n';
            return kExitScriptFailed;
        } catch (const RunStopped&) {
            err << "nestling_player: closed before the script ran to its end\n";
            return kExitScriptFailed;
        }
        session.runner().setAfterTick({});
        (options.trace == "-" ? err : out) << "Script ran to its end; playing on (Esc quits)\n";
    }
    play.releaseWaitingInput();
    play.play();
    return kExitOk;
}

}  // namespace desktop
