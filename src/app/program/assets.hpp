#pragma once
// Where the program's own files are. An installed program finds them beside itself, at the
// places its install chose (../share/sternhalma and ../share/icons/hicolor by default), so an
// installed tree can be moved anywhere; a program run from its build tree uses the source
// tree's assets and the icons, fonts and pictures the build made, and only then. $STERNHALMA_ASSETS names the
// data folder instead (tests and development).
#include <filesystem>

struct ProgramFiles {
    std::filesystem::path assets;  // the data folder: strings.csv, config.ini, ...
    std::filesystem::path icon;    // the window's icon, a PNG; it may be missing; none on the web
    // What the build made ahead of time: fonts/ (font atlases) and pictures/ (painted
    // pictures); empty, or a folder that may be missing.
    std::filesystem::path prebuilt;
};

ProgramFiles FindProgramFiles();

// True when `folder` holds the program's data (its string table).
bool HoldsProgramData(const std::filesystem::path& folder);
