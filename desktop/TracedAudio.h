// An audio backend that passes every call to another backend and writes it to
// the trace: the recording backend headless, the mixer in a window.
#pragma once

#include "engine/audio/Audio.h"

namespace desktop {

class Trace;

class TracedAudio final : public engine::AudioBackend {
public:
    // Neither is owned; `trace` may be null (nothing is written).
    TracedAudio(engine::AudioBackend& inner, Trace* trace) : inner_(inner), trace_(trace) {}

    void playMusic(std::string_view path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return inner_.isMusicPlaying(); }
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return inner_.musicVolume(); }

    engine::EffectId playEffect(std::string_view path, bool loop) override;
    void stopEffect(engine::EffectId id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return inner_.effectsVolume(); }

private:
    engine::AudioBackend& inner_;
    Trace* trace_;
};

}  // namespace desktop
