// A run with no window and no sound device: the script (or the built-in tour)
// is played as fast as the machine allows.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/Options.h"
#include "desktop/Script.h"
#include "desktop/Trace.h"

namespace desktop {

// Exit statuses of the player.
inline constexpr int kExitOk = 0;
inline constexpr int kExitScriptFailed = 1;  // a command could not run, or the run was stopped
inline constexpr int kExitBadInput = 2;      // bad options or a bad script line

// Where headless runs put the photos the game saves, inside the data folder,
// unless --gallery names a folder.
inline constexpr const char* kHeadlessGallery = "gallery";

// "37 screenshots in DIR" or, where a script wrote elsewhere too,
// "3 screenshots in DIR, 1 in OTHER": each folder once, in first-written order.
std::string screenshotSummary(const std::vector<std::filesystem::path>& files);

// The built-in tour of every screen built so far.
std::filesystem::path tourScript();

// What a run needs before the game starts, checked so that a run that cannot
// go right stops before anything has happened (the trace file included).
struct PreparedRun {
    std::optional<Script> script;
    std::unique_ptr<Trace> trace;
    int exitCode = kExitOk;  // anything else: stop with `message`
    std::string message;
};

// In this order: the asset folder exists; the script reads, every line is good
// and each `start` names a screen of this build; the trace will not overwrite
// the script; then the trace file is created.
PreparedRun prepareRun(const PlayerOptions& options, const std::optional<std::filesystem::path>& scriptFile);

// Plays the script, or the tour when there is none. Messages go to `out`
// (where the tour wrote its screenshots) and `err`. Returns the exit status.
int runHeadless(const PlayerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace desktop
