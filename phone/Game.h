// The game as a phone app runs it, without JNI: one object from the moment the
// host's view exists until the host lets it go. It points the engine at the
// phone's services, launches the application, and takes the host's frames,
// touches and life-cycle events. Everything runs on the one game thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {
class AudioBackend;
}

namespace phone {

// Sizes a view may have, in pixels per side: a phone's screen is far below the
// upper bound, and a picture larger than that could not be allocated anyway.
inline constexpr int kMaxViewSide = 16384;

struct GameOptions {
    std::filesystem::path assets;  // the asset root
    std::filesystem::path data;    // the app's private folder, for the stored settings
    int width = 0;                 // view size in pixels
    int height = 0;
};

bool validViewSize(int width, int height);

class Game {
public:
    // Sets the asset root, the settings folder, the view size and `audio` (not
    // owned; null plays silently), then tells the application that launching
    // has finished: the splash screen runs. The host bridge is the caller's
    // to install. Only one Game may live at a time.
    Game(const GameOptions& options, engine::AudioBackend* audio);
    // Puts the engine back as it was at start-up: no scene, empty caches, the
    // silent audio; a later Game starts from scratch.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool launched() const { return launched_; }

    // One frame of game time (1/60 s), touches delivered first. While the app
    // is in the background nothing runs.
    void frame();

    // Draws the running scene over `rgba`: width() x height() pixels, 4 bytes
    // each (red, green, blue, alpha 255; rows from the top), 4-byte aligned.
    // False, drawing nothing, when the buffer is too small or misaligned.
    bool draw(std::span<uint8_t> rgba);
    int width() const { return width_; }
    int height() const { return height_; }

    // The view changed size (a rotation, split screen); false for a size out
    // of range, which is ignored.
    bool resize(int width, int height);

    // Touches in view pixels (origin top-left), delivered at the next frame.
    // Touches in the background and touches at a point that is not a number
    // are dropped. Returns how many were taken.
    size_t touches(engine::TouchPhase phase, std::span<const engine::TouchInput> touches);

    // The app goes to the background and comes back (the application events
    // of start-up). Repeated calls change nothing.
    void pause();
    void resume();
    bool paused() const { return paused_; }

private:
    AppDelegate app_;
    engine::SoftwareRenderer renderer_;
    std::vector<engine::TouchInput> taken_;  // the touches of one event, reused
    int width_;
    int height_;
    bool launched_ = false;
    bool paused_ = false;
};

}  // namespace phone
