#pragma once
// Where the program's data files are: $STERNHALMA_ASSETS, else the folder installed beside the
// program (../share/sternhalma), else the source tree's assets folder.
#include <filesystem>

std::filesystem::path AssetsFolder();
