// The Android back-end against a real Java VM running the plug-in's stand-in: every call, its
// argument types and values, and their order as the plug-in receives them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if defined(DEVICE_STANDIN_CLASSPATH)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/backend/device_android.hpp"
#include "device/backend/jni_java_bridge.hpp"
#include "device/backend/test_jvm.hpp"
#include "engine/core/log.hpp"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Four distinct values, so a recorded call shows if two of them were swapped. InitSetup sends them
// in this order and then adds the version as a fifth value.
const PluginSetup kSetup{"ca-app-pub-1234567890123456/1111111111",
                         "ca-app-pub-1234567890123456/2222222222", "0123456789abcdef01234567",
                         "0123456789abcdef0123456789abcdef01234567"};

class DeviceAndroidTest : public testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here makes gtest skip the test body, so the tests can use the VM without
        // checking it again; TearDown still runs.
        ASSERT_NE(testjvm::Env(), nullptr);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
        testjvm::TakeCalls();
        vmMessagesBefore = testjvm::VmMessages().size();
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        engine::Log::SetSink({});
        ExpectNoVmComplaint();
        EXPECT_THAT(logged, IsEmpty()) << "no call may fail against the stand-in";
    }

    // Making a back-end is itself recorded as two calls, DebugEnable and the constructor. A test
    // that looks only at later calls has to take those two first.
    std::unique_ptr<Device_Android> Make(bool debugLogEnable = false) {
        return std::make_unique<Device_Android>(std::make_unique<JniJavaBridge>(testjvm::Vm()), kSetup,
                                                debugLogEnable);
    }

    // -Xcheck:jni reports any JNI call made wrongly, e.g. with an exception still pending.
    void ExpectNoVmComplaint() const {
        const auto& messages = testjvm::VmMessages();
        // ADD_FAILURE does not stop the loop, so every line the VM printed since SetUp is
        // reported.
        for (size_t i = vmMessagesBefore; i < messages.size(); ++i) ADD_FAILURE() << "Java VM: " << messages[i];
    }

    std::vector<std::string> logged;
    size_t vmMessagesBefore = 0;
};

// ElementsAre also checks order: the static switch has to reach the plug-in class before an object
// of it exists.
TEST_F(DeviceAndroidTest, MakingItSwitchesTheDebugLogOffThenMakesThePlugin) {
    auto device = Make();
    EXPECT_THAT(testjvm::TakeCalls(),
                ElementsAre("static DebugEnable(boolean false)", "new DeviceManager()"));
    EXPECT_FALSE(device->debugLogEnable);
}

// STERNHALMA_VERSION is a string literal joined to its neighbours at compile time, so the
// expectation follows the version the tests are built with. InitSetup has to come last, after all
// five values.
TEST_F(DeviceAndroidTest, InitSetupPassesFiveValuesInOrderThenStartsThePlugin) {
    auto device = Make();
    testjvm::TakeCalls();
    device->InitSetup();
    EXPECT_THAT(testjvm::TakeCalls(),
                ElementsAre("InitParamater(String \"ca-app-pub-1234567890123456/1111111111\")",
                            "InitParamater(String \"ca-app-pub-1234567890123456/2222222222\")",
                            "InitParamater(String \"0123456789abcdef01234567\")",
                            "InitParamater(String \"0123456789abcdef0123456789abcdef01234567\")",
                            "InitParamater(String \"" STERNHALMA_VERSION "\")", "InitSetup()"));
}

// One back-end serves all cases. TakeCalls empties the record after each operation, so an unwanted
// call is reported under the name of the case that made it.
TEST_F(DeviceAndroidTest, EachOperationMakesItsOwnCall) {
    const struct {
        const char* name;
        std::function<void(Device_Android&)> operation;
        // Empty where the operation must not reach the plug-in at all.
        std::vector<std::string> calls;
    } cases[] = {
        {"SendGameObjectName", [](Device_Android& d) { d.SendGameObjectName("DeviceCall Manager"); },
         {"SendGameObjectName(String \"DeviceCall Manager\")"}},
        {"InitParamater", [](Device_Android& d) { d.InitParamater("value, with \"quotes\""); },
         {"InitParamater(String \"value, with \"quotes\"\")"}},
        {"OpenFacebookPage", [](Device_Android& d) { d.OpenFacebookPage(); }, {"OpenFacebookPage()"}},
        {"NoCPIAd", [](Device_Android& d) { d.NoCPIAd(); }, {"static NoCPIAd()"}},
        {"QuitGame", [](Device_Android& d) { d.QuitGame(); }, {"QuitGame()"}},
        {"PrintLog while the debug log is off", [](Device_Android& d) { d.PrintLog("Erase Setting"); }, {}},
        {"leaderboard hooks",
         [](Device_Android& d) {
             // Both hooks share one case because both must leave the record empty.
             d.ShowGameCenter();
             d.UpdateGameCenter(1, 250);
         },
         {}},
    };
    auto device = Make();
    testjvm::TakeCalls();
    for (const auto& c : cases) {
        c.operation(*device);
        // The whole list is compared, so an extra, missing or reordered call fails as well as a
        // wrong argument.
        EXPECT_EQ(testjvm::TakeCalls(), c.calls) << c.name;
    }
}

TEST_F(DeviceAndroidTest, PackageNameComesFromThePlugin) {
    auto device = Make();
    testjvm::TakeCalls();
    EXPECT_EQ(device->GetPackageName(), testjvm::StandInPackageName());
    EXPECT_THAT(testjvm::TakeCalls(), ElementsAre("GetPackageName()"));
}

// The counterpart of the PrintLog case in the table above, which runs with the switch off. The two
// calls from construction are left in the record here, to show that true is what DebugEnable
// receives.
TEST_F(DeviceAndroidTest, PrintLogReachesThePluginOnlyWithTheDebugLogOn) {
    auto device = Make(true);
    device->PrintLog("Erase Setting");
    EXPECT_THAT(testjvm::TakeCalls(), ElementsAre("static DebugEnable(boolean true)", "new DeviceManager()",
                                                  "PrintLog(String \"Erase Setting\")"));
}

// Each back-end makes a plug-in object of its own, though both use one VM and one class. If
// destroying the first let go of something the second still needs, the call after the reset would
// be missing or would log a failure.
TEST_F(DeviceAndroidTest, ReleasingOneBackEndLeavesAnotherWorking) {
    auto first = Make();
    auto second = Make();
    EXPECT_THAT(testjvm::TakeCalls(),
                ElementsAre("static DebugEnable(boolean false)", "new DeviceManager()",
                            "static DebugEnable(boolean false)", "new DeviceManager()"));
    first.reset();
    second->OpenFacebookPage();
    EXPECT_THAT(testjvm::TakeCalls(), ElementsAre("OpenFacebookPage()"));
}

}  // namespace
#else
// A plain TEST may use the fixture's name here because the fixture is compiled only in the other
// branch.
TEST(DeviceAndroidTest, NeedsAJdk) { GTEST_SKIP() << "built without a JDK: no Java VM to test against"; }
#endif
