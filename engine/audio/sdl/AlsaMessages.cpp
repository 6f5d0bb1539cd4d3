// ALSA's error handler pointed at the engine's log.
#include "engine/audio/sdl/AlsaMessages.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

#ifdef NESTLING_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace engine::alsa {
namespace {

// A device that keeps failing (underruns) must not grow the list without bound.
constexpr std::size_t kMaxKept = 64;

// The mutex guards both lines and dropped, which the ALSA handler fills and flushMessages()
// empties, possibly on different threads.
struct Kept {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::size_t dropped = 0;
};

Kept& kept() {
    static Kept k;
    return k;
}

#ifdef NESTLING_HAVE_ALSA
// Formats into stack buffers before taking the lock, so the lock covers just the append; vsnprintf
// cuts text past 511 characters.
extern "C" void keepAlsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    char where[160];
    std::snprintf(where, sizeof where, "%s:%d (%s)", file ? file : "?", line, function ? function : "?");
    std::string message = std::string("audio: ALSA ") + where + ": " + text;
    if (err) message += std::string(": ") + snd_strerror(err);
    Kept& k = kept();
    const std::lock_guard lock(k.mutex);
    // Once 64 lines wait, later ones are only counted: 70 messages before a flush leave 64 lines
    // and dropped at 6.
    if (k.lines.size() < kMaxKept) k.lines.push_back(std::move(message));
    else ++k.dropped;
}
#endif

}  // namespace

void routeMessagesToLog() {
#ifdef NESTLING_HAVE_ALSA
    static const bool installed = [] {
        snd_lib_error_set_handler(&keepAlsaMessage);
        return true;
    }();
    (void)installed;
#endif
}

void flushMessages() {
    std::vector<std::string> lines;
    std::size_t dropped = 0;
    {
        Kept& k = kept();
        const std::lock_guard lock(k.mutex);
        // The swaps empty the shared list and zero the count under the lock; logging follows after
        // its release, so a message arriving meanwhile need not wait for the log.
        lines.swap(k.lines);
        std::swap(dropped, k.dropped);
    }
    for (const auto& l : lines) log(l);
    if (dropped) logf("audio: %zu more ALSA messages not shown", dropped);
}

}  // namespace engine::alsa
