/*
 * Runs the dummy back-end with its log captured, checking that the parent name and printed text
 * can be read back while the other operations tested leave no trace.
 */
#include "device/backend/device_dummy.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class DeviceDummyTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    // The sink points at this fixture and must not outlive it.
    void TearDown() override { engine::Log::SetSink({}); }

    DeviceDummy device{"com.brasskit.sternhalma"};
    std::vector<std::string> logged;
};

TEST_F(DeviceDummyTest, LogsWhatTheDeviceWouldBeTold) {
    device.SendGameObjectName("DeviceCall Manager");
    device.PrintLog("Erase Setting");
    EXPECT_EQ(device.parentName, "DeviceCall Manager");
    // A plain string matcher needs the whole line to be equal, so PrintLog may add nothing; the
    // line with the name may hold other text around it.
    EXPECT_THAT(logged, ElementsAre(HasSubstr("DeviceCall Manager"), "Erase Setting"));
}

TEST_F(DeviceDummyTest, PackageNameIsTheBuildSettingAndTheRestDoesNothing) {
    EXPECT_EQ(device.GetPackageName(), "com.brasskit.sternhalma");
    device.InitParamater("value");
    device.InitSetup();
    device.ShowGameCenter();
    device.UpdateGameCenter(1, 2);
    device.OpenFacebookPage();
    device.NoCPIAd();
    EXPECT_THAT(logged, IsEmpty());
    EXPECT_EQ(device.parentName, "");
}

}  // namespace
