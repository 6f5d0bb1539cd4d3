// Starts a JVM inside this process and runs a Java program's main method:
//   jvm_launcher [JVM option...] -- MAIN_CLASS [argument...]
// (MAIN_CLASS with dots). Exits 0 when main returns, 1 when it throws, 2 when
// the JVM cannot start. It exists for the sanitizer build, whose runtime must
// come first in the process: the `java` program would load it too late.
#include <jni.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "jvm_launcher: %s\n", what);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int split = 1;
    while (split < argc && std::strcmp(argv[split], "--") != 0) ++split;
    if (split + 1 >= argc) return fail("usage: jvm_launcher [JVM option...] -- MAIN_CLASS [argument...]");

    std::vector<JavaVMOption> options;
    for (int i = 1; i < split; ++i) options.push_back({argv[i], nullptr});
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = static_cast<jint>(options.size());
    init.options = options.data();
    init.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init) != JNI_OK) return fail("the JVM did not start");

    std::string mainClass = argv[split + 1];
    for (char& c : mainClass)
        if (c == '.') c = '/';
    int status = 1;
    jclass cls = env->FindClass(mainClass.c_str());
    jmethodID main = cls ? env->GetStaticMethodID(cls, "main", "([Ljava/lang/String;)V") : nullptr;
    jclass stringClass = env->FindClass("java/lang/String");
    if (main && stringClass) {
        const int count = argc - split - 2;
        jobjectArray args = env->NewObjectArray(count, stringClass, nullptr);
        for (int i = 0; args && i < count; ++i) {
            jstring arg = env->NewStringUTF(argv[split + 2 + i]);
            env->SetObjectArrayElement(args, i, arg);
            env->DeleteLocalRef(arg);
        }
        if (args) env->CallStaticVoidMethod(cls, main, args);
        if (!env->ExceptionCheck()) status = 0;
    }
    if (env->ExceptionCheck()) env->ExceptionDescribe();
    vm->DestroyJavaVM();
    return status;
}
