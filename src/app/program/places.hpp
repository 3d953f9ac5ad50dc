#pragma once
// Where the program keeps its files in the user's home, after the XDG base directories:
// settings under $XDG_DATA_HOME/sternhalma and what it builds for itself (font atlases, ...)
// under $XDG_CACHE_HOME/sternhalma, each falling back to its usual folder under $HOME when the
// variable is unset, empty or not an absolute path. A build without such a home (the web build,
// say) points XDG_DATA_HOME and XDG_CACHE_HOME at folders of its own before the program starts.
#include <filesystem>

#include "engine/platform/environment.hpp"

struct UserPlaces {
    std::filesystem::path data;     // the settings store's folder
    std::filesystem::path cache;    // built caches, each in a sub-folder ("fonts", ...)
    std::filesystem::path earlier;  // where earlier versions kept the settings store
};

// The three folders; each is empty when neither its variable nor $HOME names a usable folder.
// The file-system root is never one (an XDG variable or a HOME of "/" counts as unset).
UserPlaces UserPlacesFrom(const engine::platform::EnvironmentLookup& lookup);
