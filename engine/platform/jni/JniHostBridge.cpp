// JNI calls to the host's static methods: class and method lookup, string
// conversion, exception clearing and local reference release per call.
#include "engine/platform/jni/JniHostBridge.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/jni/JniSupport.h"

namespace engine {
namespace {

using jni::LocalRef;

// Calls static Java methods named at run time by class, method and signature text. Both public
// calls check the signature first, then take an env from enter(), which clears any leftover
// exception, and let resolve() find the class and method id. Nothing is cached, so each call
// repeats the lookup. Local references are held in LocalRef and freed on return, while the class
// loader is a global reference kept for the bridge's lifetime. Failures before the Java call are
// logged and returned as false or nullopt.
constexpr std::string_view kStringParameter = "Ljava/lang/String;";

// How many strings `signature` takes, if it has the form "(String...)V".
std::optional<size_t> stringParameterCount(std::string_view signature) {
    if (!signature.starts_with('(') || !signature.ends_with(")V")) return std::nullopt;
    // Drops the "(" and the ")V", three characters in all. The two checks above guarantee at least
    // that length, so "()V" gives an empty list and a count of 0, and two String parameters leave
    // 36 characters, consumed 18 at a time.
    std::string_view params = signature.substr(1, signature.size() - 3);
    size_t count = 0;
    while (!params.empty()) {
        if (!params.starts_with(kStringParameter)) return std::nullopt;
        params.remove_prefix(kStringParameter.size());
        ++count;
    }
    return count;
}

// JNI takes names as C strings: an embedded NUL would silently name
// something else.
std::optional<std::string> cString(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    return std::string(text);
}

std::string describeMethod(std::string_view className, std::string_view method, std::string_view signature) {
    std::string text;
    text.reserve(className.size() + method.size() + signature.size() + 1);
    text.append(className).append(".").append(method).append(signature);
    return text;
}

}  // namespace

// Keeps the class reference beside the method id, because an id is valid only while its class
// stays loaded.
struct JniHostBridge::StaticMethod {
    LocalRef<jclass> cls;
    jmethodID id;
};

JniHostBridge::JniHostBridge(JavaVM* vm, jobject classLoader, LogFunction log)
    : vm_(vm), log_(log ? std::move(log) : LogFunction([](std::string_view line) { engine::log(line); })) {
    if (!classLoader) return;
    JNIEnv* env = enter("host class loader set-up");
    if (!env) return;
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    if (!loaderClass) {
        clearException(env, "host class loader set-up");
        return;
    }
    // loadClass_ comes from java.lang.ClassLoader, and calling it on an object of another type is
    // undefined in JNI.
    if (!env->IsInstanceOf(classLoader, loaderClass.get())) {
        this->log("host class loader ignored: not a java.lang.ClassLoader");
        return;
    }
    loadClass_ = env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (!loadClass_) {
        clearException(env, "host class loader set-up");
        return;
    }
    // Set last, so a non-null classLoader_ implies a valid loadClass_; findClass() tests only the
    // former.
    classLoader_ = env->NewGlobalRef(classLoader);
}

JniHostBridge::~JniHostBridge() {
    if (!classLoader_) return;
    if (JNIEnv* env = currentEnv()) env->DeleteGlobalRef(classLoader_);
}

// JNI does not check the jvalue array against the signature, so the parameter count is compared
// with `args` before anything is looked up. With "(Ljava/lang/String;)V" and two arguments the
// call is refused, as Java would otherwise read an array of the wrong shape.
bool JniHostBridge::callStaticVoid(std::string_view className, std::string_view method,
                                   std::string_view signature, std::span<const std::string> args) {
    const std::string where = "host call " + describeMethod(className, method, signature);
    const std::optional<size_t> parameters = stringParameterCount(signature);
    if (!parameters || *parameters != args.size()) {
        log(where + " refused: the signature does not take exactly " + std::to_string(args.size()) +
            " strings and return void");
        return false;
    }
    JNIEnv* env = enter(where);
    if (!env) return false;
    std::optional<StaticMethod> target = resolve(env, className, method, signature, where);
    if (!target) return false;

    std::vector<LocalRef<jstring>> strings;
    strings.reserve(args.size());
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        strings.push_back(jni::newString(env, args[i]));
        if (!strings.back()) {
            // newString() returns null either with an exception pending or, for a text over the
            // length limit, without one; only the second case needs its own line.
            if (!clearException(env, where)) log(where + " refused: argument too long");
            return false;
        }
        // `values` holds bare handles, so `strings` must stay alive until the Java method has
        // returned.
        values[i].l = strings.back().get();
    }
    env->CallStaticVoidMethodA(target->cls.get(), target->id, values.data());
    clearException(env, where);
    return true;
}

std::optional<float> JniHostBridge::callStaticFloat(std::string_view className, std::string_view method,
                                                    std::string_view signature) {
    const std::string where = "host call " + describeMethod(className, method, signature);
    // CallStaticFloatMethod below passes no arguments and reads a float, so another signature
    // would not match the call.
    if (signature != "()F") {
        log(where + " refused: only ()F is supported");
        return std::nullopt;
    }
    JNIEnv* env = enter(where);
    if (!env) return std::nullopt;
    std::optional<StaticMethod> target = resolve(env, className, method, signature, where);
    if (!target) return std::nullopt;

    const jfloat value = env->CallStaticFloatMethod(target->cls.get(), target->id);
    // After a throw the returned float means nothing, so it is discarded rather than passed on.
    if (clearException(env, where)) return std::nullopt;
    return value;
}

JNIEnv* JniHostBridge::currentEnv() const {
    return jni::threadEnv(vm_, [this](std::string_view line) { log("host bridge: " + std::string(line)); });
}

// Used before each group of JNI calls, since most JNI functions may not run with an exception
// pending. The destructor takes currentEnv() directly, because DeleteGlobalRef is allowed in that
// state.
JNIEnv* JniHostBridge::enter(std::string_view where) const {
    JNIEnv* env = currentEnv();
    if (env) jni::clearStale(env, where, log_);
    return env;
}

// Returns a new local reference that the caller must free (resolve() wraps it at once), or null
// with no exception pending. The class loader goes first and FindClass is the fallback.
jclass JniHostBridge::findClass(JNIEnv* env, std::string_view className) const {
    if (classLoader_) {
        std::string binaryName(className);
        // loadClass() expects dots where FindClass expects slashes: "com/example/Host" becomes
        // "com.example.Host" here, while the fallback below uses className as it was given.
        std::replace(binaryName.begin(), binaryName.end(), '/', '.');
        LocalRef<jstring> name = jni::newString(env, binaryName);
        if (name) {
            auto found = static_cast<jclass>(env->CallObjectMethod(classLoader_, loadClass_, name.get()));
            if (found && !env->ExceptionCheck()) return found;
            if (found) env->DeleteLocalRef(found);
        }
        // ClassNotFoundException: the class may still be a system one.
        env->ExceptionClear();
    }
    const std::optional<std::string> name = cString(className);
    if (!name) return nullptr;
    jclass found = env->FindClass(name->c_str());
    if (!found) env->ExceptionClear();
    return found;
}

// Gives either a usable class and id, or nullopt after logging the reason under `where`, so
// callers return without a line of their own. No exception is left pending in either case.
std::optional<JniHostBridge::StaticMethod> JniHostBridge::resolve(JNIEnv* env, std::string_view className,
                                                                  std::string_view method,
                                                                  std::string_view signature,
                                                                  std::string_view where) const {
    LocalRef<jclass> cls(env, findClass(env, className));
    if (!cls) {
        log(std::string(where) + " skipped: class not found");
        return std::nullopt;
    }
    const std::optional<std::string> methodName = cString(method);
    const std::optional<std::string> signatureText = cString(signature);
    // A name with an embedded NUL skips the lookup and ends as "method not found".
    const jmethodID id = methodName && signatureText
                             ? env->GetStaticMethodID(cls.get(), methodName->c_str(), signatureText->c_str())
                             : nullptr;
    if (!id) {
        env->ExceptionClear();
        log(std::string(where) + " skipped: method not found");
        return std::nullopt;
    }
    // Moving the reference out keeps the class alive in the caller; the emptied `cls` then frees
    // nothing.
    return StaticMethod{std::move(cls), id};
}

void JniHostBridge::log(const std::string& line) const { log_(line); }

bool JniHostBridge::clearException(JNIEnv* env, std::string_view context) const {
    return jni::clearException(env, context, log_);
}

}  // namespace engine
