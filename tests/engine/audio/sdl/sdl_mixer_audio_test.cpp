// The SDL_mixer backend: silent but consistent without a device (one log line),
// and with SDL's dummy audio device: looped music with pause and resume,
// effects on channels stopped by their ids, volumes, and missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/sdl/SdlMixerAudio.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

using namespace engine;
namespace fsys = std::filesystem;

namespace {

// A second of a quiet tone as 16-bit mono WAV.
std::vector<uint8_t> toneWav() {
    // One second at 22050 samples per second in one channel, two bytes a sample, makes 44100 bytes
    // of sound data.
    const uint32_t rate = 22050, samples = rate;
    std::vector<uint8_t> w;
    // Both writers put out the low byte first, as WAV wants it, by shifting the value, so the
    // bytes are the same whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { w.push_back(static_cast<uint8_t>(v)); w.push_back(static_cast<uint8_t>(v >> 8)); };
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows it: 36 bytes of chunk names, sizes and format fields, plus
    // the samples, 36 + 44100 = 44136 here.
    u32(36 + samples * 2);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The format chunk holds 16 bytes: plain PCM (1), one channel, the sample rate, bytes per
    // second, bytes per sample frame (2) and bits per sample (16). These must agree with the
    // sample data, or a decoder plays it wrongly or rejects it.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    u32(samples * 2);
    // A square wave that changes sign every 25 samples, so a period is 50 samples and the tone
    // 22050 / 50 = 441 Hz. The level of 300 out of 32767 keeps it quiet, and the cast keeps the
    // two's complement bits of -300.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25) % 2 ? 300 : -300));
    return w;
}

// Gives each test real files on disk to load, under a temporary asset root that is built before
// the test and deleted after it.
class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        root = fsys::temp_directory_path() / ("nestling-audio-" + std::to_string(::getpid()));
        fsys::create_directories(root / "sounds");
        const auto wav = toneWav();
        // The game's sounds keep ".mp3" names whatever their content, as the placeholder pack's do.
        for (const char* name : {"sounds/a.wav", "sounds/b.wav", "sounds/wav-named.mp3"})
            std::ofstream(root / name, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
        // From here on names such as "sounds/a.wav" resolve to the files just written.
        fs::setAssetRoot(root);
    }
    void TearDown() override { fsys::remove_all(root); }
    fsys::path root;
};

TEST_F(SdlMixerAudioTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    // The driver has to be chosen before init opens the device. The last argument, 1, replaces a
    // value already set in the environment or by an earlier test.
    SDL_setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    LogCapture log;
    SdlMixerAudio audio;
    EXPECT_FALSE(audio.init());
    // A second attempt must fail in the same way without adding a second log line.
    EXPECT_FALSE(audio.init());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no audio device"));

    // With no device the calls still keep the state a caller can ask for, so game code that tests
    // isMusicPlaying behaves as it would with sound.
    audio.playMusic("sounds/a.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    const EffectId a = audio.playEffect("sounds/a.wav", true), b = audio.playEffect("sounds/b.wav", false);
    // Ids stay non-zero and distinct even when nothing can be heard.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    audio.stopEffect(a);
    audio.setEffectsVolume(0.25f);
    // A volume above the range is held at 1, as the check on musicVolume shows.
    audio.setMusicVolume(2.f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.f);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Still the one line from init: none of the calls in between reported the absent device again.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SdlMixerAudioTest, EffectsPlayOnChannelsAndStopByTheirIds) {
    // SDL's dummy driver opens like a device but puts out no sound, so the real mixer path runs on
    // machines without audio hardware.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.init());
    // All three loop, so none can end by itself and the counts below do not depend on timing.
    const EffectId a = audio.playEffect("sounds/a.wav", true);
    const EffectId b = audio.playEffect("sounds/b.wav", true);
    const EffectId c = audio.playEffect("sounds/a.wav", true);
    EXPECT_EQ(audio.playingEffectCount(), 3);
    audio.stopEffect(b);
    EXPECT_EQ(audio.playingEffectCount(), 2);
    audio.stopEffect(b);  // twice is harmless
    audio.pauseAllEffects();
    EXPECT_EQ(audio.playingEffectCount(), 2);  // paused, not gone
    audio.resumeAllEffects();
    audio.stopEffect(a);
    EXPECT_EQ(audio.playingEffectCount(), 1);
    audio.stopAllEffects();
    EXPECT_EQ(audio.playingEffectCount(), 0);
    // This id went with stopAllEffects, so stopping it again must do nothing.
    audio.stopEffect(c);

    // More looping effects than channels: the mixer makes room.
    std::set<EffectId> ids;
    // SDL_mixer starts with eight channels, so forty loops fit only if channels are added. An
    // effect pushed out to make room would lower the count below.
    for (int i = 0; i < 40; ++i) ids.insert(audio.playEffect("sounds/a.wav", true));
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(audio.playingEffectCount(), 40);
    audio.stopAllEffects();
}

TEST_F(SdlMixerAudioTest, LoopedMusicPausesResumesAndStops) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.init());
    audio.playMusic("sounds/a.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.setMusicVolume(0.5f);
    // An argument of -1 asks for the volume without changing it. Half of MIX_MAX_VOLUME (128) is
    // 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    // New music starts with no stop before it and takes the place of the old.
    audio.playMusic("sounds/b.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    // This file has WAV content under an .mp3 name, so loading must go by the content and not by
    // the extension.
    audio.playMusic("sounds/wav-named.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SdlMixerAudioTest, MissingSoundsAreLoggedOnceAndPlayNothing) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.init());
    // The capture begins after init, so the count below is about the absent files alone.
    LogCapture log;
    // A failed play still returns a non-zero id, so a caller cannot tell from the id that nothing
    // sounds.
    for (int i = 0; i < 3; ++i) EXPECT_NE(audio.playEffect("sounds/missing.mp3", false), 0u);
    EXPECT_FALSE(audio.preloadEffect("sounds/missing.mp3"));
    EXPECT_EQ(audio.playingEffectCount(), 0);
    audio.playMusic("sounds/missing.ogg", true);
    audio.playMusic("sounds/missing.ogg", true);
    // One line for each absent file: the effect was asked for four times, counting the preload,
    // and the music twice.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("sounds/missing.mp3"));
    EXPECT_TRUE(log.contains("sounds/missing.ogg"));
}

TEST_F(SdlMixerAudioTest, TheMixerDecodesMp3OggAndWav) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.init());
    std::set<std::string> music, chunks;
    // The decoders depend on how SDL_mixer was built and on what it could load, so a build without
    // one of these formats fails here and not as a silent game. Music and effects have separate
    // lists, and both are checked.
    for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i) music.insert(Mix_GetMusicDecoder(i));
    for (int i = 0; i < Mix_GetNumChunkDecoders(); ++i) chunks.insert(Mix_GetChunkDecoder(i));
    for (const char* d : {"MP3", "OGG", "WAVE"}) {
        EXPECT_TRUE(music.count(d)) << "music decoder " << d;
        EXPECT_TRUE(chunks.count(d)) << "effect decoder " << d;
    }
}

// The main menu's volume button plays its click and then sets the volume:
// muting, the click is still heard; unmuting, the click stays silent.
TEST_F(SdlMixerAudioTest, AVolumeChangeAppliesToEffectsStartedAfterIt) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.init());
    struct Step {
        float volumeBefore;
        float volumeAfter;
    };
    // Each step begins at the volume the one before it ended with: 1, 0, 1, 0.5, 0.5. The first
    // relies on the starting volume being 1.
    const Step steps[] = {{1.f, 0.f}, {0.f, 1.f}, {1.f, 0.5f}, {0.5f, 0.5f}};
    std::vector<std::pair<EffectId, float>> sounding;  // looped, so they go on sounding
    for (const Step& step : steps) {
        SCOPED_TRACE(step.volumeBefore);
        ASSERT_FLOAT_EQ(audio.effectsVolume(), step.volumeBefore);
        const EffectId click = audio.playEffect("sounds/a.wav", true);
        audio.setEffectsVolume(step.volumeAfter);
        sounding.emplace_back(click, step.volumeBefore);
        // Every effect started so far is checked again after each change. After the second step,
        // for example, the first click is still at 1 and the second still at 0. The tolerance is
        // one step of the mixer's integer volume, 1/128.
        for (const auto& [id, volume] : sounding) EXPECT_NEAR(audio.effectVolume(id), volume, 1.0 / MIX_MAX_VOLUME);
    }
    const EffectId later = audio.playEffect("sounds/b.wav", false);
    EXPECT_NEAR(audio.effectVolume(later), 0.5f, 1.0 / MIX_MAX_VOLUME);
    audio.stopEffect(sounding[0].first);
    // An id that no longer sounds has the volume -1, which cannot be mistaken for a muted effect
    // at 0.
    EXPECT_EQ(audio.effectVolume(sounding[0].first), -1.f);

    // Grown channels start at the volume of their first effect too.
    audio.setEffectsVolume(0.25f);
    std::vector<EffectId> many;
    for (int i = 0; i < 40; ++i) many.push_back(audio.playEffect("sounds/a.wav", true));
    for (EffectId id : many) EXPECT_NEAR(audio.effectVolume(id), 0.25f, 1.0 / MIX_MAX_VOLUME);
    // The second click began muted. Neither the new volume nor the growth in channels may make it
    // heard.
    EXPECT_NEAR(audio.effectVolume(sounding[1].first), 0.f, 1.0 / MIX_MAX_VOLUME);
    audio.stopAllEffects();
}

}  // namespace
