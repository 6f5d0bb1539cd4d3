// JniHostBridge against an in-process JVM and the Java test doubles of the
// host (java/host) and of an activity only a class loader can see (java/plugin).
#include "engine/platform/jni/JniHostBridge.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// JNI's FindClass takes slashes between packages, unlike the dotted names that Java class loaders
// take.
constexpr const char* kHost = "com/mossbell/plume/NestlingAndroidUpdate";
constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kFourStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// One JVM for the whole process: a JVM cannot be created again once destroyed.
JavaVM* sharedVm() {
    // The static initialiser runs once, on the thread that first asks, and that thread becomes
    // attached to the JVM. A failed creation is remembered as null, so later tests fail in the
    // same way without trying again.
    static JavaVM* const vm = [] {
        // The options take writable character pointers, so the texts are kept in local strings
        // that live until the JVM has been created.
        std::string classPath = std::string("-Djava.class.path=") + NESTLING_JNI_HOST_CLASSES;
        // Makes the JVM check JNI use, so misuse such as a dead reference is reported instead of
        // passing unnoticed.
        std::string checkJni = "-Xcheck:jni";
        std::string heap = "-Xmx64m";
        JavaVMOption options[] = {{classPath.data(), nullptr}, {checkJni.data(), nullptr}, {heap.data(), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = std::size(options);
        args.options = options;
        // An option the JVM does not know then fails the creation instead of being dropped
        // silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        void* env = nullptr;
        return JNI_CreateJavaVM(&created, &env, &args) == JNI_OK ? created : nullptr;
    }();
    return vm;
}

// All tests share one JVM and therefore the static fields of the Java host class, which record
// what arrived. A test calls through a bridge and then reads those fields with its own JNI calls,
// while the bridge's log lines collect in logLines.
class JniHostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm = sharedVm();
        ASSERT_NE(vm, nullptr) << "the JVM could not be created";
        // GetEnv succeeds only on a thread that is already attached, which holds here because the
        // tests run on the thread that created the JVM.
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
        host = env->FindClass(kHost);
        ASSERT_NE(host, nullptr) << "test classes missing from " << NESTLING_JNI_HOST_CLASSES;
        // Static fields keep their values from one test to the next, so they are cleared here;
        // otherwise an old value could pass for a call that never arrived.
        env->SetStaticObjectField(host, field("lastAnalytics"), nullptr);
        env->SetStaticIntField(host, env->GetStaticFieldID(host, "analyticsCalls", "I"), 0);
        env->SetStaticObjectField(host, env->GetStaticFieldID(host, "lastRating", "[Ljava/lang/String;"), nullptr);
        env->SetStaticObjectField(host, field("lastGalleryPath"), nullptr);
    }

    void TearDown() override {
        // SetUp may have stopped before the class was found, so host can still be null.
        if (host) env->DeleteLocalRef(host);
    }

    JniHostBridge makeBridge(jobject classLoader = nullptr) {
        // The bridge's log function points back at this fixture, so a bridge must not outlive the
        // test. Each line is copied because the view is only lent for the call.
        return JniHostBridge(vm, classLoader, [this](std::string_view line) { logLines.emplace_back(line); });
    }

    // Works for static String fields only, of the host class unless another class is given.
    jfieldID field(const char* name, jclass cls = nullptr) {
        return env->GetStaticFieldID(cls ? cls : host, name, "Ljava/lang/String;");
    }

    // Copies the UTF-16 units directly. Going through JNI's modified UTF-8 would bring in the very
    // conversion that these tests are meant to check. Null gets a text of its own, so it cannot be
    // mistaken for an empty string.
    static std::u16string text(JNIEnv* env, jstring string) {
        if (!string) return u"<null>";
        std::u16string out(static_cast<size_t>(env->GetStringLength(string)), u'\0');
        env->GetStringRegion(string, 0, env->GetStringLength(string), reinterpret_cast<jchar*>(out.data()));
        return out;
    }

    std::u16string staticString(const char* name, jclass cls = nullptr) {
        // With no class given, both the field's id and its value come from the host class; the two
        // must always belong to the same class.
        auto value = static_cast<jstring>(env->GetStaticObjectField(cls ? cls : host, field(name, cls)));
        std::u16string out = text(env, value);
        if (value) env->DeleteLocalRef(value);
        return out;
    }

    int analyticsCalls() { return env->GetStaticIntField(host, env->GetStaticFieldID(host, "analyticsCalls", "I")); }

    std::vector<std::u16string> lastRating() {
        auto array = static_cast<jobjectArray>(
            env->GetStaticObjectField(host, env->GetStaticFieldID(host, "lastRating", "[Ljava/lang/String;")));
        std::vector<std::u16string> out;
        // Null means that the rating method has not been called since SetUp, and gives an empty
        // list.
        if (!array) return out;
        for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
            auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            out.push_back(text(env, element));
            // Each element is a new local reference, released in the loop so that they do not pile
            // up.
            env->DeleteLocalRef(element);
        }
        env->DeleteLocalRef(array);
        return out;
    }

    // For the test's own JNI calls: reports and clears what one threw.
    static bool threw(JNIEnv* env) {
        // While an exception is pending, only a few JNI calls are allowed, so it has to be cleared
        // before the test goes on.
        if (!env->ExceptionCheck()) return false;
        env->ExceptionDescribe();
        env->ExceptionClear();
        return true;
    }

    bool logged(std::string_view fragment) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }

    // Sends one well-formed analytics event and tells whether it arrived.
    bool nextCallWorks(JniHostBridge& bridge) {
        const std::vector<std::string> args{"after"};
        // The field is read only if the call was reported as made. Tests run this after a failure
        // to show that neither the bridge nor the JVM was left in a state that spoils later calls.
        return bridge.callStaticVoid(kHost, "SendAnalyticsInfo", kOneString, args) &&
               staticString("lastAnalytics") == u"after";
    }

    JavaVM* vm = nullptr;
    // Belongs to the test's own thread; another thread has to fetch its own.
    JNIEnv* env = nullptr;
    jclass host = nullptr;
    std::vector<std::string> logLines;
};

TEST_F(JniHostBridgeTest, StringsArriveAsTheSameText) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string expected;
    };
    // Expected texts are UTF-16, where an emoji takes two units. The embedded NUL needs explicit
    // lengths, 6 + 1 + 5 = 12, or the text would end at "before". In the last row 0xFF and the
    // unfinished 0xC3 each become one replacement character, and the literal is split because the
    // b would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"ascii", "BabyWilliam_BathTime_Load", u"BabyWilliam_BathTime_Load"},
        {"empty", "", u""},
        {"accents", "Crème brûlée für Zoë", u"Crème brûlée für Zoë"},
        {"CJK", "赤ちゃんのお風呂", u"赤ちゃんのお風呂"},
        // Modified UTF-8 would turn these into pairs of encoded surrogates.
        {"emoji", "bath 🛁 time 👶🏽", u"bath 🛁 time 👶🏽"},
        {"embedded NUL", std::string("before\0after", 12), std::u16string(u"before\0after", 12)},
        {"invalid bytes", "a\xFF" "b\xC3", u"a\uFFFDb\uFFFD"},
    };
    JniHostBridge bridge = makeBridge();
    int calls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> args{c.utf8};
        EXPECT_TRUE(bridge.callStaticVoid(kHost, "SendAnalyticsInfo", kOneString, args));
        EXPECT_EQ(staticString("lastAnalytics"), c.expected);
        // The counter rises by exactly one per case, so a call that is lost or made twice is
        // noticed even if the text looks right.
        EXPECT_EQ(analyticsCalls(), ++calls);
    }
    // Replacing invalid bytes is not treated as an error, so nothing is logged for it either.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(JniHostBridgeTest, FourStringsArriveInOrder) {
    JniHostBridge bridge = makeBridge();
    // The four texts all differ, so swapped arguments cannot go unnoticed; line breaks and an
    // emoji are included.
    const std::vector<std::string> args{"Nestling", "Would you rate it?\n\nThanks for your support!", "RATE",
                                        "REMIND ME LATER 😊"};
    EXPECT_TRUE(bridge.callStaticVoid(kHost, "ShowRatingDialogue", kFourStrings, args));
    const std::vector<std::u16string> expected{u"Nestling", u"Would you rate it?\n\nThanks for your support!",
                                               u"RATE", u"REMIND ME LATER 😊"};
    EXPECT_EQ(lastRating(), expected);

    const std::vector<std::string> path{"/sdcard/Nestling2ScreenShot.png"};
    EXPECT_TRUE(bridge.callStaticVoid(kHost, "addImageToGallery", kOneString, path));
    EXPECT_EQ(staticString("lastGalleryPath"), u"/sdcard/Nestling2ScreenShot.png");
}

TEST_F(JniHostBridgeTest, FloatCallReturnsTheHostsValue) {
    JniHostBridge bridge = makeBridge();
    const jfieldID next = env->GetStaticFieldID(host, "nextRandom", "F");
    // Both ends of the range are covered, and 0.99999994 is the largest float below 1. The
    // comparison is exact because the value should pass through unchanged, without rounding on the
    // way.
    for (const float value : {0.0f, 0.375f, 0.99999994f, 1.0f}) {
        SCOPED_TRACE(value);
        env->SetStaticFloatField(host, next, value);
        EXPECT_EQ(bridge.callStaticFloat(kHost, "getRandomZerotoOne", "()F"), value);
    }
}

TEST_F(JniHostBridgeTest, VoidCallsThatCannotBeMadeAreSkippedAndLeaveNothingPending) {
    struct Case {
        const char* name;
        std::string className;
        const char* method;
        const char* signature;
        std::vector<std::string> args;
        const char* logFragment;
    };
    // The rows fail at different stages: some name a class or method that cannot be found, while
    // those marked refused have a signature that does not return void, takes something other than
    // strings, or does not match the number of arguments. Java could not be called correctly with
    // those.
    const Case cases[] = {
        {"missing class", "com/mossbell/plume/NoSuchHost", "SendAnalyticsInfo", kOneString, {"x"},
         "class not found"},
        {"missing method", kHost, "NoSuchMethod", kOneString, {"x"}, "method not found"},
        {"existing method, other signature", kHost, "SendAnalyticsInfo",
         "(Ljava/lang/String;Ljava/lang/String;)V", {"x", "y"}, "method not found"},
        {"signature with a non-string parameter", kHost, "SendAnalyticsInfo", "(I)V", {"x"}, "refused"},
        {"signature returning a value", kHost, "SendAnalyticsInfo", "(Ljava/lang/String;)I", {"x"}, "refused"},
        {"more arguments than the signature takes", kHost, "SendAnalyticsInfo", kOneString, {"x", "y"},
         "refused"},
        // Cut at the NUL, the name would reach the real host class.
        {"class name with a NUL", std::string(kHost) + std::string("\0Other", 6), "SendAnalyticsInfo", kOneString,
         {"x"}, "class not found"},
    };
    JniHostBridge bridge = makeBridge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines from the previous row could otherwise satisfy this row's check.
        logLines.clear();
        EXPECT_FALSE(bridge.callStaticVoid(c.className, c.method, c.signature, c.args));
        EXPECT_FALSE(env->ExceptionCheck());
        // Several rows name the real host class and method, so this shows that the call was
        // dropped and not made with wrong arguments.
        EXPECT_EQ(analyticsCalls(), 0);
        EXPECT_TRUE(logged(c.logFragment)) << (logLines.empty() ? "nothing logged" : logLines.front());
    }
    EXPECT_TRUE(nextCallWorks(bridge));
}

TEST_F(JniHostBridgeTest, FloatCallsThatCannotBeMadeAreSkippedAndLeaveNothingPending) {
    struct Case {
        const char* name;
        const char* className;
        const char* method;
        const char* signature;
    };
    // The third and fourth rows use methods that exist, but not with the signature given, and JNI
    // looks methods up by name and signature together.
    const Case cases[] = {
        {"missing class", "com/mossbell/plume/NoSuchHost", "getRandomZerotoOne", "()F"},
        {"missing method", kHost, "getRandomZeroToTwo", "()F"},
        {"void method", kHost, "SendAnalyticsInfo", "()F"},
        {"other return type", kHost, "getRandomZerotoOne", "()I"},
    };
    JniHostBridge bridge = makeBridge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero is a valid result, so failure has to be an empty optional and not 0.
        EXPECT_EQ(bridge.callStaticFloat(c.className, c.method, c.signature), std::nullopt);
        EXPECT_FALSE(env->ExceptionCheck());
    }
    EXPECT_TRUE(bridge.callStaticFloat(kHost, "getRandomZerotoOne", "()F").has_value());
    EXPECT_TRUE(nextCallWorks(bridge));
}

TEST_F(JniHostBridgeTest, ExceptionsThrownByHostMethodsAreLoggedAndCleared) {
    JniHostBridge bridge = makeBridge();
    const std::vector<std::string> reason{"déjà vu 👶"};
    // True means that the call was made, not that the Java method succeeded: it threw, and the
    // bridge reported that in the log only.
    EXPECT_TRUE(bridge.callStaticVoid(kHost, "failingCall", kOneString, reason));
    EXPECT_FALSE(env->ExceptionCheck());
    // The line names method, signature, exception class and message, and the accents and the emoji
    // in the message have to survive the way back from Java.
    EXPECT_TRUE(logged("failingCall(Ljava/lang/String;)V threw java.lang.IllegalStateException: déjà vu 👶"))
        << (logLines.empty() ? "nothing logged" : logLines.front());

    // Unlike the void call, this one has a value to deliver, and after an exception there is none.
    EXPECT_EQ(bridge.callStaticFloat(kHost, "failingRandom", "()F"), std::nullopt);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logged("java.lang.ArithmeticException: no random number today"));

    EXPECT_TRUE(nextCallWorks(bridge));
}

TEST_F(JniHostBridgeTest, WithoutALogFunctionLinesGoToTheEngineLog) {
    LogCapture capture;
    // Built from the JVM alone, with neither a class loader nor a log function.
    JniHostBridge bridge(vm);
    EXPECT_EQ(bridge.callStaticFloat(kHost, "failingRandom", "()F"), std::nullopt);
    EXPECT_TRUE(capture.contains("java.lang.ArithmeticException: no random number today"));
    EXPECT_FALSE(bridge.callStaticVoid(kHost, "NoSuchMethod", kOneString, std::vector<std::string>{"x"}));
    EXPECT_TRUE(capture.contains("NoSuchMethod(Ljava/lang/String;)V skipped: method not found"));
}

TEST_F(JniHostBridgeTest, AnExceptionLeftPendingByOtherCodeIsClearedFirst) {
    JniHostBridge bridge = makeBridge();
    jclass error = env->FindClass("java/lang/RuntimeException");
    // ThrowNew returns normally and leaves the exception pending on this thread, as careless code
    // elsewhere would before the bridge is called.
    env->ThrowNew(error, "left over");
    env->DeleteLocalRef(error);
    EXPECT_TRUE(nextCallWorks(bridge));
    EXPECT_FALSE(env->ExceptionCheck());
    // The exception is logged before it is dropped, so the other code's error is not lost.
    EXPECT_TRUE(logged("java.lang.RuntimeException: left over"));
}

TEST_F(JniHostBridgeTest, ANativeThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    JniHostBridge bridge = makeBridge();
    // Attachment cannot be seen from outside, so it is measured by Java's count of active threads,
    // which goes up by one while the native thread is attached.
    jclass threadClass = env->FindClass("java/lang/Thread");
    const jmethodID activeCount = env->GetStaticMethodID(threadClass, "activeCount", "()I");
    const jint before = env->CallStaticIntMethod(threadClass, activeCount);
    ASSERT_FALSE(threw(env));

    // The worker writes these results and the test reads them only after the join, so they need no
    // lock.
    bool sent = false;
    JavaVM* javaVm = vm;
    jint during = 0;
    std::thread worker([&] {
        const std::vector<std::string> first{"from a worker"};
        const std::vector<std::string> second{"again"};
        // Two calls in a row show that the thread can be used again after its first one.
        sent = bridge.callStaticVoid(kHost, "SendAnalyticsInfo", kOneString, first) &&
               bridge.callStaticVoid(kHost, "SendAnalyticsInfo", kOneString, second);
        JNIEnv* workerEnv = nullptr;
        // This succeeds only if the bridge left the thread attached after its calls. Otherwise
        // during stays 0 and the comparison further down fails.
        if (javaVm->GetEnv(reinterpret_cast<void**>(&workerEnv), JNI_VERSION_1_6) == JNI_OK) {
            jclass cls = workerEnv->FindClass("java/lang/Thread");
            during = workerEnv->CallStaticIntMethod(cls, workerEnv->GetStaticMethodID(cls, "activeCount", "()I"));
            if (threw(workerEnv)) during = -1;
            workerEnv->DeleteLocalRef(cls);
        }
    });
    // The join returns only after the thread's own clean-up has finished, so a detach done at
    // thread end is already visible in the count taken next.
    worker.join();

    EXPECT_TRUE(sent);
    EXPECT_EQ(staticString("lastAnalytics"), u"again");
    EXPECT_EQ(analyticsCalls(), 2);
    EXPECT_EQ(during, before + 1) << "the worker was not attached";
    const jint after = env->CallStaticIntMethod(threadClass, activeCount);
    EXPECT_FALSE(threw(env));
    EXPECT_EQ(after, before) << "the worker was not detached";
    env->DeleteLocalRef(threadClass);
}

// Adds a class loader over the plugin classes, which are not on the JVM's class path. This is the
// situation of code whose classes only its own loader can see.
class JniHostBridgeLoaderTest : public JniHostBridgeTest {
protected:
    // A loader over the plugin classes that does not delegate to the
    // application class loader, so FindClass and it see different classes.
    jobject pluginLoader() {
        jclass loaders = env->FindClass("com/mossbell/plume/TestLoaders");
        const jmethodID over = env->GetStaticMethodID(loaders, "over", "(Ljava/lang/String;)Ljava/lang/ClassLoader;");
        jstring directory = env->NewStringUTF(NESTLING_JNI_PLUGIN_CLASSES);
        jobject loader = env->CallStaticObjectMethod(loaders, over, directory);
        // The caller checks for null, so a failed loader ends the test with a clear message.
        if (threw(env)) loader = nullptr;
        env->DeleteLocalRef(directory);
        env->DeleteLocalRef(loaders);
        return loader;
    }

    // Loads the class through the given loader and reads its static field. It must be the same
    // loader as the bridge uses, because a class loaded by another loader would have static fields
    // of its own.
    std::u16string pluginUrl(jobject loader) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        const jmethodID loadClass =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        // loadClass takes the name with dots, whereas the bridge is given the same class with
        // slashes.
        jstring name = env->NewStringUTF("com.mossbell.plume.PluginActivity");
        auto plugin = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
        if (threw(env)) plugin = nullptr;
        std::u16string url = plugin ? staticString("lastUrl", plugin) : u"<no class>";
        env->DeleteLocalRef(plugin);
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(loaderClass);
        return url;
    }
};

TEST_F(JniHostBridgeLoaderTest, TheLoaderFindsClassesFindClassCannotSee) {
    jobject local = pluginLoader();
    ASSERT_NE(local, nullptr);
    JniHostBridge withLoader = makeBridge(local);
    // The test needs the loader again at the end, so it takes a global reference of its own before
    // the local one goes.
    jobject loader = env->NewGlobalRef(local);
    // The bridge must keep its own reference; -Xcheck:jni stops on a dead one.
    env->DeleteLocalRef(local);
    JniHostBridge withoutLoader = makeBridge();
    const std::vector<std::string> url{"https://example.com/crème"};

    // The same call without the loader has to fail. This proves that the class is really out of
    // FindClass's reach and that the success below is due to the loader.
    EXPECT_FALSE(withoutLoader.callStaticVoid("com/mossbell/plume/PluginActivity", "openURL", kOneString, url));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(withLoader.callStaticVoid("com/mossbell/plume/PluginActivity", "openURL", kOneString, url));
    EXPECT_EQ(pluginUrl(loader), u"https://example.com/crème");

    // Classes the loader does not know come from FindClass.
    EXPECT_TRUE(nextCallWorks(withLoader));
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteGlobalRef(loader);
}

TEST_F(JniHostBridgeLoaderTest, AnObjectThatIsNoClassLoaderIsIgnored) {
    // A string is a valid Java object of the wrong kind, so the bridge has to check the type and
    // not just for null.
    jstring notALoader = env->NewStringUTF("not a loader");
    JniHostBridge bridge = makeBridge(notALoader);
    env->DeleteLocalRef(notALoader);
    // The complaint comes while the bridge is being built, before any call is made.
    EXPECT_TRUE(logged("not a java.lang.ClassLoader"));
    // The bridge then works as if no loader had been given and finds the host class through
    // FindClass.
    EXPECT_TRUE(nextCallWorks(bridge));
}

}  // namespace
}  // namespace engine
