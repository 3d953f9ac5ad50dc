#pragma once
// The store's layout inside one SQLite database: a table of entries, each a key with an
// integer or a text, and a mark in the file header that tells our files from others.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/sqlite_database.hpp"

namespace engine::prefs {

// A stored value keeps its kind: an integer is never read back as a text or the reverse.
using StoredValue = std::variant<std::int64_t, std::string>;

class EntryTable {
public:
    // The mark in the header's application-id field ("SHKV").
    static constexpr std::int32_t kApplicationId = 0x53484B56;

    // Lays out an empty database as a store (table and mark in one transaction, so a store
    // whose creation was interrupted is still empty); does nothing to a store already laid
    // out. Returns SQLite's result code, with the reason in `error` on failure.
    static int Create(sqlite::Database& db, std::string& error);
    // Whether the database carries the mark and the table of a store; `resultCode` receives
    // SQLite's code.
    static bool HoldsStore(sqlite::Database& db, int& resultCode);
    // Whether the store's queries can run on the database's table: SQLITE_ERROR when the
    // table has another shape, SQLite's code of another failure (a lock, a read error).
    static int CheckLayout(sqlite::Database& db);
    // Prepares the queries on a database laid out as a store; null when the layout is not there.
    static std::unique_ptr<EntryTable> Attach(std::unique_ptr<sqlite::Database> db);
    // A new, empty store in memory.
    static std::unique_ptr<EntryTable> InMemory();

    struct Lookup {
        bool ok = true;                    // false when the database failed to answer
        std::optional<StoredValue> value;  // empty when the key is absent
    };
    Lookup Find(std::string_view key);
    // Each returns false when the database refused the change.
    bool Put(std::string_view key, const StoredValue& value);
    bool Remove(std::string_view key);
    bool Clear();

    // A transaction around several changes, so that they reach the file together. Begin and
    // Commit return false when the database refused; Rollback does nothing outside a transaction.
    bool Begin();
    bool Commit();
    void Rollback();

    // The same entries in a new in-memory store; null when they cannot be read.
    std::unique_ptr<EntryTable> CopyToMemory();
    std::string LastError() const { return db_->LastError(); }

private:
    EntryTable() = default;
    static int PrepareQueries(sqlite::Database& db, EntryTable& table);

    std::unique_ptr<sqlite::Database> db_;
    sqlite::Statement find_;
    sqlite::Statement put_;
    sqlite::Statement remove_;
    sqlite::Statement clear_;
};

}  // namespace engine::prefs
