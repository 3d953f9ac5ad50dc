#pragma once
// The build settings the game's device components read: the plug-in set-up, the store and web
// addresses, this app's package identifier and the promotion table. The program installs them
// once at start, before the first scene; until then they are empty.
#include "device/backend/build_settings.hpp"

class GameSettingsFile {
public:
    static void Install(BuildSettings settings);
    static const BuildSettings& Get();
};
