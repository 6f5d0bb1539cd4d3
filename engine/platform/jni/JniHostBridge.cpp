// JNI calls to the host's static methods: class and method lookup, string
// conversion, exception clearing and local reference release per call.
#include "engine/platform/jni/JniHostBridge.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/jni/Utf16.h"

namespace engine {
namespace {

// Detaches the thread from the JVM when the thread ends, if the bridge
// attached it; a thread that exits while attached aborts the process on
// Android.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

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

constexpr std::string_view kStringParameter = "Ljava/lang/String;";

// How many strings `signature` takes, if it has the form "(String...)V".
std::optional<size_t> stringParameterCount(std::string_view signature) {
    if (!signature.starts_with('(') || !signature.ends_with(")V")) return std::nullopt;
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

LocalRef<jstring> newJavaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string text = utf8ToUtf16(utf8);
    if (text.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) return {env, nullptr};
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return {env, env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()))};
}

std::string toUtf8(JNIEnv* env, jstring string) {
    const jsize length = env->GetStringLength(string);
    std::u16string text(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(text.data()));
    return utf16ToUtf8(text);
}

// The throwable's toString(), e.g. "java.lang.IllegalStateException: reason".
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
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        return fallback;
    }
    return toUtf8(env, text.get());
}

std::string describeMethod(std::string_view className, std::string_view method, std::string_view signature) {
    std::string text;
    text.reserve(className.size() + method.size() + signature.size() + 1);
    text.append(className).append(".").append(method).append(signature);
    return text;
}

}  // namespace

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
    if (!env->IsInstanceOf(classLoader, loaderClass.get())) {
        this->log("host class loader ignored: not a java.lang.ClassLoader");
        return;
    }
    loadClass_ = env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (!loadClass_) {
        clearException(env, "host class loader set-up");
        return;
    }
    classLoader_ = env->NewGlobalRef(classLoader);
}

JniHostBridge::~JniHostBridge() {
    if (!classLoader_) return;
    if (JNIEnv* env = currentEnv()) env->DeleteGlobalRef(classLoader_);
}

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
        strings.push_back(newJavaString(env, args[i]));
        if (!strings.back()) {
            if (!clearException(env, where)) log(where + " refused: argument too long");
            return false;
        }
        values[i].l = strings.back().get();
    }
    env->CallStaticVoidMethodA(target->cls.get(), target->id, values.data());
    clearException(env, where);
    return true;
}

std::optional<float> JniHostBridge::callStaticFloat(std::string_view className, std::string_view method,
                                                    std::string_view signature) {
    const std::string where = "host call " + describeMethod(className, method, signature);
    if (signature != "()F") {
        log(where + " refused: only ()F is supported");
        return std::nullopt;
    }
    JNIEnv* env = enter(where);
    if (!env) return std::nullopt;
    std::optional<StaticMethod> target = resolve(env, className, method, signature, where);
    if (!target) return std::nullopt;

    const jfloat value = env->CallStaticFloatMethod(target->cls.get(), target->id);
    if (clearException(env, where)) return std::nullopt;
    return value;
}

JNIEnv* JniHostBridge::currentEnv() const {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        log("host bridge: the JVM does not offer JNI 1.6");
        return nullptr;
    }
#ifdef __ANDROID__
    const jint attached = vm_->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK) {
        log("host bridge: cannot attach this thread to the JVM");
        return nullptr;
    }
    t_attachment.vm = vm_;
    return env;
}

JNIEnv* JniHostBridge::enter(std::string_view where) const {
    JNIEnv* env = currentEnv();
    // JNI must not be used with an exception pending; one left behind by
    // other native code would otherwise break this call and every later one.
    if (env && env->ExceptionCheck()) {
        LocalRef<jthrowable> stale(env, env->ExceptionOccurred());
        env->ExceptionClear();
        log("before " + std::string(where) + ": cleared an earlier pending " + describe(env, stale.get()));
    }
    return env;
}

jclass JniHostBridge::findClass(JNIEnv* env, std::string_view className) const {
    if (classLoader_) {
        std::string binaryName(className);
        std::replace(binaryName.begin(), binaryName.end(), '/', '.');
        LocalRef<jstring> name = newJavaString(env, binaryName);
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
    const jmethodID id = methodName && signatureText
                             ? env->GetStaticMethodID(cls.get(), methodName->c_str(), signatureText->c_str())
                             : nullptr;
    if (!id) {
        env->ExceptionClear();
        log(std::string(where) + " skipped: method not found");
        return std::nullopt;
    }
    return StaticMethod{std::move(cls), id};
}

void JniHostBridge::log(const std::string& line) const { log_(line); }

bool JniHostBridge::clearException(JNIEnv* env, std::string_view context) const {
    if (!env->ExceptionCheck()) return false;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    log(std::string(context) + " threw " + describe(env, thrown.get()));
    return true;
}

}  // namespace engine
