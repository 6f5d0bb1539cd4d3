// The SDL_mixer backend of the audio API: one music stream (looped or once)
// and sound effects on mixer channels, each play returning its own id; wav,
// ogg and mp3. Files are relative asset paths, loaded on first use and kept.
//
// Without an audio device init() fails, says so once in the log, and the
// backend stays silent: every call still keeps the state a game can ask about
// (what music plays, volumes), so the game runs the same, only without sound.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudio final : public AudioBackend {
public:
    SdlMixerAudio() = default;
    // Frees every sound and closes the device; unsets itself as the process's audio.
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // Opens the audio device (SDL's audio subsystem and the mixer). False, and
    // one log line, when there is no device; later calls then fail quietly.
    bool init(int frequency = 44100, int mixChannels = 32);
    bool isOpen() const { return open_; }

    void playMusic(std::string_view path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }

    EffectId playEffect(std::string_view path, bool loop) override;
    void stopEffect(EffectId id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    // Loads an effect ahead of its first play; false when it cannot be read.
    bool preloadEffect(std::string_view path);
    // Effects still sounding (looped ones until stopped).
    int playingEffectCount() const;
    // The volume (0..1) an effect sounds at, read back from its mixer
    // channel; -1 when it is not sounding. An effect keeps the effects volume
    // it started with: a change applies to effects started after it.
    float effectVolume(EffectId id) const;

private:
    // SDL's audio subsystem and the mixer; false, and one log line, without a device.
    bool openDevice(int frequency);
    Mix_Chunk* chunk(std::string_view path);
    // A channel nothing sounds on (growing the mixer up to a bound), or -1.
    int freeChannel();
    void reportMissing(std::string_view path, const char* why);

    bool open_ = false;
    bool failed_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::set<std::string, std::less<>> missing_;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    bool musicOn_ = false;  // started and not stopped (also while silent)
    bool musicPaused_ = false;
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    std::map<EffectId, Playing> playing_;
    std::vector<EffectId> channelOwner_;
    EffectId nextId_ = 1;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

}  // namespace engine
