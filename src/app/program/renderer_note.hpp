#pragma once
// The renderer the last run drew on, noted in the cache folder so that the next start knows
// before it makes its window whether a software renderer will draw it, and then asks first
// for the window such a renderer keeps (see WindowOptions::lastRenderer).
#include <filesystem>
#include <string>

// The renderer noted in `cache`, or "" when none is (no note, an unreadable or odd one).
std::string ReadRendererNote(const std::filesystem::path& cache);

// Notes `renderer` in `cache` when it differs from what is noted; "" removes the note. Says in
// the log, and otherwise ignores, a note that cannot be kept: it only saves time.
void KeepRendererNote(const std::filesystem::path& cache, const std::string& renderer);
