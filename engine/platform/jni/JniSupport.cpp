// Thread attachment, strings and exceptions for the engine's JNI callers.
#include "engine/platform/jni/JniSupport.h"

#include <limits>

#include "engine/platform/jni/Utf16.h"

namespace engine::jni {
namespace {

// Detaches the thread from the JVM when the thread ends, if we attached it.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    // Runs at thread exit. `vm` is still null on threads that were attached by someone else, such
    // as Java's own, and those must not be detached here.
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

}  // namespace

JNIEnv* threadEnv(JavaVM* vm, const LogFunction& log) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // JNI_OK means the thread is already attached, which is the path each later call takes; only
    // JNI_EDETACHED goes on to attach.
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        log("the JVM does not offer JNI 1.6");
        return nullptr;
    }
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK's as void**, hence the
    // two forms.
    const jint attached = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK) {
        log("cannot attach this thread to the JVM");
        return nullptr;
    }
    t_attachment.vm = vm;
    return env;
}

LocalRef<jstring> newString(JNIEnv* env, std::string_view utf8) {
    const std::u16string text = utf8ToUtf16(utf8);
    // NewString takes a signed 32-bit length counted in UTF-16 units, not bytes: "é" is two bytes
    // in UTF-8 but one unit. Too long a text returns null without an exception, which callers can
    // tell apart from a failed allocation.
    if (text.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) return {env, nullptr};
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return {env, env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()))};
}

std::string toUtf8(JNIEnv* env, jstring string) {
    const jsize length = env->GetStringLength(string);
    // The length is in UTF-16 units too, and copying into our own buffer leaves nothing to release
    // afterwards.
    std::u16string text(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(text.data()));
    return utf16ToUtf8(text);
}

std::string describe(JNIEnv* env, jthrowable thrown) {
    const std::string fallback = "an exception";
    if (!thrown) return fallback;
    LocalRef<jclass> cls(env, env->GetObjectClass(thrown));
    const jmethodID toString = env->GetMethodID(cls.get(), "toString", "()Ljava/lang/String;");
    if (!toString) {
        env->ExceptionClear();
        return fallback;
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
    // toString() is host code and may itself throw or return null; either way the fallback text is
    // used and nothing stays pending.
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        return fallback;
    }
    return toUtf8(env, text.get());
}

bool clearException(JNIEnv* env, std::string_view context, const LogFunction& log) {
    if (!env->ExceptionCheck()) return false;
    // The throwable must be fetched before ExceptionClear() forgets it, and the clear must come
    // before describe(), which calls back into Java.
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    log(std::string(context) + " threw " + describe(env, thrown.get()));
    return true;
}

void clearStale(JNIEnv* env, std::string_view where, const LogFunction& log) {
    if (!env->ExceptionCheck()) return;
    LocalRef<jthrowable> stale(env, env->ExceptionOccurred());
    env->ExceptionClear();
    log("before " + std::string(where) + ": cleared an earlier pending " + describe(env, stale.get()));
}

}  // namespace engine::jni
