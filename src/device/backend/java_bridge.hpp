#pragma once
// Calls into Java classes by name: find a class, make an instance with its no-argument
// constructor, call void methods that take nothing, one String or one boolean, and call
// no-argument methods that return a String.
//
// A call that fails (missing class or method, a Java exception) is reported once in the
// engine log and does nothing; a call on an empty handle does nothing silently, since its
// handle's failure has already been reported.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

// A reference to a Java class or object, held for as long as a copy of the handle lives.
// Empty when the class could not be found or the object not made.
class JavaRef {
public:
    JavaRef() = default;
    JavaRef(std::shared_ptr<void> reference, std::string className)
        : reference_(std::move(reference)), className_(std::move(className)) {}

    explicit operator bool() const { return reference_ != nullptr; }
    void* get() const { return reference_.get(); }
    // The dotted name of the class (of the object's class for an object), for log lines.
    const std::string& className() const { return className_; }

private:
    std::shared_ptr<void> reference_;
    std::string className_;
};

class JavaClass : public JavaRef {
public:
    using JavaRef::JavaRef;
};

class JavaObject : public JavaRef {
public:
    using JavaRef::JavaRef;
};

// The single argument of a call: none, a Java String or a Java boolean.
using JavaArgument = std::variant<std::monostate, std::string, bool>;

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // `className` in dotted form, e.g. "com.brasskit.android.device.DeviceManager".
    virtual JavaClass FindClass(std::string_view className) = 0;
    virtual JavaObject NewObject(const JavaClass& javaClass) = 0;
    virtual void CallStaticVoid(const JavaClass& javaClass, std::string_view method,
                                const JavaArgument& argument) = 0;
    virtual void CallVoid(const JavaObject& object, std::string_view method,
                          const JavaArgument& argument) = 0;
    // "" when the call fails or the method returns null.
    virtual std::string CallString(const JavaObject& object, std::string_view method) = 0;
};
