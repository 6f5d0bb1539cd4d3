// A silent audio backend that records every call in order with the game time,
// and keeps the state a real backend would have (what plays, volumes).
//
// Only the most recent calls are kept (eventLimit()), so a run of any length
// holds a bounded record; the state does not depend on the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class RecordingAudio final : public AudioBackend {
public:
    enum class Op { PlayMusic, PauseMusic, ResumeMusic, StopMusic, MusicVolume,
                    PlayEffect, StopEffect, PauseAll, ResumeAll, StopAll, EffectsVolume };

    struct Event {
        double time = 0;  // game seconds
        Op op{};
        std::string file;
        bool loop = false;
        EffectId id = 0;
        float value = 0;
    };

    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    void playMusic(std::string_view path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }

    EffectId playEffect(std::string_view path, bool loop) override;
    void stopEffect(EffectId id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    // Enough for any test's worth of play; a player that keeps its own record
    // (the trace) asks for fewer.
    static constexpr size_t kDefaultEventLimit = 100000;

    // The most recent calls, oldest first.
    const std::deque<Event>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Keeps at most `limit` calls (0: none), dropping the oldest.
    void setEventLimit(size_t limit);
    size_t eventLimit() const { return limit_; }
    // Files of every effect played among the recorded calls, in order.
    std::vector<std::string> playedEffects() const;
    // Looped effects still sounding (one-shot effects are taken as finished at once).
    std::vector<std::string> loopingEffects() const;
    const std::string& musicFile() const { return musicFile_; }
    bool musicPaused() const { return musicPaused_; }
    bool effectsPaused() const { return effectsPaused_; }

    // Called after every recorded event (the player's trace).
    std::function<void(const Event&)> onEvent;

private:
    void record(Event e);

    std::deque<Event> events_;
    size_t limit_ = kDefaultEventLimit;
    std::map<EffectId, Effect> looping_;
    EffectId nextId_ = 1;
    std::string musicFile_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

}  // namespace engine
