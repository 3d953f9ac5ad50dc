/*
 * Reads the address from the build settings at each call and passes it to the platform, keeping no
 * state.
 */
#include "device/privacy_policy.hpp"

#include "device/game_settings_file.hpp"
#include "engine/runtime/platform_system.hpp"

PrivacyPolicy::PrivacyPolicy() { Expose("Open", std::function<void()>(&PrivacyPolicy::Open)); }

void PrivacyPolicy::Open() { OpenLink(GameSettingsFile::Get().privacyPolicy); }

void PrivacyPolicy::OpenLink(const std::string& addressLink) {
    engine::PlatformSystem::platform().OpenUrl(addressLink);
}
