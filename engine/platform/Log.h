// The engine's log: one line per diagnostic. Goes to stderr unless a sink is set.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

void log(std::string_view line);
// printf-style formatting.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Adds a sink that also receives every line (the player's trace); returns an id for removal.
int addLogListener(LogSink sink);
void removeLogListener(int id);
// Silences stderr output (tests and headless runs with their own trace).
void setLogToStderr(bool enabled);

// Collects log lines while it lives; stderr stays quiet meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    int id_;
    bool wasToStderr_;
};

// Held on a worker thread: the lines that thread logs while it lives are kept
// here instead of reaching stderr and the sinks, which belong to the game
// thread. take() hands them over to be logged there.
class ThreadLogBuffer {
public:
    ThreadLogBuffer();
    ~ThreadLogBuffer();
    ThreadLogBuffer(const ThreadLogBuffer&) = delete;
    ThreadLogBuffer& operator=(const ThreadLogBuffer&) = delete;

    std::vector<std::string> take() { return std::exchange(lines_, {}); }

private:
    friend void log(std::string_view line);
    std::vector<std::string> lines_;
    ThreadLogBuffer* outer_;
};

}  // namespace engine
