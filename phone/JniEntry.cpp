// The library's JNI entry points: JNI_OnLoad, which keeps the Java VM, installs
// the host bridge and registers the native methods of the host's
// com.mossbell.plume.NestlingGame class, and those native methods.
//
// Every native method but nativeCreate must come from the thread that created
// the game (the game thread); a call from another thread, or one made from
// inside a host method while a native method runs, is refused and returns
// false, so a host mistake can never run the engine on two threads at once.
#include <jni.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/jni/JniAudio.h"
#include "engine/platform/jni/JniHostBridge.h"
#include "engine/platform/jni/JniSupport.h"
#include "phone/Game.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {

using engine::jni::LocalRef;

constexpr const char* kNativeClass = "com/mossbell/plume/NestlingGame";
constexpr const char* kAudioClass = "com/mossbell/plume/NestlingAudio";
// More fingers than any screen reports; a larger set is a host fault.
constexpr jsize kMaxTouchesPerEvent = 32;
// Refusals are logged up to this many times, so a host that calls from the
// wrong thread every frame does not flood the log.
constexpr int kMaxRefusalLines = 16;

// Process-wide state that is never destroyed: at exit the JVM may already be
// going away, and neither the bridge's global reference nor a game the host
// never shut down may be let go through it then.
template <class T>
class Immortal {
public:
    template <class... Args>
    void emplace(Args&&... args) {
        if (!made_) ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
        made_ = true;
    }
    T& operator*() { return *std::launder(reinterpret_cast<T*>(storage_)); }
    T* operator->() { return &**this; }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
    bool made_ = false;
};

JavaVM* g_vm = nullptr;
Immortal<engine::JniHostBridge> g_host;

struct Running {
    std::unique_ptr<engine::JniAudio> audio;
    std::unique_ptr<phone::Game> game;
};
// Touched only by the game thread, whose number g_gameThread holds while a
// game runs (0: none).
Immortal<std::unique_ptr<Running>> g_running;
std::atomic<uint64_t> g_gameThread{0};
// Set when the game thread ended without shutting its game down, as a
// GLSurfaceView's thread ends with its view: the next nativeCreate, on
// another thread, frees that game and starts anew.
std::atomic<bool> g_orphaned{false};
std::atomic<uint64_t> g_threadCount{0};

// A number per thread, never given twice (a thread id may be reused once its
// thread has ended). Its end marks a game it leaves behind as orphaned.
struct ThreadMark {
    uint64_t number = ++g_threadCount;
    ~ThreadMark() {
        if (g_gameThread.load() == number) g_orphaned.store(true);
    }
};
thread_local ThreadMark t_thread;

// The running game; only for native methods that passed their NativeScope.
phone::Game& game() { return *(*g_running)->game; }
// Set on the game thread while one of its native methods runs.
thread_local bool t_inNative = false;
std::atomic<int> g_refusals{0};

void refuse(const char* method, const char* why) {
    const int n = ++g_refusals;
    if (n > kMaxRefusalLines) return;
    engine::logf("phone: %s refused: %s%s", method, why,
                 n == kMaxRefusalLines ? " (further refusals are not logged)" : "");
}

// Marks the game thread busy for the length of one native method.
class NativeScope {
public:
    explicit NativeScope(const char* method) {
        const uint64_t owner = g_gameThread.load();
        if (owner == 0) {
            refuse(method, "no game is running");
        } else if (owner != t_thread.number) {
            refuse(method, "called from a thread other than the game thread");
        } else if (t_inNative) {
            refuse(method, "called from inside another native method");
        } else {
            entered_ = true;
            t_inNative = true;
        }
    }
    ~NativeScope() {
        if (entered_) t_inNative = false;
    }
    NativeScope(const NativeScope&) = delete;
    NativeScope& operator=(const NativeScope&) = delete;

    explicit operator bool() const { return entered_; }

private:
    bool entered_ = false;
};

std::optional<std::string> text(JNIEnv* env, jstring s) {
    if (!s) return std::nullopt;
    return engine::jni::toUtf8(env, s);
}

jboolean nativeCreate(JNIEnv* env, jclass, jstring assetRoot, jstring dataDir, jint width, jint height) {
    const std::optional<std::string> assets = text(env, assetRoot);
    const std::optional<std::string> data = text(env, dataDir);
    if (!assets || assets->empty() || !data || data->empty()) {
        refuse("nativeCreate", "the asset root and the data folder must be given");
        return JNI_FALSE;
    }
    if (!phone::validViewSize(width, height)) {
        refuse("nativeCreate", "the view size is out of range");
        return JNI_FALSE;
    }
    if (t_inNative) {
        refuse("nativeCreate", "called from inside another native method");
        return JNI_FALSE;
    }
    uint64_t owner = 0;
    if (!g_gameThread.compare_exchange_strong(owner, t_thread.number)) {
        // Only the first caller to see the orphan takes it over.
        bool orphaned = true;
        if (!g_orphaned.compare_exchange_strong(orphaned, false)) {
            refuse("nativeCreate", "a game is already running");
            return JNI_FALSE;
        }
        g_gameThread.store(t_thread.number);
        engine::log("phone: the game thread ended without shutting its game down; starting anew");
    }
    t_inNative = true;
    // A game left behind by a thread that ended is freed here, on the new game thread.
    g_running->reset();
    auto running = std::make_unique<Running>();
    // Looked up here, on a Java thread, where the app's classes are visible.
    LocalRef<jclass> audioClass(env, env->FindClass(kAudioClass));
    if (!audioClass) env->ExceptionClear();
    running->audio = std::make_unique<engine::JniAudio>(g_vm, audioClass.get());
    running->game = std::make_unique<phone::Game>(phone::GameOptions{*assets, *data, width, height},
                                                  running->audio.get());
    const bool launched = running->game->launched();
    if (launched) {
        *g_running = std::move(running);
    } else {
        running.reset();
        g_gameThread.store(0);
        engine::log("phone: the game did not start");
    }
    t_inNative = false;
    return launched ? JNI_TRUE : JNI_FALSE;
}

jboolean nativeFrame(JNIEnv*, jclass) {
    NativeScope scope("nativeFrame");
    if (!scope) return JNI_FALSE;
    game().frame();
    return JNI_TRUE;
}

jboolean nativeDraw(JNIEnv* env, jclass, jobject buffer) {
    NativeScope scope("nativeDraw");
    if (!scope) return JNI_FALSE;
    void* address = buffer ? env->GetDirectBufferAddress(buffer) : nullptr;
    const jlong capacity = buffer ? env->GetDirectBufferCapacity(buffer) : -1;
    if (!address || capacity < 0) {
        refuse("nativeDraw", "the pixels must be a direct ByteBuffer");
        return JNI_FALSE;
    }
    const std::span<uint8_t> pixels(static_cast<uint8_t*>(address), static_cast<size_t>(capacity));
    if (!game().draw(pixels)) {
        refuse("nativeDraw", "the buffer is smaller than the view or not 4-byte aligned");
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

jboolean nativeResize(JNIEnv*, jclass, jint width, jint height) {
    NativeScope scope("nativeResize");
    if (!scope) return JNI_FALSE;
    if (!game().resize(width, height)) {
        refuse("nativeResize", "the view size is out of range");
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

template <engine::TouchPhase Phase>
jboolean nativeTouches(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    NativeScope scope("nativeTouches");
    if (!scope) return JNI_FALSE;
    const jsize n = ids ? env->GetArrayLength(ids) : -1;
    if (n < 1 || n > kMaxTouchesPerEvent || !xs || !ys || env->GetArrayLength(xs) != n ||
        env->GetArrayLength(ys) != n) {
        refuse("nativeTouches", "ids, xs and ys must be arrays of one length, 1 to 32");
        return JNI_FALSE;
    }
    std::array<jint, kMaxTouchesPerEvent> id{};
    std::array<jfloat, kMaxTouchesPerEvent> x{};
    std::array<jfloat, kMaxTouchesPerEvent> y{};
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    std::array<engine::TouchInput, kMaxTouchesPerEvent> touches{};
    for (jsize i = 0; i < n; ++i) touches[static_cast<size_t>(i)] = {id[i], {x[i], y[i]}};
    const size_t taken = game().touches(Phase, std::span(touches.data(), static_cast<size_t>(n)));
    return taken > 0 ? JNI_TRUE : JNI_FALSE;
}

jboolean nativePause(JNIEnv*, jclass) {
    NativeScope scope("nativePause");
    if (!scope) return JNI_FALSE;
    game().pause();
    return JNI_TRUE;
}

jboolean nativeResume(JNIEnv*, jclass) {
    NativeScope scope("nativeResume");
    if (!scope) return JNI_FALSE;
    game().resume();
    return JNI_TRUE;
}

jboolean nativeShutdown(JNIEnv*, jclass) {
    NativeScope scope("nativeShutdown");
    if (!scope) return JNI_FALSE;
    g_running->reset();
    g_gameThread.store(0);
    return JNI_TRUE;
}

// JNI wants mutable C strings in its table.
template <size_t N>
char* name(const char (&literal)[N]) {
    return const_cast<char*>(literal);
}

const JNINativeMethod kNatives[] = {
    {name("nativeCreate"), name("(Ljava/lang/String;Ljava/lang/String;II)Z"),
     reinterpret_cast<void*>(&nativeCreate)},
    {name("nativeFrame"), name("()Z"), reinterpret_cast<void*>(&nativeFrame)},
    {name("nativeDraw"), name("(Ljava/nio/ByteBuffer;)Z"), reinterpret_cast<void*>(&nativeDraw)},
    {name("nativeResize"), name("(II)Z"), reinterpret_cast<void*>(&nativeResize)},
    {name("nativeTouchesBegan"), name("([I[F[F)Z"),
     reinterpret_cast<void*>(&nativeTouches<engine::TouchPhase::Began>)},
    {name("nativeTouchesMoved"), name("([I[F[F)Z"),
     reinterpret_cast<void*>(&nativeTouches<engine::TouchPhase::Moved>)},
    {name("nativeTouchesEnded"), name("([I[F[F)Z"),
     reinterpret_cast<void*>(&nativeTouches<engine::TouchPhase::Ended>)},
    {name("nativeTouchesCancelled"), name("([I[F[F)Z"),
     reinterpret_cast<void*>(&nativeTouches<engine::TouchPhase::Cancelled>)},
    {name("nativePause"), name("()Z"), reinterpret_cast<void*>(&nativePause)},
    {name("nativeResume"), name("()Z"), reinterpret_cast<void*>(&nativeResume)},
    {name("nativeShutdown"), name("()Z"), reinterpret_cast<void*>(&nativeShutdown)},
};

// The class loader of the app's own classes. The bridge needs it because a
// thread attached from native code finds only the system's classes.
LocalRef<jobject> classLoaderOf(JNIEnv* env, jclass cls) {
    LocalRef<jclass> classClass(env, env->GetObjectClass(cls));
    const jmethodID get = env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (!get) {
        env->ExceptionClear();
        return {env, nullptr};
    }
    LocalRef<jobject> loader(env, env->CallObjectMethod(cls, get));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {env, nullptr};
    }
    return loader;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    g_running.emplace();
#ifdef __ANDROID__
    // Android drops what native code writes to stderr.
    engine::addLogListener([](std::string_view line) {
        __android_log_print(ANDROID_LOG_INFO, "Nestling", "%.*s", static_cast<int>(line.size()), line.data());
    });
    engine::setLogToStderr(false);
#endif
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    LocalRef<jclass> natives(env, env->FindClass(kNativeClass));
    if (!natives) {
        env->ExceptionClear();
        engine::logf("phone: class %s not found; the library cannot be used", kNativeClass);
        return JNI_ERR;
    }
    if (env->RegisterNatives(natives.get(), kNatives, static_cast<jint>(std::size(kNatives))) != JNI_OK) {
        env->ExceptionClear();
        engine::logf("phone: the native methods of %s do not match this library", kNativeClass);
        return JNI_ERR;
    }
    LocalRef<jobject> loader = classLoaderOf(env, natives.get());
    g_vm = vm;
    g_host.emplace(vm, loader.get());
    engine::setHostBridge(&*g_host);
    return JNI_VERSION_1_6;
}
