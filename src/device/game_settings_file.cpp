/*
 * Keeps one process-wide settings value, so a reference from Get shows whatever was installed
 * last.
 */
#include "device/game_settings_file.hpp"

#include <utility>

namespace {
BuildSettings& Installed() {
    static BuildSettings settings;
    return settings;
}
}  // namespace

void GameSettingsFile::Install(BuildSettings settings) { Installed() = std::move(settings); }

const BuildSettings& GameSettingsFile::Get() { return Installed(); }
