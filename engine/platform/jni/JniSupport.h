// What every JNI caller of the engine needs: local references that free
// themselves, an env for the calling thread (attaching it when the JVM does
// not know it yet), strings both ways and exception reporting.
#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::jni {

using LogFunction = std::function<void(std::string_view)>;

// Owns one JNI local reference. Local references pile up until the native
// frame returns, which on the game thread may be never.
template <typename T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&&) = delete;
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

// The env of the calling thread, attaching the thread on its first call (it
// is detached when it ends: a thread that exits attached aborts the process
// on Android). Null, with a line to `log`, when the JVM refuses.
JNIEnv* threadEnv(JavaVM* vm, const LogFunction& log);

// A Java string with the same text as the UTF-8 `utf8`; null (with an
// exception pending or the text too long) when it cannot be made.
LocalRef<jstring> newString(JNIEnv* env, std::string_view utf8);
std::string toUtf8(JNIEnv* env, jstring string);

// The throwable's toString(), e.g. "java.lang.IllegalStateException: reason".
std::string describe(JNIEnv* env, jthrowable thrown);

// Clears a pending exception, logging it as "<context> threw <exception>";
// true if there was one.
bool clearException(JNIEnv* env, std::string_view context, const LogFunction& log);

// JNI must not be used with an exception pending: one that other native code
// left behind would break the call about to be made (`where`) and every later
// one. Clears it with a line to `log`.
void clearStale(JNIEnv* env, std::string_view where, const LogFunction& log);

}  // namespace engine::jni
