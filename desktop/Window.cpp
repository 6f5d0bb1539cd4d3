// Window play over SDL: the frame loop, keys, input and presenting frames.
#include "desktop/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/GameBinding.h"
#include "desktop/Headless.h"
#include "desktop/Screenshot.h"
#include "desktop/Session.h"
#include "desktop/Trace.h"
#include "desktop/WindowInput.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/audio/sdl/SdlMixerAudio.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace desktop {
namespace {

constexpr int kDefaultWidth = 480;
constexpr int kDefaultHeight = 720;
// After a stall (a breakpoint, a dragged window) the game does not race to catch up.
constexpr int kMaxTicksPerFrame = 4;

// Draws the running scene into the window through the engine's SDL renderer.
class Presenter {
public:
    explicit Presenter(SDL_Window* window) : sdl_(engine::SdlRenderer::createFor(window)) {
        if (sdl_) renderer_ = std::make_unique<engine::SdlRenderer>(sdl_, engine::Director::instance().winSize());
    }
    ~Presenter() {
        renderer_.reset();  // lets its textures go while the SDL renderer still exists
        if (sdl_) SDL_DestroyRenderer(sdl_);
    }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    void present() { renderer_->drawScene(engine::Director::instance()); }

private:
    SDL_Renderer* sdl_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

// Names carry the second; a second screenshot within it gets "-2", and so on.
std::string timestampedStem() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "screenshot-%Y%m%d-%H%M%S", &tm);
    return buf;
}

engine::Size windowSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w > 0 ? w : 1), static_cast<float>(h > 0 ? h : 1)};
}

// The running game in its window: keys, input and pacing.
class WindowPlay {
public:
    WindowPlay(SDL_Window* window, Presenter& presenter, Session& session, engine::Application& app, Trace* trace,
               std::ostream& out)
        : window_(window), presenter_(presenter), session_(session), app_(app), trace_(trace), out_(out) {}

    // Handles pending events; false once the player should quit. While a
    // script runs, live touches and the background key wait.
    bool pumpEvents(bool scriptRunning) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                engine::Director::instance().setViewSize(windowSize(window_));
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (e.key.keysym.sym == SDLK_ESCAPE) return false;
                if (e.key.keysym.sym == SDLK_F12) screenshot();
                if (e.key.keysym.sym == SDLK_b && !scriptRunning) toggleBackground();
            }
            if (scriptRunning || background_) continue;
            if (auto touch = input_.translate(e, windowSize(window_)))
                engine::Director::instance().queueTouches(touch->phase, std::move(touch->touches));
        }
        return true;
    }

    // Presents a frame and waits for the next tick's moment (the script's pace).
    bool afterScriptTick() {
        if (!pumpEvents(true)) return false;
        presenter_.present();
        nextTick_ += interval();
        const auto now = Clock::now();
        if (nextTick_ > now) SDL_Delay(static_cast<Uint32>(
                                 std::chrono::duration_cast<std::chrono::milliseconds>(nextTick_ - now).count()));
        else if (now - nextTick_ > std::chrono::milliseconds(250)) nextTick_ = now;
        return true;
    }

    // Interactive play until quit: fixed 1/60 s ticks from the real clock, a
    // frame presented after each round of ticks, and sleep in between.
    void play() {
        nextTick_ = Clock::now();
        while (pumpEvents(false)) {
            int ticks = 0;
            while (Clock::now() >= nextTick_ && ticks < kMaxTicksPerFrame) {
                engine::Director::instance().tick();
                nextTick_ += interval();
                ++ticks;
            }
            if (ticks == kMaxTicksPerFrame) nextTick_ = Clock::now();
            if (ticks > 0) {
                presenter_.present();
                continue;
            }
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextTick_ - Clock::now());
            SDL_Delay(static_cast<Uint32>(std::max<int64_t>(1, wait.count())));
        }
    }

    void startPacing() { nextTick_ = Clock::now(); }

private:
    using Clock = std::chrono::steady_clock;
    static Clock::duration interval() {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(engine::Director::instance().animationInterval()));
    }

    void toggleBackground() {
        if (!background_) {
            // Fingers still down are lifted first: the game does not handle cancelled touches.
            const auto down = input_.fingersDown();
            if (!down.empty()) engine::Director::instance().dispatchTouches(engine::TouchPhase::Ended, down);
            input_.forgetAll();
            app_.applicationDidEnterBackground();
            out_ << "In the background (B brings it back)\n";
        } else {
            app_.applicationWillEnterForeground();
            nextTick_ = Clock::now();
            out_ << "Back in the foreground\n";
        }
        background_ = !background_;
        SDL_SetWindowTitle(window_, background_ ? "Nestling (in the background)" : "Nestling");
    }

    void screenshot() {
        std::string error;
        const auto file = saveNewScreenshot(session_.options().screenshots, timestampedStem(),
                                            engine::Director::instance().viewSize(), &error);
        if (!file) {
            out_ << "Screenshot failed: " << error << '\n';
            return;
        }
        if (trace_) trace_->event("screenshot", {{"file", file->string()}});
        out_ << "Screenshot saved to " << file->string() << '\n';
    }

    SDL_Window* window_;
    Presenter& presenter_;
    Session& session_;
    engine::Application& app_;
    Trace* trace_;
    std::ostream& out_;
    WindowInput input_;
    bool background_ = false;
    Clock::time_point nextTick_ = Clock::now();
};

struct SdlVideo {
    bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~SdlVideo() { SDL_Quit(); }
};

}  // namespace

int runWindow(const PlayerOptions& options, std::ostream& out, std::ostream& err) {
    PreparedRun prepared = prepareRun(options, options.script);
    if (prepared.exitCode != kExitOk) {
        err << prepared.message << '\n';
        return prepared.exitCode;
    }
    const std::optional<Script>& script = prepared.script;
    const std::unique_ptr<Trace>& trace = prepared.trace;

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SdlVideo video;
    if (!video.ok) {
        err << "nestling_player: cannot open a window (" << SDL_GetError() << "); use --headless\n";
        return kExitScriptFailed;
    }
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
    // The address goes to the system's opener as one argument; no shell sees it.
    so.openInBrowser = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
    Session session(so);
    // Without a sound device the mixer stays silent and says so once in the log.
    mixer.init();
    const auto game = makeGameApplication();
    if (!session.launch(*game)) {
        err << "nestling_player: the game did not start\n";
        return kExitScriptFailed;
    }

    WindowPlay play(window.get(), presenter, session, *game, trace.get(), options.trace == "-" ? err : out);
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
    play.play();
    return kExitOk;
}

}  // namespace desktop
