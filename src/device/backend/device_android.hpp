#pragma once
// The Android back-end: every call goes through the Java bridge to the device plug-in class
// "com.brasskit.android.device.DeviceManager", on one instance made when the back-end is made.
#include <memory>
#include <string>
#include <string_view>

#include "device/backend/build_settings.hpp"
#include "device/backend/device_interface.hpp"
#include "device/backend/java_bridge.hpp"

class Device_Android : public DeviceInterface {
public:
    static constexpr std::string_view libClassName = "com.brasskit.android.device.DeviceManager";

    // Finds the plug-in class, switches its debug log (static "DebugEnable") and makes the
    // instance every later call goes to. `debugLogEnable` stays fixed for the back-end's life.
    Device_Android(std::unique_ptr<JavaBridge> bridge, PluginSetup setup, bool debugLogEnable = false);

    // Sent only while the plug-in's debug log is on.
    void PrintLog(const std::string& data) override;
    void SendGameObjectName(const std::string& data) override;
    void InitParamater(const std::string& data) override;
    // Passes the two advert units, the two service keys and the engine's version, then starts
    // the plug-in.
    void InitSetup() override;
    void ShowGameCenter() override {}
    void UpdateGameCenter(int32_t, int32_t) override {}
    std::string GetPackageName() override;
    void OpenFacebookPage() override;
    void NoCPIAd() override;
    // Ends the app through the plug-in.
    void QuitGame();

    const bool debugLogEnable;

private:
    std::unique_ptr<JavaBridge> bridge_;
    PluginSetup setup_;
    JavaClass _plugin;
    JavaObject _androidPlugin;
};
