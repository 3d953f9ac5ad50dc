#pragma once
// The back-end of every platform without a device plug-in: diagnostics go to the engine log,
// the package identifier comes from the build settings, everything else does nothing.
#include <string>

#include "device/backend/device_interface.hpp"

class DeviceDummy : public DeviceInterface {
public:
    explicit DeviceDummy(std::string packageName);

    void PrintLog(const std::string& data) override;
    void SendGameObjectName(const std::string& data) override;
    void InitParamater(const std::string&) override {}
    void InitSetup() override {}
    void ShowGameCenter() override {}
    void UpdateGameCenter(int32_t, int32_t) override {}
    std::string GetPackageName() override { return packageName_; }
    void OpenFacebookPage() override {}
    void NoCPIAd() override {}

    // The last name received by SendGameObjectName.
    std::string parentName;

private:
    std::string packageName_;
};
