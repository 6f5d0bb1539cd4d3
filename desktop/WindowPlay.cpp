// Window play's frame loop, keys and input.
#include "desktop/WindowPlay.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "desktop/Session.h"
#include "desktop/Trace.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace desktop {
namespace {

// After a stall (a breakpoint, a dragged window) the game does not race to catch up.
constexpr int kMaxTicksPerFrame = 4;
// In the background the loop wakes this often even without events (SDL's wait
// has no other way to report an error).
constexpr int kBackgroundWaitMs = 1000;
// Input waiting for a long script: beyond this, moves are dropped (downs, ups
// and B are kept, so no finger stays down).
constexpr std::size_t kMaxWaitingInput = 20000;

// Picks the events that wait while a script runs. Of the keys only B's first press counts; Esc and
// F12 are dealt with in handle() before this is asked.
bool isInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: return e.key.keysym.sym == SDLK_b && !e.key.repeat;
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: return true;
        case SDL_MOUSEMOTION: return (e.motion.state & SDL_BUTTON_LMASK) != 0;  // only drags touch
        case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP: return true;
        default: return false;
    }
}

bool isMove(const SDL_Event& e) { return e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERMOTION; }

// Names carry the second; a second screenshot within it gets "-2", and so on.
std::string timestampedStem() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "screenshot-%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

engine::Size windowSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // Clamped to 1, so the view never gets a zero or negative side.
    return {static_cast<float>(w > 0 ? w : 1), static_cast<float>(h > 0 ? h : 1)};
}

// When createFor() gives null no engine renderer is made, and present() must not be called, as it
// uses `renderer_` unchecked.
Presenter::Presenter(SDL_Window* window) : sdl_(engine::SdlRenderer::createFor(window)) {
    if (sdl_) renderer_ = std::make_unique<engine::SdlRenderer>(sdl_, engine::Director::instance().winSize());
}

Presenter::~Presenter() {
    renderer_.reset();  // lets its textures go while the SDL renderer still exists
    if (sdl_) SDL_DestroyRenderer(sdl_);
}

void Presenter::present() {
    renderer_->drawScene(engine::Director::instance());
    ++frames_;
}

WindowPlay::WindowPlay(SDL_Window* window, Presenter& presenter, Session& session, engine::Application& app,
                       Trace* trace, std::ostream& out)
    : window_(window), presenter_(presenter), session_(session), app_(app), trace_(trace), out_(out) {}

// Read anew for each tick, so a changed animation interval counts from the next deadline on. 1/60
// s gives about 16.67 ms.
WindowPlay::Clock::duration WindowPlay::interval() {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(engine::Director::instance().animationInterval()));
}

// Returns false when play should end (quit or Esc). Resizes and F12 act at once, even while a
// script runs.
bool WindowPlay::handle(const SDL_Event& e, bool scriptRunning) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            engine::Director::instance().setViewSize(windowSize(window_));
            redraw_ = true;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) redraw_ = true;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.sym == SDLK_ESCAPE) return false;
        if (e.key.keysym.sym == SDLK_F12) screenshot();
    }
    if (!isInput(e)) return true;
    // Input also waits behind older waiting input, so a live event cannot overtake it once the
    // script has ended.
    if (scriptRunning || !waiting_.empty()) keepWaiting(e);
    else apply(e);
    return true;
}

void WindowPlay::apply(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) {
        // isInput() lets no key but B through, so the key needs no second check.
        toggleBackground();
        return;
    }
    // The background has no fingers down: toggleBackground() lifted them and cleared `input_`.
    if (background_) return;
    if (auto touch = input_.translate(e, windowSize(window_))) {
        engine::Director::instance().queueTouches(touch->phase, std::move(touch->touches));
        // Stays set until a tick has run; playDueInput() holds back a B meanwhile.
        touchesQueued_ = true;
    }
}

void WindowPlay::keepWaiting(const SDL_Event& e) {
    if (waiting_.size() >= kMaxWaitingInput && isMove(e)) {
        if (dropped_++ == 0) out_ << "Too much input while the script runs: later moves are dropped\n";
        return;
    }
    // The arrival time preserves the gaps between events for playback.
    waiting_.push_back({e, Clock::now()});
}

void WindowPlay::releaseWaitingInput() {
    released_ = true;
    // Makes the first waiting event due now and keeps the spacing of the rest: arrivals at 2.0 s
    // and 2.5 s released at 10.0 s get a shift of 8.0 s and play at 10.0 s and 10.5 s.
    if (!waiting_.empty()) shift_ = Clock::now() - waiting_.front().at;
}

// Applies the waiting events that are due. Returns the time until the next one, zero when a B must
// wait for a tick, or nothing when the queue is empty or not yet released.
std::optional<WindowPlay::Clock::duration> WindowPlay::playDueInput() {
    if (!released_) return std::nullopt;
    const auto now = Clock::now();
    while (!waiting_.empty()) {
        const auto due = waiting_.front().at + shift_;
        if (due > now) return due - now;
        // A copy, because the entry is popped before it is applied.
        const SDL_Event e = waiting_.front().event;
        // Touches queued for the next tick reach the game before B stops its frames.
        if (e.type == SDL_KEYDOWN && touchesQueued_) return Clock::duration::zero();
        waiting_.pop_front();
        apply(e);
    }
    return std::nullopt;
}

// Returns false as soon as one event ends play, leaving later events unread.
bool WindowPlay::pumpEvents(bool scriptRunning) {
    screenshots_.poll([this](const ScreenshotWriter::Done& d) { reportScreenshot(d); });
    engine::Settings::instance().deliverWrites();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!handle(e, scriptRunning)) return false;
    return true;
}

void WindowPlay::logFrames(std::ostream* out) {
    frameLog_ = out;
    if (frameLog_) *frameLog_ << "game_s,ticks,ms,screen\n";
}

void WindowPlay::present(int ticks) {
    presenter_.present();
    if (!frameLog_) return;
    // Covers the frame's events, ticks and drawing, but not the sleep, since `frameStart_` is set
    // after it.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count();
    const engine::Scene* scene = engine::Director::instance().runningScene();
    const std::string screen = scene && !scene->children().empty() ? scene->children().front()->name() : "";
    char line[96];
    std::snprintf(line, sizeof line, "%.4f,%d,%.3f,", engine::Director::instance().time(), ticks, ms);
    *frameLog_ << line << screen << '\n';
}

// Runs after each script tick: reads events, draws one frame and sleeps until the next tick is
// due, which holds the script to real speed. False means the player is quitting.
bool WindowPlay::afterScriptTick() {
    if (!pumpEvents(true)) return false;
    present(1);
    // Counted from the last deadline, not from now, so small oversleeps do not add up.
    nextTick_ += interval();
    const auto now = Clock::now();
    // Lateness of up to 250 ms is made up by skipping sleeps; beyond that the schedule restarts
    // from now.
    if (nextTick_ > now)
        SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(nextTick_ - now).count()));
    else if (now - nextTick_ > std::chrono::milliseconds(250))
        nextTick_ = now;
    // The runner's next tick is the next frame's work.
    frameStart_ = Clock::now();
    return true;
}

bool WindowPlay::waitInBackground() {
    // No ticks run in the background, so a resized or uncovered window is drawn here and logged
    // with 0 ticks.
    if (redraw_) {
        present(0);
        redraw_ = false;
    }
    // Waiting input (a B that brings the game back) is due at its moment.
    int timeout = kBackgroundWaitMs;
    if (const auto next = playDueInput()) {
        // The cast cuts 2.7 ms to 2, and waking then would find the event not yet due; adding 1
        // sleeps past it.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*next).count() + 1;
        timeout = static_cast<int>(std::min<int64_t>(ms, kBackgroundWaitMs));
    }
    // playDueInput() may just have applied a B that ended the background, and then the loop must
    // go on without waiting.
    if (!background_) return true;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout) && !handle(e, false)) return false;
    return pumpEvents(false);
}

void WindowPlay::play() {
    nextTick_ = Clock::now();
    while (true) {
        frameStart_ = Clock::now();
        if (background_) {
            if (!waitInBackground()) return;
            continue;
        }
        if (!pumpEvents(false)) return;
        playDueInput();
        // Either call above may have handled a B, after which no tick may run.
        if (background_) continue;
        int ticks = 0;
        // Runs each tick whose deadline has passed: 40 ms behind at 16.67 ms a tick gives 3 ticks,
        // with the next due in about 10 ms.
        while (Clock::now() >= nextTick_ && ticks < kMaxTicksPerFrame) {
            engine::Director::instance().tick();
            touchesQueued_ = false;
            nextTick_ += interval();
            ++ticks;
        }
        // Drops the remaining backlog, which would otherwise carry over into the following frames.
        if (ticks == kMaxTicksPerFrame) nextTick_ = Clock::now();
        if (ticks > 0) {
            present(ticks);
            continue;
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextTick_ - Clock::now());
        // The deadline may have passed meanwhile, and a negative wait would turn into a huge
        // unsigned delay.
        SDL_Delay(static_cast<Uint32>(std::max<int64_t>(1, wait.count())));
    }
}

void WindowPlay::toggleBackground() {
    if (!background_) {
        // Fingers still down are lifted first: the game does not handle cancelled touches.
        const auto down = input_.fingersDown();
        // Dispatched directly, because queued touches would wait for a tick and none runs in the
        // background.
        if (!down.empty()) engine::Director::instance().dispatchTouches(engine::TouchPhase::Ended, down);
        input_.forgetAll();
        app_.applicationDidEnterBackground();
        out_ << "In the background (B brings it back)\n";
    } else {
        app_.applicationWillEnterForeground();
        // Time spent in the background is not caught up.
        nextTick_ = Clock::now();
        out_ << "Back in the foreground\n";
    }
    background_ = !background_;
    redraw_ = false;
    SDL_SetWindowTitle(window_, background_ ? "Nestling (in the background)" : "Nestling");
}

void WindowPlay::screenshot() {
    if (!screenshots_.save(session_.options().screenshots, timestampedStem(), engine::Director::instance().viewSize()))
        out_ << "Screenshot failed: the picture has no pixels\n";
}

void WindowPlay::reportScreenshot(const ScreenshotWriter::Done& d) {
    if (!d.ok) {
        out_ << "Screenshot failed: " << d.error << '\n';
        return;
    }
    if (trace_) trace_->event("screenshot", {{"file", d.file.string()}});
    out_ << "Screenshot saved to " << d.file.string() << '\n';
}

WindowPlay::~WindowPlay() {
    // Finishing comes before the last poll, so late results are still reported; `out_` and
    // `trace_` must therefore outlive this object.
    screenshots_.finish();
    screenshots_.poll([this](const ScreenshotWriter::Done& d) { reportScreenshot(d); });
}

}  // namespace desktop
