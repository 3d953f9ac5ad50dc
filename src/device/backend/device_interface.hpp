#pragma once
// The platform back-end of the device manager: the calls the game makes into the device.
#include <cstdint>
#include <string>

class DeviceInterface {
public:
    virtual ~DeviceInterface() = default;

    virtual void PrintLog(const std::string& data) = 0;
    // Tells the device the name of the scene object that receives its messages.
    virtual void SendGameObjectName(const std::string& data) = 0;
    // One set-up value for InitSetup.
    virtual void InitParamater(const std::string& data) = 0;
    virtual void InitSetup() = 0;
    // Leaderboard hooks.
    virtual void ShowGameCenter() = 0;
    virtual void UpdateGameCenter(int32_t number, int32_t score) = 0;
    // This app's store package identifier.
    virtual std::string GetPackageName() = 0;
    virtual void OpenFacebookPage() = 0;
    virtual void NoCPIAd() = 0;
};
