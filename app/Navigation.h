// Changes of screen by class name or activity number, through the screen
// registry, so that a screen can lead to another without including it and a
// screen that is not built yet is simply not reached.
#pragma once

#include <string_view>

#include "engine/core/Director.h"

namespace app {

// Replaces the running scene with a new scene of the named screen. Returns
// false (and changes nothing) when no such screen is registered.
//
// Leaving an activity screen (one registered with an activity number) stops
// every sound effect still playing, so no screen stops its own; the music is
// not touched. A sound meant to be heard on the way out (the home button's
// click) is played after this call, over the next screen.

bool replaceWith(std::string_view screen, engine::Transition transition = engine::Transition::None,
                 double duration = 0);

// The same for the screen registered for an activity number.
bool replaceWithActivity(int activity);

// What leaving the running screen does before the next one is built (the
// rule above). replaceWith does it; code that replaces the scene itself (the
// desktop player's `start`) calls it first.
void leaveRunningScreen();

}  // namespace app
