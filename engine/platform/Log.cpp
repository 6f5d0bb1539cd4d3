/*
 * Routes each line to the calling thread's innermost ThreadLogBuffer or, without one, to stderr
 * and the listeners. The stderr flag and the listeners share one LogState that takes no lock, so
 * other threads must hold a buffer while they log. LogCapture is itself a listener that turns
 * stderr off while it lives.
 */
#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::map<int, LogSink> listeners;
    int nextId = 1;
    bool toStderr = true;
};
LogState& state() {
    static LogState s;
    return s;
}
thread_local ThreadLogBuffer* t_buffer = nullptr;
}  // namespace

// Buffers nest: each remembers the one it displaced and puts it back, so they must end in reverse
// order.
ThreadLogBuffer::ThreadLogBuffer() : outer_(t_buffer) { t_buffer = this; }
ThreadLogBuffer::~ThreadLogBuffer() { t_buffer = outer_; }

void log(std::string_view line) {
    if (t_buffer) {
        t_buffer->lines_.emplace_back(line);
        return;
    }
    LogState& s = state();
    if (s.toStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    // Copy: a listener may remove itself.
    auto listeners = s.listeners;
    for (auto& [id, sink] : listeners) sink(line);
}

void logf(const char* format, ...) {
    // vsnprintf cuts longer messages, so a formatted line carries at most 1023 bytes.
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    log(buf);
}

int addLogListener(LogSink sink) {
    LogState& s = state();
    const int id = s.nextId++;
    s.listeners[id] = std::move(sink);
    return id;
}

void removeLogListener(int id) { state().listeners.erase(id); }
void setLogToStderr(bool enabled) { state().toStderr = enabled; }

LogCapture::LogCapture() : wasToStderr_(state().toStderr) {
    state().toStderr = false;
    id_ = addLogListener([this](std::string_view l) { lines_.emplace_back(l); });
}

LogCapture::~LogCapture() {
    removeLogListener(id_);
    state().toStderr = wasToStderr_;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
