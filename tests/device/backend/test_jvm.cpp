#include "device/backend/test_jvm.hpp"

#if defined(DEVICE_STANDIN_CLASSPATH)
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <string_view>

namespace testjvm {
namespace {

// JNI's own FindClass wants slashes, unlike the dotted names the tests give to the bridge.
constexpr const char* kStandIn = "com/brasskit/android/device/DeviceManager";

// A local static is made on first use, so the list is ready even for lines printed while the VM is
// starting.
std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
}

// Receives everything the VM would print.
jint JNICALL CollectMessage(FILE*, const char* format, va_list arguments) {
    // A longer message is cut to 1023 characters, but the full length is still returned, as
    // vfprintf would. Texts of only spaces and newlines are not kept.
    char text[1024];
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    if (length > 0 && std::string_view(text).find_first_not_of(" \n") != std::string_view::npos) {
        Messages().emplace_back(text);
    }
    return length;
}

JavaVM* Start() {
    // The options hold a bare pointer into this string, so it has to live until JNI_CreateJavaVM
    // has returned.
    std::string classPath = std::string("-Djava.class.path=") + DEVICE_STANDIN_CLASSPATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},  // the VM checks every JNI call we make
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CollectMessage)},
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_6;
    arguments.nOptions = static_cast<jint>(std::size(options));
    arguments.options = options;
    // An option the VM does not know makes the start fail instead of being skipped, so the JNI
    // checks cannot be lost unnoticed.
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &arguments) != JNI_OK) return nullptr;
    return vm;
}

// The test's own JNI calls must never fail; a failure is described by the VM and cleared.
void ExpectNoException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "the stand-in call failed";
}

jclass StandInClass(JNIEnv* env) {
    jclass standIn = env->FindClass(kStandIn);
    ExpectNoException(env);
    return standIn;
}

// The caller's JNI call runs while the argument is evaluated, so the check in the first line
// covers that call. The local reference is released here, and the caller must not use it
// afterwards.
std::string ToString(JNIEnv* env, jstring text) {
    ExpectNoException(env);
    if (text == nullptr) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    return result;
}

}  // namespace

const std::vector<std::string>& VmMessages() { return Messages(); }

JavaVM* Vm() {
    // Start runs once per process. A failed start is kept as null and not tried again, but each
    // later call reports it in the test that asked.
    static JavaVM* vm = Start();
    EXPECT_NE(vm, nullptr) << "the Java VM did not start";
    return vm;
}

JNIEnv* Env() {
    JavaVM* vm = Vm();
    void* env = nullptr;
    // GetEnv also fails on a thread that is not attached to the VM, so call this from the thread
    // that started it.
    if (vm == nullptr || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

std::vector<std::string> TakeCalls() {
    JNIEnv* env = Env();
    if (env == nullptr) return {};
    jclass standIn = StandInClass(env);
    jmethodID take = env->GetStaticMethodID(standIn, "TakeCalls", "()Ljava/lang/String;");
    ExpectNoException(env);
    std::string all = ToString(env, static_cast<jstring>(env->CallStaticObjectMethod(standIn, take)));
    // This thread never returns to Java code, which would free local references, so they are
    // deleted by hand or they would pile up over the tests.
    env->DeleteLocalRef(standIn);
    std::vector<std::string> calls;
    std::istringstream lines(all);
    // The record arrives as one text with a line per call: an empty text gives no calls, and an
    // argument containing a newline would be split in two.
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

std::string StandInPackageName() {
    JNIEnv* env = Env();
    if (env == nullptr) return {};
    jclass standIn = StandInClass(env);
    jfieldID field = env->GetStaticFieldID(standIn, "PACKAGE_NAME", "Ljava/lang/String;");
    ExpectNoException(env);
    std::string name = ToString(env, static_cast<jstring>(env->GetStaticObjectField(standIn, field)));
    env->DeleteLocalRef(standIn);
    return name;
}

}  // namespace testjvm

// Under LeakSanitizer: the Java VM keeps its own allocations until the process ends, and is
// never shut down here, so leaks inside it are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }
#endif
