/*
 * Keeps settings in an EntryTable, on file or in memory, and carries on when the file fails. Reads
 * go through Run and changes through Make; both call Recover on failure and then work on whatever
 * table it left in place. Changes made while a group is open are also kept in a list, so that
 * Recover can replay them after a rollback. Once the store has moved to memory, it stays there for
 * the rest of its life.
 */
#include "engine/prefs/key_value_store.hpp"

#include <limits>

#include "engine/core/log.hpp"
#include "engine/prefs/entry_table.hpp"
#include "engine/prefs/store_file.hpp"

namespace engine {
namespace {

using prefs::EntryTable;
using prefs::StoredValue;

bool Succeeded(const EntryTable::Lookup& lookup) { return lookup.ok; }

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
    prefs::OpenedStore opened = prefs::OpenStoreFile(file);
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(opened.table), opened.persistent, file));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(EntryTable::InMemory(), false, {}));
}

KeyValueStore::KeyValueStore(std::unique_ptr<EntryTable> table, bool persistent, std::filesystem::path file)
    : table_(std::move(table)), persistent_(persistent), file_(std::move(file)) {}

KeyValueStore::~KeyValueStore() = default;

// The query may run twice, the second time on the table Recover chose. A second failure is
// returned as it is; its lookup holds no value, so the getters give their fallback.
template <typename Query>
auto KeyValueStore::Run(Query query) {
    auto result = query(*table_);
    if (Succeeded(result)) return result;
    Recover(table_->LastError());
    return query(*table_);
}

void KeyValueStore::Make(const Change& change) {
    const bool inGroup = openGroups_ > 0;
    // Recorded before it is tried, so that a replay in Recover includes the change that failed.
    if (inGroup) groupChanges_.push_back(change);
    if (change(*table_)) {
        if (!inGroup) NoteCommit();
        return;
    }
    Recover(table_->LastError());
    // In a group, Recover has replayed it with the rest.
    if (!inGroup && change(*table_)) NoteCommit();
}

void KeyValueStore::NoteCommit() {
    if (persistent_) ++commits_;
}

// A file that fails after opening (disk full, removed medium, another program's damage or a
// lock it holds too long) gives way to a copy in memory, so the rest of the run keeps working
// with what was read. When even the copy cannot be read, the store stays on its file (never an
// empty store in its place) and the next change tries the file again.
void KeyValueStore::Recover(const std::string& error) {
    // A store already in memory has nothing to fall back to, so the failure is only logged, and
    // only once.
    if (!persistent_) {
        if (!memoryFailureReported_) Log::Error("Settings store in memory failed (" + error + ")");
        memoryFailureReported_ = true;
        return;
    }
    // Undoes the open group's changes first, so that the copy starts from the state before the
    // group and the replay applies each change once.
    table_->Rollback();
    auto copy = table_->CopyToMemory();
    if (!copy) {
        if (!copyFailureReported_) {
            Log::Warning("Settings store \"" + file_.string() + "\" failed (" + error +
                         ") and cannot be copied to memory now; it stays on its file, and a change may not be "
                         "saved");
        }
        copyFailureReported_ = true;
        // The rollback ended the group's transaction, so a new one is begun on the file and the
        // changes so far are made again.
        if (openGroups_ > 0 && table_->Begin()) {
            for (const Change& change : groupChanges_) change(*table_);
        }
        return;
    }
    Log::Warning("Settings store \"" + file_.string() + "\" failed (" + error +
                 "); changes from now on last for this run only");
    table_ = std::move(copy);
    persistent_ = false;
    // Outside a group the list is empty and nothing is replayed.
    for (const Change& change : groupChanges_) change(*table_);
}

KeyValueStore::Group::Group(KeyValueStore& store) : store_(store) { store_.BeginGroup(); }

KeyValueStore::Group::~Group() { store_.EndGroup(); }

void KeyValueStore::BeginGroup() {
    // Only the outermost group begins a transaction; inner ones just raise the count. In memory
    // the count is kept but no transaction is used.
    if (openGroups_++ > 0 || !persistent_) return;
    if (!table_->Begin()) Recover(table_->LastError());
}

void KeyValueStore::EndGroup() {
    if (--openGroups_ > 0) return;
    if (persistent_) {
        // The list is cleared only after the commit, because Recover still needs it to replay into
        // memory if the commit fails.
        if (!table_->Commit()) {
            Recover(table_->LastError());
        } else if (!groupChanges_.empty()) {
            // A group counts as one commit however many changes it holds, and an empty one as
            // none.
            NoteCommit();
        }
    }
    groupChanges_.clear();
}

int KeyValueStore::GetInt(std::string_view key, int fallback) {
    const auto found = Run([key](EntryTable& table) { return table.Find(key); }).value;
    const auto* number = found ? std::get_if<std::int64_t>(&*found) : nullptr;
    // Numbers are stored in 64 bits, so one outside int, such as 3000000000, gives the fallback,
    // as do a text and an absent key.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(*number);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    // The change owns a copy of its key, since a group may replay it after the caller's view has
    // gone.
    Make([key = std::string(key), value](EntryTable& table) {
        return table.Put(key, StoredValue{std::int64_t{value}});
    });
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) {
    const auto found = Run([key](EntryTable& table) { return table.Find(key); }).value;
    const auto* text = found ? std::get_if<std::string>(&*found) : nullptr;
    return text ? *text : std::string(fallback);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Make([key = std::string(key), stored = StoredValue{std::string(value)}](EntryTable& table) {
        return table.Put(key, stored);
    });
}

bool KeyValueStore::HasKey(std::string_view key) {
    return Run([key](EntryTable& table) { return table.Find(key); }).value.has_value();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    Make([key = std::string(key)](EntryTable& table) { return table.Remove(key); });
}

void KeyValueStore::DeleteAll() {
    Make([](EntryTable& table) { return table.Clear(); });
}

// Nothing is left to do here: a change reaches the table at once, or with its group's commit.
void KeyValueStore::Save() {}

}  // namespace engine
