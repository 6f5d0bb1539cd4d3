// The player's script language: one command a line, '#' starts a comment,
// coordinates in design-space points, durations in game seconds.
//
// Parsing checks every line before anything runs, so a bad line stops the
// player before the game has moved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"

namespace desktop {

// Longest stretch of game time one command may ask for (a day), so that a
// typo cannot make a run that never ends.
inline constexpr double kMaxCommandSeconds = 24.0 * 3600.0;
inline constexpr int kMaxFingers = 10;

namespace cmd {
struct Wait { double seconds; };
struct Frames { int64_t count; };
// down / move / up of one finger.
struct Finger { engine::TouchPhase phase; engine::Vec2 at; int id; };
// Several fingers (ids 0, 1, ...) in one touch set.
struct Fingers { engine::TouchPhase phase; std::vector<engine::Vec2> at; };
struct Tap { engine::Vec2 at; };
struct Drag { engine::Vec2 from; engine::Vec2 to; double seconds; std::optional<int64_t> moves; };
struct Background {};
struct Foreground {};
struct Start { std::string screen; int baby; };
struct Dump { std::string label; };
struct Screenshot { std::string file; };
struct Seed { uint64_t value; };
struct Monkey { double seconds; std::optional<uint64_t> seed; };
// Starts each registered screen the run has not shown yet and plays on it.
struct VisitUnseen { double seconds; };
}  // namespace cmd

using CommandBody = std::variant<cmd::Wait, cmd::Frames, cmd::Finger, cmd::Fingers, cmd::Tap, cmd::Drag,
                                 cmd::Background, cmd::Foreground, cmd::Start, cmd::Dump, cmd::Screenshot,
                                 cmd::Seed, cmd::Monkey, cmd::VisitUnseen>;

struct Command {
    int line = 0;  // 1-based line in the script
    CommandBody body;
};

struct Script {
    std::string source;  // file name shown in messages
    std::vector<Command> commands;
};

// A bad line, or a command that cannot run; what() reads "source:line: message".
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& source, int line, const std::string& message);
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    int line_;
    std::string message_;
};

// Throws ScriptError naming the first bad line.
Script parseScript(std::string_view text, std::string source = "script");
// Reads and parses a file; a file that cannot be read is a ScriptError at line 0.
Script loadScript(const std::filesystem::path& file);

}  // namespace desktop
