#pragma once
// The software renderer the last run drew on, noted in the cache folder so that the next start
// asks first for the window such a renderer keeps (see WindowOptions::lastSoftwareRenderer).
#include <filesystem>
#include <string>

// The renderer noted in `cache`, or "" when none is (no note, an unreadable or odd one).
std::string ReadRendererNote(const std::filesystem::path& cache);

// Notes `renderer` in `cache` when it differs from what is noted; "" removes the note. Says in
// the log, and otherwise ignores, a note that cannot be kept: it only saves time.
void KeepRendererNote(const std::filesystem::path& cache, const std::string& renderer);
