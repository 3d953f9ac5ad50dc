#pragma once
// The Java bridge over the Java Native Interface of a running Java VM (on Android the app's
// own VM). Calls run on the calling thread, which is attached to the VM when it is not yet.
#include <jni.h>

#include "device/backend/java_bridge.hpp"

class JniJavaBridge : public JavaBridge {
public:
    explicit JniJavaBridge(JavaVM* vm);

    JavaClass FindClass(std::string_view className) override;
    JavaObject NewObject(const JavaClass& javaClass) override;
    void CallStaticVoid(const JavaClass& javaClass, std::string_view method,
                        const JavaArgument& argument) override;
    void CallVoid(const JavaObject& object, std::string_view method,
                  const JavaArgument& argument) override;
    std::string CallString(const JavaObject& object, std::string_view method) override;

private:
    JNIEnv* Env() const;
    // Makes a global reference the handle owns; releases the local one.
    std::shared_ptr<void> Keep(JNIEnv* env, jobject local) const;

    JavaVM* vm_;
};
