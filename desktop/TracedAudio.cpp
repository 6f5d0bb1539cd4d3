// Trace lines of the audio calls.
#include "desktop/TracedAudio.h"

#include "desktop/Trace.h"

namespace desktop {
namespace {
void music(Trace* t, const char* op, Json fields = Json::object()) {
    if (!t) return;
    Json f = Json::object();
    f["op"] = op;
    for (auto it = fields.begin(); it != fields.end(); ++it) f[it.key()] = it.value();
    t->event("music", f);
}
void sound(Trace* t, const char* op, Json fields = Json::object()) {
    if (!t) return;
    Json f = Json::object();
    f["op"] = op;
    for (auto it = fields.begin(); it != fields.end(); ++it) f[it.key()] = it.value();
    t->event("sound", f);
}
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
    music(trace_, "volume", {{"value", traceNumber(volume)}});
}

engine::EffectId TracedAudio::playEffect(std::string_view path, bool loop) {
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
