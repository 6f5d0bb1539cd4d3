// Window play: the game in a resizable SDL window, the mouse as one finger,
// real multi-touch where the device has it, sound through the mixer.
#pragma once

#include <ostream>

#include "desktop/Options.h"

namespace desktop {

// Plays until the window closes or Esc is pressed. With a script, the script
// runs first at real speed (live input waits until it ends) and play goes on
// afterwards. Returns the exit status.
int runWindow(const PlayerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace desktop
