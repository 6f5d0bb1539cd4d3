// The audio API the game uses: one background music track and sound effects.
// Calls go to the current backend: the recording backend in tests and headless
// runs, the SDL_mixer one when the player has an audio device.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Effect ids are never 0; 0 means "no effect".
using EffectId = unsigned;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(std::string_view path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // True while music plays; false when stopped, paused or never started.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1
    virtual float musicVolume() const = 0;

    virtual EffectId playEffect(std::string_view path, bool loop) = 0;
    virtual void stopEffect(EffectId id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // 0..1, for effects started after the call; effects already playing keep
    // the volume they started with (a click played just before muting is heard).
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
};

// The process-wide audio. Until a backend is set, a silent recording backend is used.
class Audio {
public:
    static AudioBackend& get();
    // The backend is not owned; null restores the built-in silent one.
    static void setBackend(AudioBackend* backend);
};

}  // namespace engine
