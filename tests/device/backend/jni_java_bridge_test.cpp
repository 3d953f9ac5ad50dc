// The JNI bridge's failures: each failing call logs one line, leaves no Java exception
// pending and does nothing; the bridge keeps working afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if defined(DEVICE_STANDIN_CLASSPATH)
#include <functional>
#include <string>
#include <vector>

#include "device/backend/jni_java_bridge.hpp"
#include "device/backend/test_jvm.hpp"
#include "engine/core/log.hpp"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Here the log is what is tested: the tests count lines, while TearDown still checks that the VM
// had nothing to complain about.
class JniJavaBridgeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testjvm::Env(), nullptr);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            // Only errors are kept, so a count of one means one reported failure, whatever else is
            // logged at lower levels.
            if (level == engine::LogLevel::Error) logged.emplace_back(text);
        });
        testjvm::TakeCalls();
        vmMessagesBefore = testjvm::VmMessages().size();
    }
    void TearDown() override {
        engine::Log::SetSink({});
        ExpectNoVmComplaint();
    }

    // The bridge still works: a call on the stand-in arrives.
    void ExpectStillWorking() {
        // The class is looked up afresh, so this shows that both lookup and calling have survived
        // the failure. The record must be empty beforehand, as exactly one entry is expected.
        bridge.CallStaticVoid(bridge.FindClass("com.brasskit.android.device.DeviceManager"), "NoCPIAd", {});
        EXPECT_THAT(testjvm::TakeCalls(), ElementsAre("static NoCPIAd()"));
    }

    // Built with the fixture, before SetUp runs: the first test may start the VM here, and nothing
    // logged at this point reaches the sink.
    JniJavaBridge bridge{testjvm::Vm()};
    // -Xcheck:jni reports any JNI call made wrongly, e.g. with an exception still pending.
    void ExpectNoVmComplaint() const {
        const auto& messages = testjvm::VmMessages();
        for (size_t i = vmMessagesBefore; i < messages.size(); ++i) ADD_FAILURE() << "Java VM: " << messages[i];
    }

    std::vector<std::string> logged;
    size_t vmMessagesBefore = 0;
};

// One failed lookup, followed by calls that use its empty result. The empty class gives an empty
// object, and calls on either return at once without a second log line.
TEST_F(JniJavaBridgeTest, MissingClassLogsOnceAndLaterCallsDoNothing) {
    const JavaClass missing = bridge.FindClass("com.brasskit.android.device.NoSuchPlugin");
    EXPECT_FALSE(missing);
    // ASSERT, because the next line reads logged.front() and needs an entry to be there.
    ASSERT_THAT(logged, ElementsAre(HasSubstr("finding class com.brasskit.android.device.NoSuchPlugin failed")));
    EXPECT_THAT(logged.front(), HasSubstr("NoClassDefFoundError"));

    const JavaObject none = bridge.NewObject(missing);
    EXPECT_FALSE(none);
    bridge.CallStaticVoid(missing, "DebugEnable", false);
    bridge.CallVoid(none, "InitSetup", {});
    EXPECT_EQ(bridge.CallString(none, "GetPackageName"), "");
    // Still the one line from the lookup: the four calls since then have added none.
    EXPECT_EQ(logged.size(), 1u);
    // With an exception pending, most JNI calls are not allowed, so one left behind would spoil
    // whatever call came next.
    EXPECT_FALSE(testjvm::Env()->ExceptionCheck());
    ExpectStillWorking();
}

TEST_F(JniJavaBridgeTest, FailingCallsLogOneLineEach) {
    const JavaClass standIn = bridge.FindClass("com.brasskit.android.device.DeviceManager");
    const JavaObject plugin = bridge.NewObject(standIn);
    const JavaClass throwing = bridge.FindClass("com.brasskit.test.ThrowingPlugin");
    const JavaObject thrower = bridge.NewObject(throwing);
    // An empty handle makes calls do nothing and log nothing, so the cases below would fail for
    // the wrong reason; stop here instead.
    ASSERT_TRUE(standIn && plugin && throwing && thrower);
    testjvm::TakeCalls();

    // JNI finds a method by name, signature and whether it is static, so the first four cases fail
    // at the lookup. The next three find a method that throws. Of the last two, Integer has no
    // constructor without arguments to find, while abstract Number has one and fails only when the
    // object is made.
    const struct {
        const char* name;
        // The two constructor cases turn an object into "made", so an unexpected success fails the
        // same comparison with "" as the other cases.
        std::function<std::string()> call;  // returns a String result, or "" for void calls
        // Part of the expected line. The signature in it follows from the C++ argument: {} gives
        // ()V and a std::string gives (Ljava/lang/String;)V.
        const char* logLine;
    } cases[] = {
        {"missing method", [&] { bridge.CallVoid(plugin, "NoSuchMethod", {}); return std::string(); },
         "com.brasskit.android.device.DeviceManager.NoSuchMethod()V failed: java.lang.NoSuchMethodError"},
        {"static method called with the wrong argument type",
         [&] { bridge.CallStaticVoid(standIn, "DebugEnable", std::string("false")); return std::string(); },
         "static com.brasskit.android.device.DeviceManager.DebugEnable(Ljava/lang/String;)V failed"},
        {"instance method called as static",
         [&] { bridge.CallStaticVoid(standIn, "InitSetup", {}); return std::string(); },
         "static com.brasskit.android.device.DeviceManager.InitSetup()V failed"},
        {"String method that is void", [&] { return bridge.CallString(plugin, "InitSetup"); },
         "DeviceManager.InitSetup()Ljava/lang/String; failed"},
        {"static method throws", [&] { bridge.CallStaticVoid(throwing, "Fail", {}); return std::string(); },
         "failed: java.lang.IllegalStateException: static failure"},
        {"instance method throws",
         [&] { bridge.CallVoid(thrower, "Fail", std::string("data")); return std::string(); },
         "ThrowingPlugin.Fail(Ljava/lang/String;)V failed: java.lang.IllegalArgumentException: refused data"},
        {"String method throws", [&] { return bridge.CallString(thrower, "Name"); },
         "java.lang.UnsupportedOperationException: no name"},
        {"class without a no-argument constructor",
         [&] { return bridge.NewObject(bridge.FindClass("java.lang.Integer")) ? "made" : ""; },
         "new java.lang.Integer() failed: java.lang.NoSuchMethodError"},
        {"abstract class", [&] { return bridge.NewObject(bridge.FindClass("java.lang.Number")) ? "made" : ""; },
         "new java.lang.Number() failed: java.lang.InstantiationException"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so ElementsAre below means exactly one line for this failure.
        logged.clear();
        EXPECT_EQ(c.call(), "") << c.name;
        EXPECT_THAT(logged, ElementsAre(HasSubstr(c.logLine))) << c.name;
        EXPECT_FALSE(testjvm::Env()->ExceptionCheck()) << c.name;
        EXPECT_THAT(testjvm::TakeCalls(), IsEmpty()) << c.name;
    }
    ExpectStillWorking();
}

// A null result and a failed call both come back as "". The log is what tells them apart, and null
// is no failure.
TEST_F(JniJavaBridgeTest, NullStringResultIsEmptyWithoutComplaint) {
    const JavaObject thrower = bridge.NewObject(bridge.FindClass("com.brasskit.test.ThrowingPlugin"));
    EXPECT_EQ(bridge.CallString(thrower, "NullName"), "");
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(JniJavaBridgeTest, TextTravelsUnchanged) {
    const JavaObject plugin = bridge.NewObject(bridge.FindClass("com.brasskit.android.device.DeviceManager"));
    bridge.CallVoid(plugin, "PrintLog", std::string("棋盤 Ω, \"quoted\""));
    // An empty text has to arrive as an empty String, not as null or as a call without an
    // argument.
    bridge.CallVoid(plugin, "PrintLog", std::string());
    EXPECT_THAT(testjvm::TakeCalls(), ElementsAre("new DeviceManager()", "PrintLog(String \"棋盤 Ω, \"quoted\"\")",
                                                  "PrintLog(String \"\")"));
    EXPECT_THAT(logged, IsEmpty());
}

}  // namespace
#else
TEST(JniJavaBridgeTest, NeedsAJdk) { GTEST_SKIP() << "built without a JDK: no Java VM to test against"; }
#endif
