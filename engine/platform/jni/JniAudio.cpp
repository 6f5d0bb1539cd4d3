// Audio calls handed to the host's Java audio class.
#include "engine/platform/jni/JniAudio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Turns the engine's audio requests into calls to static Java methods. The constructor pins the
// host class with a global reference and looks up one method id per table row. Each public method
// then updates the playback state kept here, packs its arguments as jvalue and passes them to
// call(). That one place checks the id, gets the thread's env, builds the path string and clears
// exceptions. A missing class or method leaves a null id, so the request is dropped while the
// state here still changes.
struct MethodInfo {
    const char* name;
    const char* signature;
};

// Indexed by the Method enum, so the rows must keep the enum's order: a swapped pair would send
// the wrong Java method a mismatched argument list.
constexpr std::array<MethodInfo, JniAudio::kMethodCount> kMethods{{
    {"playMusic", "(Ljava/lang/String;Z)V"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"stopMusic", "()V"},
    {"setMusicVolume", "(F)V"},
    {"playEffect", "(Ljava/lang/String;ZI)V"},
    {"stopEffect", "(I)V"},
    {"pauseAllEffects", "()V"},
    {"resumeAllEffects", "()V"},
    {"stopAllEffects", "()V"},
    {"setEffectsVolume", "(F)V"},
}};

// A volume the Java side can take: 0..1, and a value that is not a number
// leaves the volume as it was.
float clampVolume(float volume, float previous) {
    // Tested before clamping because each comparison with NaN is false, so std::clamp would hand
    // the NaN through.
    if (std::isnan(volume)) return previous;
    return std::clamp(volume, 0.f, 1.f);
}

jvalue boolean(bool b) {
    jvalue v{};
    v.z = b ? JNI_TRUE : JNI_FALSE;
    return v;
}

jvalue integer(EffectId id) {
    jvalue v{};
    v.i = static_cast<jint>(id);
    return v;
}

jvalue real(float f) {
    jvalue v{};
    v.f = f;
    return v;
}

}  // namespace

JniAudio::JniAudio(JavaVM* vm, jclass audioClass, jni::LogFunction log)
    : vm_(vm), log_(log ? std::move(log) : jni::LogFunction([](std::string_view line) { engine::log(line); })) {
    if (!audioClass) {
        log_("audio: no host audio class; the game plays silently");
        return;
    }
    JNIEnv* env = this->env();
    if (!env) return;
    // The caller's reference may be a local one, which dies with its native frame and is valid on
    // one thread only.
    class_ = static_cast<jclass>(env->NewGlobalRef(audioClass));
    for (size_t i = 0; i < kMethods.size(); ++i) {
        methods_[i] = env->GetStaticMethodID(class_, kMethods[i].name, kMethods[i].signature);
        if (!methods_[i]) {
            // A failed lookup leaves a NoSuchMethodError pending, and the next GetStaticMethodID
            // must not run with it.
            env->ExceptionClear();
            log_(std::string("audio: the host has no static ") + kMethods[i].name + kMethods[i].signature +
                 "; those calls are skipped");
        }
    }
}

JniAudio::~JniAudio() {
    if (!class_) return;
    if (JNIEnv* env = this->env()) env->DeleteGlobalRef(class_);
}

JNIEnv* JniAudio::env() const {
    return jni::threadEnv(vm_, [this](std::string_view line) { log_("audio: " + std::string(line)); });
}

// When `path` is given, `args` must have a first slot left empty for it.
void JniAudio::call(Method method, std::span<jvalue> args, const std::string_view* path) {
    if (!methods_[method]) return;
    JNIEnv* env = this->env();
    if (!env) return;
    const char* name = kMethods[method].name;
    if (env->ExceptionCheck()) jni::clearStale(env, std::string("audio call ") + name, log_);
    // Declared outside the if so that the Java string outlives the call below; emplace is used
    // because LocalRef cannot be assigned.
    std::optional<jni::LocalRef<jstring>> text;
    if (path) {
        text.emplace(jni::newString(env, *path));
        if (!*text) {
            jni::clearException(env, std::string("audio call ") + name, log_);
            return;
        }
        args[0].l = text->get();
    }
    env->CallStaticVoidMethodA(class_, methods_[method], args.data());
    // An exception a host method throws must not reach the game.
    if (env->ExceptionCheck()) jni::clearException(env, std::string("audio call ") + name, log_);
}

void JniAudio::playMusic(std::string_view path, bool loop) {
    musicPlaying_ = true;
    musicPaused_ = false;
    jvalue args[2] = {{}, boolean(loop)};
    call(PlayMusic, args, &path);
}

void JniAudio::pauseMusic() {
    if (musicPlaying_) musicPaused_ = true;
    call(PauseMusic);
}

void JniAudio::resumeMusic() {
    musicPaused_ = false;
    call(ResumeMusic);
}

void JniAudio::stopMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    call(StopMusic);
}

void JniAudio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume, musicVolume_);
    jvalue args[1] = {real(musicVolume_)};
    call(MusicVolume, args);
}

EffectId JniAudio::playEffect(std::string_view path, bool loop) {
    // Ids stay positive Java ints; after 2^31 - 1 effects they start again at 1.
    const EffectId id = nextEffect_;
    // Id 2147483647 is followed by 1, not 0, since stopEffect() treats 0 as no effect.
    nextEffect_ = nextEffect_ >= static_cast<EffectId>(std::numeric_limits<jint>::max()) ? 1 : nextEffect_ + 1;
    jvalue args[3] = {{}, boolean(loop), integer(id)};
    call(PlayEffect, args, &path);
    return id;
}

void JniAudio::stopEffect(EffectId id) {
    if (id == 0) return;
    jvalue args[1] = {integer(id)};
    call(StopEffect, args);
}

void JniAudio::pauseAllEffects() { call(PauseAll); }
void JniAudio::resumeAllEffects() { call(ResumeAll); }
void JniAudio::stopAllEffects() { call(StopAll); }

void JniAudio::setEffectsVolume(float volume) {
    // The clamped value is stored and sent, so effectsVolume() agrees with the request: 1.5
    // becomes 1, and a NaN after that sends 1 again.
    effectsVolume_ = clampVolume(volume, effectsVolume_);
    jvalue args[1] = {real(effectsVolume_)};
    call(EffectsVolume, args);
}

}  // namespace engine
