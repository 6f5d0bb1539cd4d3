/*
 * Models what would be sounding without playing anything. Each playback call updates the state
 * fields first and then hands an Event to record(), which stamps the game time, tells the onEvent
 * listener and appends to the bounded deque. Calls that change nothing, such as pausing stopped
 * music, are recorded too, so the record shows what was asked and the fields show what came of it.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace engine {

void RecordingAudio::record(Event e) {
    e.time = Director::instance().time();
    // The listener runs before the limit is checked, so it hears every event even at limit 0.
    if (onEvent) onEvent(e);
    // Without this return, a limit of 0 would reach pop_front() on an empty deque, which is
    // undefined.
    if (limit_ == 0) return;
    if (events_.size() >= limit_) events_.pop_front();
    events_.push_back(std::move(e));
}

void RecordingAudio::setEventLimit(size_t limit) {
    limit_ = limit;
    while (events_.size() > limit_) events_.pop_front();
}

void RecordingAudio::playMusic(std::string_view path, bool loop) {
    musicFile_ = std::string(path);
    musicPlaying_ = true;
    musicPaused_ = false;
    record({0, Op::PlayMusic, musicFile_, loop, 0, 0});
}

void RecordingAudio::pauseMusic() {
    if (musicPlaying_) musicPaused_ = true;
    record({0, Op::PauseMusic, {}, false, 0, 0});
}

void RecordingAudio::resumeMusic() {
    musicPaused_ = false;
    record({0, Op::ResumeMusic, {}, false, 0, 0});
}

void RecordingAudio::stopMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    record({0, Op::StopMusic, {}, false, 0, 0});
}

void RecordingAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    record({0, Op::MusicVolume, {}, false, 0, musicVolume_});
}

EffectId RecordingAudio::playEffect(std::string_view path, bool loop) {
    const EffectId id = nextId_++;
    // One-shots get an id but no entry here, so stopping one later erases nothing.
    if (loop) looping_[id] = {std::string(path), true, false};
    record({0, Op::PlayEffect, std::string(path), loop, id, 0});
    return id;
}

void RecordingAudio::stopEffect(EffectId id) {
    looping_.erase(id);
    record({0, Op::StopEffect, {}, false, id, 0});
}

void RecordingAudio::pauseAllEffects() {
    effectsPaused_ = true;
    for (auto& [id, e] : looping_) e.paused = true;
    record({0, Op::PauseAll, {}, false, 0, 0});
}

void RecordingAudio::resumeAllEffects() {
    effectsPaused_ = false;
    for (auto& [id, e] : looping_) e.paused = false;
    record({0, Op::ResumeAll, {}, false, 0, 0});
}

void RecordingAudio::stopAllEffects() {
    looping_.clear();
    record({0, Op::StopAll, {}, false, 0, 0});
}

void RecordingAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    record({0, Op::EffectsVolume, {}, false, 0, effectsVolume_});
}

std::vector<std::string> RecordingAudio::playedEffects() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e.op == Op::PlayEffect) out.push_back(e.file);
    return out;
}

std::vector<std::string> RecordingAudio::loopingEffects() const {
    std::vector<std::string> out;
    // Files come out in id order; paused loops are included, and a file looped twice appears
    // twice.
    for (const auto& [id, e] : looping_) out.push_back(e.file);
    return out;
}

}  // namespace engine
