/*
 * Turns each bridge call into a JNI sequence: get the calling thread's environment, look the
 * method up by name and signature, make the argument, call, then check for a Java exception. The
 * check directly follows each lookup and call, because most JNI functions must not run while an
 * exception is pending. Handles own global references, which outlive the native call that made
 * them and work on other threads; the local references made on the way are deleted by hand, so
 * that a long-running native thread does not pile them up.
 */
#include "device/backend/jni_java_bridge.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

JNIEnv* EnvOf(JavaVM* vm) {
    if (vm == nullptr) return nullptr;
    void* env = nullptr;
    // GetEnv tells a thread that is not attached apart from a version the VM does not support;
    // only the first can be cured by attaching.
    const jint state = vm->GetEnv(&env, kJniVersion);
    if (state == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// The JNI signature of a void method taking `argument`.
const char* VoidSignature(const JavaArgument& argument) {
    if (std::holds_alternative<std::string>(argument)) return "(Ljava/lang/String;)V";
    if (std::holds_alternative<bool>(argument)) return "(Z)V";
    return "()V";
}

// Copies the characters before releasing them, since the VM's buffer must not be read afterwards.
// A null string gives "".
std::string ToString(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) {
        env->ExceptionClear();  // out of memory: treat as no text
        return {};
    }
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

// Clears a pending Java exception and returns its description; "" when none was pending.
std::string TakeException(JNIEnv* env) {
    jthrowable error = env->ExceptionOccurred();
    if (error == nullptr) return {};
    // The exception is cleared before its description is fetched, because the lookup and the call
    // below need none pending; the local reference in error keeps the object usable.
    env->ExceptionClear();
    std::string description = "a Java exception";
    jclass throwable = env->GetObjectClass(error);
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    if (toString != nullptr) {
        auto text = static_cast<jstring>(env->CallObjectMethod(error, toString));
        // toString can throw as well. The general description then stands, and the second clear
        // below removes the new exception.
        if (!env->ExceptionCheck() && text != nullptr) description = ToString(env, text);
        env->DeleteLocalRef(text);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(error);
    return description;
}

// Logs the one line of a failed call when an exception is pending; true when one was.
bool Failed(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    engine::Log::Error("Java bridge: " + what + " failed: " + TakeException(env));
    return true;
}

// A class a.B with method show and a boolean argument gives "a.B.show(Z)V", so a log line names
// the exact overload that was sought.
std::string Describe(const JavaRef& target, std::string_view method, const char* signature) {
    return target.className() + "." + std::string(method) + signature;
}

// The argument as a JNI value; a String argument becomes a local reference the caller deletes.
jvalue ToValue(JNIEnv* env, const JavaArgument& argument) {
    // Starts zeroed and stays so when there is no argument; a method with the signature ()V does
    // not read it.
    jvalue value{};
    if (const auto* text = std::get_if<std::string>(&argument)) {
        value.l = env->NewStringUTF(text->c_str());
    } else if (const auto* flag = std::get_if<bool>(&argument)) {
        value.z = *flag ? JNI_TRUE : JNI_FALSE;
    }
    return value;
}

// Only a String can fail here, as the other arguments need no Java object. A null String without a
// pending exception is logged here, so that this failure gets its line too.
bool MadeValue(JNIEnv* env, const JavaArgument& argument, const jvalue& value, const std::string& what) {
    if (!std::holds_alternative<std::string>(argument) || value.l != nullptr) return true;
    if (!Failed(env, what)) engine::Log::Error("Java bridge: " + what + " failed: no String made");
    return false;
}

// A jvalue is a union, so its object member holds a reference only when the argument was a String.
void Release(JNIEnv* env, const JavaArgument& argument, const jvalue& value) {
    if (std::holds_alternative<std::string>(argument)) env->DeleteLocalRef(value.l);
}

}  // namespace

JniJavaBridge::JniJavaBridge(JavaVM* vm) : vm_(vm) {}

JNIEnv* JniJavaBridge::Env() const {
    JNIEnv* env = EnvOf(vm_);
    if (env == nullptr) engine::Log::Error("Java bridge: no Java VM on this thread");
    return env;
}

// Uses up the local reference even when no global one can be made; callers must not touch it
// afterwards. The null result then makes an empty handle.
std::shared_ptr<void> JniJavaBridge::Keep(JNIEnv* env, jobject local) const {
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    if (global == nullptr) return nullptr;
    // The deleter captures the VM instead of env, because an environment belongs to one thread and
    // the last copy of a handle may die on another. Copying the pointer instead of capturing this
    // also lets a handle outlive the bridge.
    JavaVM* vm = vm_;
    return std::shared_ptr<void>(global, [vm](void* reference) {
        if (JNIEnv* owner = EnvOf(vm)) owner->DeleteGlobalRef(static_cast<jobject>(reference));
    });
}

JavaClass JniJavaBridge::FindClass(std::string_view className) {
    JNIEnv* env = Env();
    if (env == nullptr) return {};
    std::string path(className);
    // JNI separates packages with slashes: "a.b.C" is looked up as "a/b/C".
    std::replace(path.begin(), path.end(), '.', '/');
    jclass found = env->FindClass(path.c_str());
    if (Failed(env, "finding class " + std::string(className)) || found == nullptr) return {};
    return JavaClass(Keep(env, found), std::string(className));
}

JavaObject JniJavaBridge::NewObject(const JavaClass& javaClass) {
    // An empty handle never reaches Env(), which would log an error; that keeps calls on it
    // silent.
    JNIEnv* env = javaClass ? Env() : nullptr;
    if (env == nullptr) return {};
    const auto type = static_cast<jclass>(javaClass.get());
    const std::string what = "new " + javaClass.className() + "()";
    jmethodID constructor = env->GetMethodID(type, "<init>", "()V");
    if (Failed(env, what)) return {};
    jobject made = env->NewObject(type, constructor);
    if (Failed(env, what) || made == nullptr) return {};
    return JavaObject(Keep(env, made), javaClass.className());
}

void JniJavaBridge::CallStaticVoid(const JavaClass& javaClass, std::string_view method,
                                   const JavaArgument& argument) {
    JNIEnv* env = javaClass ? Env() : nullptr;
    if (env == nullptr) return;
    const auto type = static_cast<jclass>(javaClass.get());
    const char* signature = VoidSignature(argument);
    const std::string what = "static " + Describe(javaClass, method, signature);
    // The std::string copy supplies the terminating zero that JNI needs and a string_view does not
    // promise.
    jmethodID id = env->GetStaticMethodID(type, std::string(method).c_str(), signature);
    if (Failed(env, what)) return;
    const jvalue value = ToValue(env, argument);
    if (!MadeValue(env, argument, value, what)) return;
    env->CallStaticVoidMethodA(type, id, &value);
    // The result is ignored because the String has to be released whether or not the method threw.
    Failed(env, what);
    Release(env, argument, value);
}

void JniJavaBridge::CallVoid(const JavaObject& object, std::string_view method,
                             const JavaArgument& argument) {
    JNIEnv* env = object ? Env() : nullptr;
    if (env == nullptr) return;
    const auto target = static_cast<jobject>(object.get());
    const char* signature = VoidSignature(argument);
    const std::string what = Describe(object, method, signature);
    jclass type = env->GetObjectClass(target);
    jmethodID id = env->GetMethodID(type, std::string(method).c_str(), signature);
    // Deleting a local reference is permitted while an exception is pending, so this can come
    // before the check of the lookup.
    env->DeleteLocalRef(type);
    if (Failed(env, what)) return;
    const jvalue value = ToValue(env, argument);
    if (!MadeValue(env, argument, value, what)) return;
    env->CallVoidMethodA(target, id, &value);
    Failed(env, what);
    Release(env, argument, value);
}

std::string JniJavaBridge::CallString(const JavaObject& object, std::string_view method) {
    JNIEnv* env = object ? Env() : nullptr;
    if (env == nullptr) return {};
    const auto target = static_cast<jobject>(object.get());
    const std::string what = Describe(object, method, "()Ljava/lang/String;");
    jclass type = env->GetObjectClass(target);
    jmethodID id = env->GetMethodID(type, std::string(method).c_str(), "()Ljava/lang/String;");
    env->DeleteLocalRef(type);
    if (Failed(env, what)) return {};
    auto result = static_cast<jstring>(env->CallObjectMethod(target, id));
    // After a throw the returned reference means nothing, so the check comes before the text is
    // read.
    if (Failed(env, what)) return {};
    std::string text = ToString(env, result);
    env->DeleteLocalRef(result);
    return text;
}
