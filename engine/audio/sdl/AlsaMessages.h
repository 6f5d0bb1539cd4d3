// The sound library's own messages: ALSA writes its complaints ("ALSA lib
// pcm.c: Unknown PCM default" and the like) straight to stderr while SDL looks
// for a device. Routed here into the engine's log instead, so they reach the
// trace and stay off the terminal when the log does (the player's -q).
#pragma once

namespace engine::alsa {

// Installs the handler (once; later calls do nothing). Messages may come from
// SDL's audio thread: they are kept until flushMessages() logs them.
void routeMessagesToLog();
// Logs the messages kept so far, on the caller's (the game's) thread.
void flushMessages();

}  // namespace engine::alsa
