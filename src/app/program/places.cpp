#include "app/program/places.hpp"

namespace {

namespace fs = std::filesystem;

// An absolute folder below the root, or nothing.
fs::path UsableFolder(const char* value) {
    if (value == nullptr || *value == '\0') return {};
    const fs::path folder = fs::path(value).lexically_normal();
    if (!folder.is_absolute() || folder == folder.root_path()) return {};
    return folder;
}

// $variable, else $HOME/homeRelative, else nothing.
fs::path BaseFolder(const engine::platform::EnvironmentLookup& lookup, const char* variable,
                    const char* homeRelative) {
    if (fs::path folder = UsableFolder(lookup(variable)); !folder.empty()) return folder;
    if (fs::path home = UsableFolder(lookup("HOME")); !home.empty()) return home / homeRelative;
    return {};
}

fs::path Below(const fs::path& base, const fs::path& name) { return base.empty() ? fs::path{} : base / name; }

}  // namespace

UserPlaces UserPlacesFrom(const engine::platform::EnvironmentLookup& lookup) {
    const fs::path data = BaseFolder(lookup, "XDG_DATA_HOME", ".local/share");
    const fs::path cache = BaseFolder(lookup, "XDG_CACHE_HOME", ".cache");
    // Earlier versions asked SDL for their folder, which it made from the same base.
    return {Below(data, "sternhalma"), Below(cache, "sternhalma"), Below(data, "brasskit/sternhalma")};
}
