// The host bridge of the phone build: static methods of the app's Java
// classes, called through JNI.
#pragma once

#include <jni.h>

#include <functional>
#include <string>

#include "engine/platform/HostBridge.h"

namespace engine {

class JniHostBridge final : public HostBridge {
public:
    // Receives one line per call refused or skipped and per exception a host
    // method threw. Without one, the lines go to the engine log.
    using LogFunction = std::function<void(std::string_view)>;

    // `vm` must outlive the bridge. Calls may come from any thread; a thread
    // the JVM does not know yet is attached on its first call and detached
    // when it ends.
    //
    // `classLoader` (any reference to a java.lang.ClassLoader, or null) is
    // asked for host classes first; the bridge keeps its own global reference.
    // On Android it is needed because FindClass on a thread attached from
    // native code sees only system classes: take it from a class of the app
    // while on a Java thread (JNI_OnLoad or a native method). Classes it does
    // not know are looked up with FindClass.
    explicit JniHostBridge(JavaVM* vm, jobject classLoader = nullptr, LogFunction log = {});
    ~JniHostBridge() override;

    JniHostBridge(const JniHostBridge&) = delete;
    JniHostBridge& operator=(const JniHostBridge&) = delete;

    // `signature` must be "(" followed by one "Ljava/lang/String;" per argument
    // and ")V"; anything else is refused without calling. Returns true once
    // the method has been called, also when it threw (the exception is logged
    // and cleared).
    bool callStaticVoid(std::string_view className, std::string_view method, std::string_view signature,
                        std::span<const std::string> args) override;

    // `signature` must be "()F". nullopt also when the method threw.
    std::optional<float> callStaticFloat(std::string_view className, std::string_view method,
                                         std::string_view signature) override;

private:
    struct StaticMethod;

    JNIEnv* currentEnv() const;
    // The env for a call, with no exception pending; nullptr if there is none.
    JNIEnv* enter(std::string_view where) const;
    jclass findClass(JNIEnv* env, std::string_view className) const;
    std::optional<StaticMethod> resolve(JNIEnv* env, std::string_view className, std::string_view method,
                                        std::string_view signature, std::string_view where) const;
    void log(const std::string& line) const;
    // Clears a pending exception, logging it under `context`; true if there was one.
    bool clearException(JNIEnv* env, std::string_view context) const;

    JavaVM* vm_;
    jobject classLoader_ = nullptr;  // global reference
    jmethodID loadClass_ = nullptr;
    LogFunction log_;
};

}  // namespace engine
