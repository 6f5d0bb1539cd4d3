// The phone's audio: every call goes to static methods of the host's Java
// audio class, which plays the files (on Android with MediaPlayer for the
// music and SoundPool for the effects). What the engine asks about (is the
// music playing, the volumes) is answered here, so no call waits on Java.
#pragma once

#include <jni.h>

#include <array>
#include <span>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/platform/jni/JniSupport.h"

namespace engine {

class JniAudio final : public AudioBackend {
public:
    // The Java methods, all static, with their signatures. Paths are the
    // game's relative asset paths; an effect carries the id the engine gave
    // it (never 0), by which it is stopped later.
    enum Method {
        PlayMusic,       // playMusic(String path, boolean loop)
        PauseMusic,      // pauseMusic()
        ResumeMusic,     // resumeMusic()
        StopMusic,       // stopMusic()
        MusicVolume,     // setMusicVolume(float volume), 0..1
        PlayEffect,      // playEffect(String path, boolean loop, int id)
        StopEffect,      // stopEffect(int id)
        PauseAll,        // pauseAllEffects()
        ResumeAll,       // resumeAllEffects()
        StopAll,         // stopAllEffects()
        EffectsVolume,   // setEffectsVolume(float volume), 0..1
        kMethodCount
    };

    // Looks the methods up in `audioClass` (any local or global reference, or
    // null for none); run it on a thread that sees the host's classes. A
    // method that is missing is logged once here and its calls are skipped.
    // `vm` must outlive the backend; calls may come from any thread.
    JniAudio(JavaVM* vm, jclass audioClass, jni::LogFunction log = {});
    ~JniAudio() override;
    JniAudio(const JniAudio&) = delete;
    JniAudio& operator=(const JniAudio&) = delete;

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

private:
    // Calls one method; `path`, when given, is made into its first argument.
    // A method the class lacks, or a thread the JVM refuses, skips the call.
    void call(Method method, std::span<jvalue> args = {}, const std::string_view* path = nullptr);
    JNIEnv* env() const;

    JavaVM* vm_;
    jclass class_ = nullptr;  // global reference
    std::array<jmethodID, kMethodCount> methods_{};
    jni::LogFunction log_;

    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    EffectId nextEffect_ = 1;
};

}  // namespace engine
