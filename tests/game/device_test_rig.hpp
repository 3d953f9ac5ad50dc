/*
 * Builds and tears down the process-wide state that device components read: the platform, the
 * preferences store and the build settings. A test creates a Headless first, then its scene
 * objects, and reads what happened back through the platform member. As the installs are global,
 * one Headless should live at a time, and its destructor clears the settings and the store for the
 * next.
 */
#pragma once
// An engine on the headless platform for the device components' tests, with build settings
// parsed from the given text and an empty settings store.
#include <memory>
#include <string_view>

#include "device/game_settings_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"

namespace devicetest {

inline constexpr std::string_view kSettings =
    "plugin.advertUnit1 = ca-app-pub-1/1\n"
    "plugin.advertUnit2 = ca-app-pub-1/2\n"
    "plugin.serviceAppId = 0123456789abcdef01234567\n"
    "plugin.serviceSignature = 0123456789abcdef0123456789abcdef01234567\n"
    "developerPage = https://play.example/store/apps/dev?id=42\n"
    "privacyPolicy = https://www.example/privacy\n"
    "packageName = com.example.stars\n"
    "currentGameName = stars\n"
    "promotion = reversi, com.example.reversi\n"
    "promotion = gomoku, com.example.gomoku\n"
    "promotion = stars, com.example.stars\n"
    "promotion = xiangqi, com.example.xiangqi\n"
    "promotion = mahjong, com.example.mahjong\n"
    "promotion = sudoku, com.example.sudoku\n"
    "promotion = dominoes, com.example.dominoes\n"
    "promotion = backgammon, com.example.backgammon\n"
    "promotion = solitaire, com.example.solitaire\n"
    "promotion = mancala, com.example.mancala\n";

// An engine on the headless platform, with the test's build settings and an empty store.
struct Headless {
    // The platform goes in first, through the initialiser list, and the store and settings follow
    // before a test can create components that read them.
    explicit Headless(std::string_view settings = kSettings) : platform(InstallPlatform()) {
        engine::Prefs::Install(engine::KeyValueStore::OpenInMemory());
        GameSettingsFile::Install(BuildSettings::Parse(settings, "test settings"));
    }
    // The body runs before the members are destroyed, so the engine is still alive while the
    // settings and the store are taken away.
    ~Headless() {
        GameSettingsFile::Install({});
        engine::Prefs::Install(nullptr);
    }

    // Hands the platform to the engine and keeps a plain reference, which stays valid as long as
    // the engine holds the system.
    engine::platform::NullPlatform& InstallPlatform() {
        auto owned = std::make_unique<engine::platform::NullPlatform>();
        engine::platform::NullPlatform& raw = *owned;
        e.AddSystem(std::make_unique<engine::PlatformSystem>(std::move(owned)));
        engine::InputSystem::Get();  // made before the first frame, as the program does
        return raw;
    }
    static engine::Camera* MainCamera() {
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->isMain = true;
        return camera;
    }
    // Press and release take a frame each, so components get one whole frame in which the key is
    // down.
    static void PressEscape() {
        engine::InputSystem::Get().Queue([](engine::input::Input& in) { in.PressKey(engine::input::Key::Escape); });
        engine::Engine::Get().StepFixed();
        engine::InputSystem::Get().Queue([](engine::input::Input& in) { in.ReleaseKey(engine::input::Key::Escape); });
        engine::Engine::Get().StepFixed();
    }

    // Must stay declared above platform: members are initialised in this order, and
    // InstallPlatform already uses the engine.
    engine::Engine e;
    engine::platform::NullPlatform& platform;
};

}  // namespace devicetest
