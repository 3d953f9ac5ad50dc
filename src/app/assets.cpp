/*
 * Tries the places for the data folder in turn and accepts the installed one only when it holds
 * strings.csv.
 */
#include "app/assets.hpp"

#include <cstdlib>
#include <system_error>

namespace {
std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : self.parent_path();
}
bool HasTable(const std::filesystem::path& folder) {
    std::error_code ec;
    // With an error_code, a path that cannot be examined counts as absent instead of throwing.
    return !folder.empty() && std::filesystem::exists(folder / "strings.csv", ec);
}
}  // namespace

std::filesystem::path AssetsFolder() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("STERNHALMA_ASSETS"); env && *env) return env;
    const auto installed = ProgramFolder() / ".." / "share" / "sternhalma";
    if (HasTable(installed)) return std::filesystem::weakly_canonical(installed);
    return STERNHALMA_SOURCE_ASSETS;
}
