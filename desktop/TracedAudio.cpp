// Trace lines of the audio calls.
#include "desktop/TracedAudio.h"

#include "desktop/Trace.h"

namespace desktop {
namespace {
// {"op":op, ...fields} under the event `ev`.
void audio(Trace* t, const char* ev, const char* op, TraceFields fields) {
    if (!t) return;
    // Put in front so that "op" prints right after "t" and "ev": playMusic("a", true) gives op,
    // file, loop.
    fields.insert(fields.begin(), TraceField{"op", op});
    t->event(ev, fields);
}
// Music and effects share op names such as "play" and "volume"; the event name tells them apart.
void music(Trace* t, const char* op, TraceFields fields = {}) { audio(t, "music", op, std::move(fields)); }
void sound(Trace* t, const char* op, TraceFields fields = {}) { audio(t, "sound", op, std::move(fields)); }
}  // namespace

void TracedAudio::playMusic(std::string_view path, bool loop) {
    inner_.playMusic(path, loop);
    music(trace_, "play", {{"file", path}, {"loop", loop}});
}
void TracedAudio::pauseMusic() {
    inner_.pauseMusic();
    music(trace_, "pause");
}
void TracedAudio::resumeMusic() {
    inner_.resumeMusic();
    music(trace_, "resume");
}
void TracedAudio::stopMusic() {
    inner_.stopMusic();
    music(trace_, "stop");
}
void TracedAudio::setMusicVolume(float volume) {
    inner_.setMusicVolume(volume);
    // The backend gets the volume as given; only the traced copy is rounded, so 0.2f prints as
    // 0.2.
    music(trace_, "volume", {{"value", traceNumber(volume)}});
}

engine::EffectId TracedAudio::playEffect(std::string_view path, bool loop) {
    // The id is known only after the inner backend has taken the call, so the trace line has to
    // come second. A later "stop" line carries the id given to stopEffect(), which lets a reader
    // pair the two.
    const engine::EffectId id = inner_.playEffect(path, loop);
    sound(trace_, "play", {{"file", path}, {"loop", loop}, {"id", id}});
    return id;
}
void TracedAudio::stopEffect(engine::EffectId id) {
    inner_.stopEffect(id);
    sound(trace_, "stop", {{"id", id}});
}
void TracedAudio::pauseAllEffects() {
    inner_.pauseAllEffects();
    sound(trace_, "pause-all");
}
void TracedAudio::resumeAllEffects() {
    inner_.resumeAllEffects();
    sound(trace_, "resume-all");
}
void TracedAudio::stopAllEffects() {
    inner_.stopAllEffects();
    sound(trace_, "stop-all");
}
void TracedAudio::setEffectsVolume(float volume) {
    inner_.setEffectsVolume(volume);
    sound(trace_, "volume", {{"value", traceNumber(volume)}});
}

}  // namespace desktop
