#pragma once
// The engine's persistent key-value store: integers and texts by key, kept in an SQLite file.
//
// Every change is committed to the file by the call that makes it, so a process killed at
// any moment keeps every change whose call has returned. Changes that belong together (a
// room's six seats, the language's two keys) are made inside a Group and reach the file in
// one commit: a kill leaves all of them or none. A file that cannot be used never stops the
// program: the store then starts from defaults in memory and says why in one log line (see
// Open).
//
// Two copies of the program on one folder share the file: each reads the settings it finds
// at start and writes each change through SQLite's locks, waiting a while for the other copy;
// the last change of a key wins. A copy that cannot get at the file within that wait keeps a
// copy of the settings in memory for the rest of its run; the file is never replaced by an
// empty store because it was locked.
//
// Integers and texts are separate kinds. A key holds one value of one kind; writing either
// kind replaces what the key held. Reading an integer from a key that holds a text (or a
// text from an integer) gives the fallback, as for a missing key: a setting stored by an
// older or foreign writer in the wrong kind reads as unset instead of as a wrong number.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace prefs {
class EntryTable;
}

class KeyValueStore {
public:
    // The store kept in `file`, created when missing. Never null. When the file is damaged or
    // is not a store of this program (found so on every one of a few looks, with every byte
    // of it readable), it is renamed to "<name>.damaged-<UTC time>" and a new store takes its
    // place; when it cannot be renamed, read (a read error, a lock held by another program)
    // or written, it is left untouched and the store lives in memory with default settings.
    // A read-only store is read, and changes then last for this run only.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
    // An empty store that lives in memory only.
    static std::unique_ptr<KeyValueStore> OpenInMemory();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The integer under `key`; `fallback` when the key is missing, holds a text, or holds an
    // integer outside int's range.
    int GetInt(std::string_view key, int fallback = 0);
    void SetInt(std::string_view key, int value);
    // The text under `key`; `fallback` when the key is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = "");
    void SetString(std::string_view key, std::string_view value);
    // Whether the key holds a value of either kind.
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // While alive, the store's changes are held in one transaction that commits when the
    // outermost group ends. Groups nest. Reads inside a group see its changes.
    class Group {
    public:
        explicit Group(KeyValueStore& store);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        KeyValueStore& store_;
    };

    // The point where callers end a group of changes. Each change is already committed when
    // its call returns, so there is nothing left to write and this costs nothing.
    void Save();

    // True while changes reach the file; false for a store in memory, including one that
    // fell back to memory when its file could not be used.
    bool IsPersistent() const { return persistent_; }

    // How many commits have reached the file since it was opened: one per change made outside
    // a group, one per outermost group that made a change. A copy of the file kept elsewhere
    // (the browser saves its folder to IndexedDB) is brought up to date whenever this moves.
    std::uint64_t Commits() const { return commits_; }

private:
    KeyValueStore(std::unique_ptr<prefs::EntryTable> table, bool persistent, std::filesystem::path file);
    using Change = std::function<bool(prefs::EntryTable&)>;

    // Runs one query; when it fails on the file, moves the store to memory and runs it again there.
    template <typename Query>
    auto Run(Query query);
    // Makes one change, as part of the open group if there is one.
    void Make(const Change& change);
    // Moves the store to memory after a failure on the file, replaying the open group's changes there.
    void Recover(const std::string& error);
    void BeginGroup();
    void EndGroup();
    // Counts a commit when it went to the file.
    void NoteCommit();

    std::unique_ptr<prefs::EntryTable> table_;
    bool persistent_;
    bool memoryFailureReported_ = false;
    bool copyFailureReported_ = false;
    int openGroups_ = 0;
    std::uint64_t commits_ = 0;
    std::vector<Change> groupChanges_;
    std::filesystem::path file_;
};

}  // namespace engine
