#include "engine/prefs/key_value_store.hpp"

#include <limits>

#include "engine/core/log.hpp"
#include "engine/prefs/entry_table.hpp"
#include "engine/prefs/store_file.hpp"

namespace engine {
namespace {

using prefs::EntryTable;
using prefs::StoredValue;

bool Succeeded(bool done) { return done; }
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

template <typename Query>
auto KeyValueStore::Run(Query query) {
    auto result = query(*table_);
    if (Succeeded(result)) return result;
    Recover(table_->LastError());
    return query(*table_);
}

// A file that fails after opening (disk full, removed medium, another program's damage)
// gives way to a copy in memory, so the rest of the run keeps working with what was read.
void KeyValueStore::Recover(const std::string& error) {
    if (persistent_) {
        Log::Warning("Settings store \"" + file_.string() + "\" failed (" + error +
                     "); changes from now on last for this run only");
        table_ = table_->CopyToMemory();
        persistent_ = false;
    } else if (!memoryFailureReported_) {
        Log::Error("Settings store in memory failed (" + error + ")");
        memoryFailureReported_ = true;
    }
}

int KeyValueStore::GetInt(std::string_view key, int fallback) {
    const auto found = Run([key](EntryTable& table) { return table.Find(key); }).value;
    const auto* number = found ? std::get_if<std::int64_t>(&*found) : nullptr;
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(*number);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    const StoredValue stored{std::int64_t{value}};
    Run([&](EntryTable& table) { return table.Put(key, stored); });
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) {
    const auto found = Run([key](EntryTable& table) { return table.Find(key); }).value;
    const auto* text = found ? std::get_if<std::string>(&*found) : nullptr;
    return text ? *text : std::string(fallback);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    const StoredValue stored{std::string(value)};
    Run([&](EntryTable& table) { return table.Put(key, stored); });
}

bool KeyValueStore::HasKey(std::string_view key) {
    return Run([key](EntryTable& table) { return table.Find(key); }).value.has_value();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    Run([key](EntryTable& table) { return table.Remove(key); });
}

void KeyValueStore::DeleteAll() {
    Run([](EntryTable& table) { return table.Clear(); });
}

void KeyValueStore::Save() {}

}  // namespace engine
