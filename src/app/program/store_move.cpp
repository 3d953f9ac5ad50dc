#include "app/program/store_move.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"

namespace {

namespace fs = std::filesystem;

// The journal SQLite keeps beside a store while it commits (and leaves when killed mid-way).
fs::path JournalOf(const fs::path& store) { return fs::path(store.string() + "-journal"); }

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

// Makes what was written to `path` (a file or a folder's entries) reach the disk.
void Flush(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Copies `from` to `to` through a temporary file in `to`'s folder; `to` appears whole or not at all.
bool CopyWhole(const fs::path& from, const fs::path& to, std::error_code& error) {
    const fs::path temporary = fs::path(to.string() + ".moving");
    const bool copied = fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    if (copied) {
        Flush(temporary);
        fs::rename(temporary, to, error);
    }
    if (!copied || error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    Flush(to.parent_path());
    return true;
}

void RemoveEarlier(const fs::path& earlierFolder, const fs::path& earlierStore) {
    std::error_code ignored;
    fs::remove(earlierStore, ignored);
    fs::remove(JournalOf(earlierStore), ignored);
    fs::remove_all(earlierFolder / "fonts", ignored);
    // Only folders left empty go; anything else the player put there stays.
    fs::remove(earlierFolder, ignored);
    fs::remove(earlierFolder.parent_path(), ignored);
}

}  // namespace

bool MoveEarlierStore(const fs::path& earlierFolder, const fs::path& folder) {
    const fs::path earlierStore = earlierFolder / engine::kStoreFileName;
    const fs::path store = folder / engine::kStoreFileName;
    if (earlierFolder.empty() || Exists(store) || !Exists(earlierStore)) return true;
    std::error_code error;
    fs::create_directories(folder, error);
    // The journal first, so that once the store is in place the journal that belongs to it is
    // too; a journal left by an earlier attempt that no longer has one to match goes.
    const bool journal = Exists(JournalOf(earlierStore));
    if (!journal) fs::remove(JournalOf(store), error);
    const bool moved = !error && (!journal || CopyWhole(JournalOf(earlierStore), JournalOf(store), error)) &&
                       CopyWhole(earlierStore, store, error);
    if (!moved) {
        engine::Log::Warning(engine::Log::Format("settings: cannot move ", earlierStore.string(), " to ", folder.string(),
                                                 " (", error.message(), "); using it where it is"));
        std::error_code ignored;
        fs::remove(JournalOf(store), ignored);
        return false;
    }
    RemoveEarlier(earlierFolder, earlierStore);
    engine::Log::Info(engine::Log::Format("settings: moved from ", earlierFolder.string(), " to ", folder.string()));
    return true;
}
