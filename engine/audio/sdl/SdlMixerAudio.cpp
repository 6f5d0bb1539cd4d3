#include "engine/audio/sdl/SdlMixerAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/sdl/AlsaMessages.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr int kMaxChannels = 128;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlMixerAudio::~SdlMixerAudio() {
    if (&Audio::get() == this) Audio::setBackend(nullptr);
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlMixerAudio::init(int frequency, int mixChannels) {
    if (open_) return true;
    if (failed_) return false;
    alsa::routeMessagesToLog();
    const bool ok = openDevice(frequency);
    alsa::flushMessages();  // SDL's search for a device is what makes ALSA talk
    if (!ok) return false;
    open_ = true;
    const int n = Mix_AllocateChannels(std::clamp(mixChannels, 1, kMaxChannels));
    channelOwner_.assign(static_cast<size_t>(n), 0);
    Mix_VolumeMusic(mixVolume(musicVolume_));
    Mix_Volume(-1, mixVolume(effectsVolume_));
    return true;
}

bool SdlMixerAudio::openDevice(int frequency) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        alsa::flushMessages();
        logf("audio: no audio device (%s); running silent", SDL_GetError());
        failed_ = true;
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        alsa::flushMessages();
        logf("audio: no audio device (%s); running silent", Mix_GetError());
        failed_ = true;
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void SdlMixerAudio::reportMissing(std::string_view path, const char* why) {
    if (missing_.emplace(path).second)
        logf("sound %.*s: %s", static_cast<int>(path.size()), path.data(), why);
}

void SdlMixerAudio::playMusic(std::string_view path, bool loop) {
    alsa::flushMessages();
    musicOn_ = true;
    musicPaused_ = false;
    if (!open_) {
        musicFile_ = std::string(path);
        return;
    }
    if (music_ && musicFile_ == path) {
        Mix_HaltMusic();
    } else {
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        musicFile_ = std::string(path);
        // By content, not by name: the loader that takes a path picks the
        // decoder from the extension and refuses a WAV stream named ".mp3".
        // Regular files only: opening a FIFO would block the game for ever.
        const std::string notFile = fs::whyNotRegularFile(fs::assetPath(path));
        SDL_RWops* rw = notFile.empty() ? SDL_RWFromFile(fs::assetPath(path).c_str(), "rb") : nullptr;
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) {
            reportMissing(path, notFile.empty() ? Mix_GetError() : notFile.c_str());
            return;
        }
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlMixerAudio::pauseMusic() {
    if (!musicOn_) return;
    musicPaused_ = true;
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudio::resumeMusic() {
    if (!musicOn_) return;
    musicPaused_ = false;
    if (open_) Mix_ResumeMusic();
}

void SdlMixerAudio::stopMusic() {
    musicOn_ = false;
    musicPaused_ = false;
    if (open_) Mix_HaltMusic();
}

bool SdlMixerAudio::isMusicPlaying() const {
    if (!musicOn_ || musicPaused_) return false;
    // Silent, or the file could not be read: the game still takes the music as on.
    if (!open_ || !music_) return true;
    // A track played once ends by itself.
    return Mix_PlayingMusic() != 0;
}

void SdlMixerAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

Mix_Chunk* SdlMixerAudio::chunk(std::string_view path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    if (missing_.find(path) != missing_.end() || !open_) return nullptr;
    const std::string notFile = fs::whyNotRegularFile(fs::assetPath(path));
    Mix_Chunk* c = notFile.empty() ? Mix_LoadWAV(fs::assetPath(path).c_str()) : nullptr;
    if (!c) {
        reportMissing(path, notFile.empty() ? Mix_GetError() : notFile.c_str());
        return nullptr;
    }
    chunks_.emplace(std::string(path), c);
    return c;
}

bool SdlMixerAudio::preloadEffect(std::string_view path) { return chunk(path) != nullptr; }

int SdlMixerAudio::freeChannel() {
    int ch = Mix_GroupAvailable(-1);
    if (ch >= 0) return ch;
    // Every channel is busy: make room, up to a bound.
    const int now = Mix_AllocateChannels(-1);
    if (now >= kMaxChannels) return -1;
    const int grown = Mix_AllocateChannels(std::min(kMaxChannels, now * 2));
    channelOwner_.resize(static_cast<size_t>(grown), 0);
    return Mix_GroupAvailable(-1);
}

EffectId SdlMixerAudio::playEffect(std::string_view path, bool loop) {
    alsa::flushMessages();  // what the audio thread had to say since
    const EffectId id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    Mix_Chunk* c = chunk(path);
    if (!c) return id;
    // The channel gets today's effects volume before it sounds; effects
    // already playing keep the volume they started with.
    int ch = freeChannel();
    if (ch < 0) return id;
    Mix_Volume(ch, mixVolume(effectsVolume_));
    ch = Mix_PlayChannel(ch, c, loop ? -1 : 0);
    if (ch < 0) return id;
    if (static_cast<size_t>(ch) >= channelOwner_.size()) channelOwner_.resize(static_cast<size_t>(ch) + 1, 0);
    // The channel's previous effect has ended; forget it.
    if (const EffectId old = channelOwner_[static_cast<size_t>(ch)]) playing_.erase(old);
    channelOwner_[static_cast<size_t>(ch)] = id;
    playing_[id] = {ch, c};
    return id;
}

void SdlMixerAudio::stopEffect(EffectId id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return;
    const int ch = it->second.channel;
    if (open_ && channelOwner_[static_cast<size_t>(ch)] == id && Mix_GetChunk(ch) == it->second.chunk) {
        Mix_HaltChannel(ch);
        channelOwner_[static_cast<size_t>(ch)] = 0;
    }
    playing_.erase(it);
}

void SdlMixerAudio::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerAudio::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlMixerAudio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
    playing_.clear();
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
}

// Only effects started from now on take the new volume (each play sets its
// channel's), so a click played just before muting is still heard.
void SdlMixerAudio::setEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.f, 1.f); }

float SdlMixerAudio::effectVolume(EffectId id) const {
    auto it = playing_.find(id);
    if (!open_ || it == playing_.end()) return -1.f;
    const int ch = it->second.channel;
    if (!Mix_Playing(ch) || channelOwner_[static_cast<size_t>(ch)] != id) return -1.f;
    return static_cast<float>(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME;
}

int SdlMixerAudio::playingEffectCount() const {
    if (!open_) return 0;
    int n = 0;
    for (const auto& [id, p] : playing_)
        if (Mix_Playing(p.channel) && channelOwner_[static_cast<size_t>(p.channel)] == id) ++n;
    return n;
}

}  // namespace engine
