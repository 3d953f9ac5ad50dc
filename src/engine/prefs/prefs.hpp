#pragma once
// The process-wide key-value store the game reads its settings from, and where its file lives.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/prefs/key_value_store.hpp"

namespace engine {

class Prefs {
public:
    // Makes `store` the process-wide store; null removes the installed one.
    static void Install(std::unique_ptr<KeyValueStore> store);
    // The installed store; without one, an in-memory store made on first use, so tests and
    // headless runs need no file.
    static KeyValueStore& Get();
};

// The store's file name inside the data folder.
inline constexpr const char* kStoreFileName = "settings.sqlite";

// Where the store lives: in `dataDirOverride` (the program's --data-dir) when given, else in
// `userDataDir` (the platform's folder for the user's data, e.g. SDL's pref path). The folder
// is created when missing. Empty when neither folder is known; Open then keeps the store in
// memory. A folder that cannot be created is left for Open to report.
std::filesystem::path DefaultStorePath(const std::optional<std::filesystem::path>& dataDirOverride,
                                       const std::filesystem::path& userDataDir);

}  // namespace engine
