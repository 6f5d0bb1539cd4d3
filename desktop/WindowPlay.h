// The running game in its window: events, keys, touches, pacing and frames.
// Apart from runWindow() so a test can drive it on SDL's display-less driver.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>

#include "desktop/ScreenshotWriter.h"
#include "desktop/WindowInput.h"

namespace engine {
class Application;
class SdlRenderer;
}  // namespace engine

namespace desktop {

class Session;
class Trace;

// Draws the running scene into the window through the engine's SDL renderer.
class Presenter {
public:
    explicit Presenter(SDL_Window* window);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    void present();
    // Frames presented so far.
    long frames() const { return frames_; }

private:
    SDL_Renderer* sdl_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    long frames_ = 0;
};

class WindowPlay {
public:
    // None is owned; all must outlive the play. `out` takes the player's messages.
    WindowPlay(SDL_Window* window, Presenter& presenter, Session& session, engine::Application& app, Trace* trace,
               std::ostream& out);
    // Screenshots still being written are finished and reported first.
    ~WindowPlay();
    WindowPlay(const WindowPlay&) = delete;
    WindowPlay& operator=(const WindowPlay&) = delete;

    // The runner's hook while a script plays in the window: handles events,
    // presents the frame and waits for the next tick's moment. False once the
    // player should quit. Live touches and B wait meanwhile, in order.
    bool afterScriptTick();
    // Once the script has ended: what waited is played from now on, with the
    // spacing it came with; input that comes meanwhile follows it.
    void releaseWaitingInput();
    std::size_t waitingInput() const { return waiting_.size(); }

    // Interactive play until quit: fixed 1/60 s ticks from the real clock, a
    // frame presented after each round of ticks and sleep in between. In the
    // background the game is frozen, so the loop sleeps until an event comes
    // and draws only when the window needs it (exposed, resized).
    void play();

    void startPacing() { nextTick_ = frameStart_ = Clock::now(); }
    // Writes a line for every frame presented from now on to `out` (not
    // owned; null stops): game seconds, ticks run, the milliseconds from the
    // start of the frame's work (events, ticks, drawing) to its present, and
    // the running screen.
    void logFrames(std::ostream* out);
    bool inBackground() const { return background_; }

private:
    using Clock = std::chrono::steady_clock;
    static Clock::duration interval();

    // Handles one event; false when it asks to quit. Input (touches, B)
    // waits while a script runs or while earlier input still waits.
    bool handle(const SDL_Event& e, bool scriptRunning);
    // Input taking effect: B toggles the background, touches go to the game.
    void apply(const SDL_Event& e);
    void keepWaiting(const SDL_Event& e);
    // Plays the waiting input that is due; the time until the next, if any.
    std::optional<Clock::duration> playDueInput();
    // Handles every pending event; false once the player should quit.
    bool pumpEvents(bool scriptRunning);
    // Background play: blocks until events come, draws only what they need.
    bool waitInBackground();
    void toggleBackground();
    // Drawn now; encoded and written on the writer's thread, reported when whole.
    void screenshot();
    void reportScreenshot(const ScreenshotWriter::Done& done);
    // Presents the frame whose work began at frameStart_, after `ticks` ticks.
    void present(int ticks);

    SDL_Window* window_;
    Presenter& presenter_;
    Session& session_;
    engine::Application& app_;
    Trace* trace_;
    std::ostream& out_;
    WindowInput input_;
    ScreenshotWriter screenshots_;
    bool background_ = false;
    bool redraw_ = false;  // the window lost its pixels or changed size
    Clock::time_point nextTick_ = Clock::now();
    Clock::time_point frameStart_ = nextTick_;  // when the loop woke for the frame's work
    std::ostream* frameLog_ = nullptr;

    struct Waiting {
        SDL_Event event;
        Clock::time_point at;  // when it came
    };
    std::deque<Waiting> waiting_;
    bool released_ = false;
    Clock::duration shift_{};  // from when input came to when it is played
    std::size_t dropped_ = 0;
    bool touchesQueued_ = false;  // for the next tick
};

// The window's size in pixels, never empty.
engine::Size windowSize(SDL_Window* window);

}  // namespace desktop
