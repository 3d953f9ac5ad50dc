#include "app/program/assets.hpp"

#include <cstdlib>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The window's icon inside an icon theme folder.
constexpr const char* kWindowIcon = "64x64/apps/sternhalma.png";

fs::path ProgramFolder() {
    std::error_code ec;
    const auto self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : self.parent_path();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

bool HoldsProgramData(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::exists(folder / "strings.csv", ec);
}

ProgramFiles FindProgramFiles() {
    ProgramFiles files;
    const fs::path self = ProgramFolder();
    if (self.empty() || SameFolder(self, STERNHALMA_BUILD_DIR)) {
        // The build tree (or a system that does not say where the program is).
        files.assets = STERNHALMA_SOURCE_ASSETS;
        files.icon = fs::path(STERNHALMA_BUILD_DIR) / "icons/hicolor" / kWindowIcon;
        if (*STERNHALMA_BUILD_DIR) files.prebuilt = fs::path(STERNHALMA_BUILD_DIR) / "prebuilt";
    } else {
        files.assets = (self / STERNHALMA_DATA_FROM_PROGRAM).lexically_normal();
        files.icon = (self / STERNHALMA_ICONS_FROM_PROGRAM / kWindowIcon).lexically_normal();
        files.prebuilt = files.assets;
    }
    if (const char* env = std::getenv("STERNHALMA_ASSETS"); env && *env) files.assets = env;
#ifdef __EMSCRIPTEN__
    files.icon.clear();  // a web page has no window icon: its manifest gives the page's icons
#endif
    return files;
}
