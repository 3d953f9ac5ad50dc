/*
 * Joins the game to its device back-end, window and store links through one shared component.
 * Awake makes the back-end, and the methods that forward to it use it without a null check, so
 * none may run earlier. The build settings are read at that moment too and have to be installed
 * before the manager is first requested. From then on Update polls the Escape key, while a
 * coroutine begun in Start watches the window's shape. Store pages and web links both leave
 * through OpenLink.
 */
#include "device/device_call_manager.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "device/backend/build_settings.hpp"
#include "device/backend/device_android.hpp"
#include "device/backend/device_dummy.hpp"
#include "device/game_settings_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/shared_instance.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"

#if defined(__ANDROID__)
#include <SDL_system.h>

#include "device/backend/jni_java_bridge.hpp"
#endif

namespace {

constexpr int kFrameRate = 30;
constexpr std::string_view kStorePageAddress = "market://details?id=";

// The window is kept this much shorter than the display, and never taller than the cap.
constexpr int kDisplayMargin = 180;
constexpr int kMaxWindowHeight = 1024;
// Width over height of the accepted window shapes, both ends included.
constexpr float kMinAspect = 0.73f;
// The exact 3:4 shape is 0.75, the middle of the range, which leaves room for rounding: a window
// of 651 by 870 has about 0.748 and is not resized again.
constexpr float kMaxAspect = 0.77f;

// The 3:4 portrait window for a display `displayHeight` pixels high; none when the display is
// too small to leave a window of at least one pixel each way.
std::optional<engine::platform::Size> PortraitWindowFor(int displayHeight) {
    const int height = std::min(displayHeight - kDisplayMargin, kMaxWindowHeight);
    // Dividing first rounds the width down to a multiple of 3. A display 1080 high gives 900 and
    // 675 wide; one 1440 high is capped at 1024 and gives 768. At 182 the height is 2, the width
    // becomes 0 and no window results.
    const int width = 3 * (height / 4);
    if (width <= 0 || height <= 0) return std::nullopt;
    return engine::platform::Size{width, height};
}

engine::platform::Platform& Platform() { return engine::PlatformSystem::platform(); }

}  // namespace

DeviceCallManager* DeviceCallManager::share() {
    return engine::SharedInstance<DeviceCallManager>::Get("DeviceCall Manager");
}

DeviceCallManager::DeviceCallManager() {
    Expose("DeleteSavedPreference", &DeviceCallManager::DeleteSavedPreference);
    Expose("OpenLink", &DeviceCallManager::OpenLink);
    Expose("QuitGame", &DeviceCallManager::QuitGame);
}

void DeviceCallManager::Awake() {
    engine::Engine::Get().time().targetFrameRate = kFrameRate;
    Platform().SetSleepTimeout(engine::platform::kSleepNever);
    device = GetDevice();
    // The name goes out before InitSetup, so the back-end knows the receiver of its messages when
    // set-up begins.
    device->SendGameObjectName(gameObject().name());
    device->InitSetup();
}

void DeviceCallManager::Start() { StartCoroutine(CheckResolution()); }

void DeviceCallManager::Update() {
    if (engine::InputSystem::input().WentDown(engine::input::Key::Escape)) RouteEscape();
}

// While paused the app gives the sleep time back to the system setting; on resuming it keeps the
// screen awake again, as Awake did.
void DeviceCallManager::OnApplicationPause(bool paused) {
    Platform().SetSleepTimeout(paused ? engine::platform::kSleepSystemSetting : engine::platform::kSleepNever);
}

void DeviceCallManager::OnApplicationQuit() { Platform().SetSleepTimeout(engine::platform::kSleepSystemSetting); }

std::unique_ptr<DeviceInterface> DeviceCallManager::GetDevice() {
    const BuildSettings& settings = GameSettingsFile::Get();
#if defined(__ANDROID__)
    JavaVM* vm = nullptr;
    // The environment SDL returns is good for this thread only, so just the VM is taken from it;
    // the bridge finds the right environment at each call.
    static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())->GetJavaVM(&vm);
    return std::make_unique<Device_Android>(std::make_unique<JniJavaBridge>(vm), settings.plugin);
#else
    return std::make_unique<DeviceDummy>(settings.packageName);
#endif
}

void DeviceCallManager::WriteReview() { OpenOtherGameLink(device->GetPackageName()); }

void DeviceCallManager::OpenOtherGameLink(const std::string& linkAddress) {
    // Without a package identifier the address names no page of the store.
    if (!IsPackageName(linkAddress)) {
        engine::Log::Warning(engine::Log::Format("no store page opened: the app's package identifier is missing or "
                                                 "malformed (", linkAddress.size(), " characters)"));
        return;
    }
    OpenLink(std::string(kStorePageAddress) + linkAddress);
}

void DeviceCallManager::OpenAllOtherGameLinks() { OpenLink(GameSettingsFile::Get().developerPage); }

void DeviceCallManager::OpenFacebookLink() { device->OpenFacebookPage(); }

void DeviceCallManager::ApplicationExit() {
    // QuitGame of the plug-in is not part of DeviceInterface, hence the cast. Both the back-end's
    // type and the reported platform must be Android; otherwise the platform is asked to quit.
    auto* android = dynamic_cast<Device_Android*>(device.get());
    if (android && Platform().RunningPlatform() == engine::platform::OperatingSystem::Android) {
        android->QuitGame();
    } else {
        QuitGame();
    }
}

void DeviceCallManager::NoCPIAd() { device->NoCPIAd(); }

void DeviceCallManager::PrintLog(const std::string& data) { device->PrintLog(data); }

void DeviceCallManager::DeleteSavedPreference() {
    auto& store = engine::Prefs::Get();
    store.DeleteAll();
    // Saves at once, so the erasure does not wait for a later save.
    store.Save();
    PrintLog("Erase Setting");
}

void DeviceCallManager::OpenLink(const std::string& addressLink) { Platform().OpenUrl(addressLink); }

void DeviceCallManager::QuitGame() { Platform().RequestQuit(); }

void DeviceCallManager::CorrectResolution() {
    if (const auto window = PortraitWindowFor(Platform().DisplayResolution().height)) {
        Platform().SetWindowedResolution(window->width, window->height);
    }
}

// Each early false makes CheckResolution leave the window alone, so a device without a mouse is
// never resized. A 16:9 window, about 1.78, counts as unsupported.
bool DeviceCallManager::isNotSupportResolution() {
    if (!Platform().MousePresent()) return false;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const float aspect = camera->aspect();
    return aspect > kMaxAspect || aspect < kMinAspect;
}

engine::Task DeviceCallManager::CheckResolution() {
    co_await engine::Seconds(1);
    for (;;) {
        if (isNotSupportResolution()) {
            CorrectResolution();
            // With the usual second below, the next test comes four seconds after a correction,
            // giving the camera's aspect time to follow the new window.
            co_await engine::Seconds(3);
        }
        co_await engine::Seconds(1);
    }
}

void DeviceCallManager::RouteEscape() {
    const bool inMainMenu = engine::Engine::Get().scenes().activeName() == "MainMenu";
    // The menus expose their Escape handling by name, so the manager needs neither menu's type.
    if (engine::GameObject* menu = engine::GameObject::Find(inMainMenu ? "UI Root/MainMenuUI" : "UI Root/GameMenuUI")) {
        menu->SendMessage("OnClickEscButton");
    }
}
