#pragma once
// The process-wide device manager. It lives on its own object, "DeviceCall Manager", that
// survives scene loads. Creating it sets 30 frames per second, keeps the screen awake, makes
// the platform back-end and sets up the device plug-in. It then routes the Escape (Android
// back) key to the current scene's menu, keeps the window at a 3:4 portrait shape while a
// mouse is present, opens store pages and links, and quits the app.
//
// Reachable by name as messages to its object: "DeleteSavedPreference", "OpenLink" (with the
// address as a std::string) and "QuitGame".
#include <memory>
#include <string>

#include "device/backend/device_interface.hpp"
#include "engine/core/component.hpp"

class DeviceCallManager : public engine::Component {
public:
    // The single manager, made with its full set-up on first read and again after it was
    // destroyed.
    static DeviceCallManager* share();

    DeviceCallManager();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Opens this app's own store page.
    void WriteReview();
    // Opens "market://details?id=" followed by the store package identifier `linkAddress`;
    // nothing (a warning) when `linkAddress` is not a package identifier.
    void OpenOtherGameLink(const std::string& linkAddress);
    // Opens the maker's page of apps in the store.
    void OpenAllOtherGameLinks();
    void OpenFacebookLink();
    // Ends the app: through the device plug-in on Android, through the platform elsewhere.
    void ApplicationExit();
    void NoCPIAd();
    void PrintLog(const std::string& data);

    // Erases every stored setting and saves the store.
    void DeleteSavedPreference();
    void OpenLink(const std::string& addressLink);
    void QuitGame();

    // Sizes the window to a 3:4 portrait shape that fits the display; leaves it alone when the
    // display is too small for that.
    static void CorrectResolution();
    // True when a mouse is present, a main camera exists and its width over height lies
    // outside 0.73 to 0.77.
    static bool isNotSupportResolution();
    // The back-end of this platform: the Android plug-in's on Android, the do-nothing one
    // elsewhere.
    static std::unique_ptr<DeviceInterface> GetDevice();

    // The back-end, made when the manager is made.
    std::unique_ptr<DeviceInterface> device;

private:
    // Tests the window's shape every second for the manager's whole life.
    engine::Task CheckResolution();
    // Hands the Escape key to the menu of the active scene.
    static void RouteEscape();
};
