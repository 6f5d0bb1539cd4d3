// Turns SDL's mouse and finger events into the engine's touches: the mouse is
// finger 0 while its left button is held, each real finger gets the lowest
// free id from 1 on. Positions are view pixels (the window's).
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Director.h"

namespace desktop {

struct TouchEvent {
    engine::TouchPhase phase;
    std::vector<engine::TouchInput> touches;
};

class WindowInput {
public:
    // The touch event an SDL event stands for, if any. `view` is the window size.
    std::optional<TouchEvent> translate(const SDL_Event& e, engine::Size view);
    // Every finger down now, as one touch set (to lift them all at once).
    std::vector<engine::TouchInput> fingersDown() const;
    void forgetAll();

private:
    int idFor(SDL_FingerID finger);

    bool mouseDown_ = false;
    engine::Vec2 mouseAt_;
    std::map<SDL_FingerID, int> fingerIds_;
    std::map<int, engine::Vec2> at_;
};

}  // namespace desktop
