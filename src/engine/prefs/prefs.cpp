/*
 * Keeps the process-wide store in a function-local static, created on first access, and works out
 * the path of its file.
 */
#include "engine/prefs/prefs.hpp"

#include <system_error>

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& Installed() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

// Replacing the store destroys the previous one, so references obtained earlier from Get must not
// be used afterwards.
void Prefs::Install(std::unique_ptr<KeyValueStore> store) { Installed() = std::move(store); }

KeyValueStore& Prefs::Get() {
    auto& store = Installed();
    if (!store) store = KeyValueStore::OpenInMemory();
    return *store;
}

std::filesystem::path DefaultStorePath(const std::optional<std::filesystem::path>& dataDirOverride,
                                       const std::filesystem::path& userDataDir) {
    // An override that is present but empty still wins over userDataDir, giving an empty result.
    const std::filesystem::path folder = dataDirOverride ? *dataDirOverride : userDataDir;
    if (folder.empty()) return {};
    std::error_code ignored;  // Open reports a folder it cannot use, in its one log line
    std::filesystem::create_directories(folder, ignored);
    return folder / kStoreFileName;
}

}  // namespace engine
