// A run with no window and no sound device: the script (or the built-in tour)
// is played as fast as the machine allows.
#pragma once

#include <filesystem>
#include <ostream>

#include "desktop/Options.h"

namespace desktop {

// Exit statuses of the player.
inline constexpr int kExitOk = 0;
inline constexpr int kExitScriptFailed = 1;  // a command could not run, or the run was stopped
inline constexpr int kExitBadInput = 2;      // bad options or a bad script line

// Where headless runs put the photos the game saves, inside the data folder,
// unless --gallery names a folder.
inline constexpr const char* kHeadlessGallery = "gallery";

// The built-in tour of every screen built so far.
std::filesystem::path tourScript();

// Plays the script, or the tour when there is none. Messages go to `out`
// (where the tour wrote its screenshots) and `err`. Returns the exit status.
int runHeadless(const PlayerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace desktop
