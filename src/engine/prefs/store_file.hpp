#pragma once
// Opening the store kept in a file, whatever state the file is in.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/entry_table.hpp"

namespace engine::prefs {

struct OpenedStore {
    std::unique_ptr<EntryTable> table;  // never null
    bool persistent = false;            // true when writes reach the file
    std::string notice;                 // what went wrong, for the log; empty when all is well
};

// Opens the store in `file`, creating it when missing. A file that cannot be used leaves an
// in-memory store with default settings and a notice; a damaged or foreign file is first
// moved aside (see MoveAside) and a fresh store created in its place, and a file that cannot
// be moved or written is left as it is.
OpenedStore OpenStoreFile(const std::filesystem::path& file);

// Renames `file` to an unused "<name>.damaged-<UTC time>" beside it, with SQLite's side
// files that belong to it. Returns the new name, or nothing with the reason in `error`.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine::prefs
