#include "engine/prefs/entry_table.hpp"

#include <sqlite3.h>


namespace engine::prefs {
namespace {

// The value column has no declared type, so SQLite keeps each value's own kind. Creating is
// harmless when another copy of the program laid out the same file a moment earlier.
constexpr const char* kCreateSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1397246806;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(EntryTable::kApplicationId == 1397246806);

constexpr const char* kFindSql = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kPutSql =
    "INSERT INTO entries(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kRemoveSql = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kClearSql = "DELETE FROM entries";

// An empty view may carry a null pointer, which SQLite would store as NULL; bind "" instead.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

// Runs a statement that returns no rows, then readies it for the next use.
bool RunOnce(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

// Keeps a reset on every path out of a query so the statement never holds a read lock.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

int EntryTable::Create(sqlite::Database& db, std::string& error) {
    const int code = db.Execute(kCreateSql);
    if (code != SQLITE_OK) {
        error = db.LastError();  // before the rollback replaces it
        if (db.InTransaction()) db.Execute("ROLLBACK");
    }
    return code;
}

bool EntryTable::HoldsStore(sqlite::Database& db, int& resultCode) {
    if (db.QueryText("PRAGMA application_id", resultCode) != std::to_string(kApplicationId)) return false;
    return resultCode == SQLITE_OK &&
           db.QueryText("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", resultCode) == "1";
}

int EntryTable::PrepareQueries(sqlite::Database& db, EntryTable& table) {
    int code = SQLITE_OK;
    for (auto [statement, sql] : {std::pair{&table.find_, kFindSql}, std::pair{&table.put_, kPutSql},
                                  std::pair{&table.remove_, kRemoveSql}, std::pair{&table.clear_, kClearSql}}) {
        *statement = db.Prepare(sql, code);
        if (code != SQLITE_OK) return code;
    }
    return code;
}

int EntryTable::CheckLayout(sqlite::Database& db) {
    EntryTable scratch;
    return PrepareQueries(db, scratch);
}

std::unique_ptr<EntryTable> EntryTable::Attach(std::unique_ptr<sqlite::Database> db) {
    if (!db) return nullptr;
    std::unique_ptr<EntryTable> table(new EntryTable());
    if (PrepareQueries(*db, *table) != SQLITE_OK) return nullptr;
    table->db_ = std::move(db);
    return table;
}

std::unique_ptr<EntryTable> EntryTable::InMemory() {
    auto db = sqlite::Database::OpenMemory();
    std::string ignored;
    if (!db || Create(*db, ignored) != SQLITE_OK) return nullptr;
    return Attach(std::move(db));
}

bool EntryTable::Begin() { return db_->Execute("BEGIN IMMEDIATE") == SQLITE_OK; }

bool EntryTable::Commit() { return db_->Execute("COMMIT") == SQLITE_OK; }

void EntryTable::Rollback() {
    if (db_->InTransaction()) db_->Execute("ROLLBACK");
}

EntryTable::Lookup EntryTable::Find(std::string_view key) {
    sqlite3_stmt* statement = find_.get();
    ResetOnExit reset{statement};
    if (BindText(statement, 1, key) != SQLITE_OK) return {false, {}};
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return {true, {}};
    if (code != SQLITE_ROW) return {false, {}};
    Lookup found;
    switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            found.value.emplace(std::in_place_type<std::int64_t>, sqlite3_column_int64(statement, 0));
            break;
        case SQLITE_TEXT:
            found.value.emplace(std::in_place_type<std::string>,
                                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
            break;
        default:  // a real or a blob put there by hand: neither kind this store writes
            break;
    }
    return found;
}

bool EntryTable::Put(std::string_view key, const StoredValue& value) {
    sqlite3_stmt* statement = put_.get();
    int bound = BindText(statement, 1, key);
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        if (bound == SQLITE_OK) bound = sqlite3_bind_int64(statement, 2, *number);
    } else if (bound == SQLITE_OK) {
        bound = BindText(statement, 2, std::get<std::string>(value));
    }
    if (bound != SQLITE_OK) {
        sqlite3_clear_bindings(statement);
        return false;
    }
    return RunOnce(statement);
}

bool EntryTable::Remove(std::string_view key) {
    sqlite3_stmt* statement = remove_.get();
    if (BindText(statement, 1, key) != SQLITE_OK) return false;
    return RunOnce(statement);
}

bool EntryTable::Clear() { return RunOnce(clear_.get()); }

std::unique_ptr<EntryTable> EntryTable::CopyToMemory() { return Attach(db_->CopyToMemory()); }

}  // namespace engine::prefs
