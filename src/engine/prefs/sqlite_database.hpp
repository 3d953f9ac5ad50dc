#pragma once
// A thin owner of one SQLite connection and its prepared statements.
// Every call reports failure through SQLite's result code; nothing throws.
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

// A prepared statement; finalised when it goes out of scope.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

class Database {
public:
    // How long a query waits for another program's lock on the file before it fails.
    static constexpr int kBusyTimeoutMs = 2000;

    // Opens (creating when missing) a database file for reading and writing; SQLite falls
    // back to a read-only connection when the file cannot be written. Null when even that
    // fails, with the reason in `error`.
    static std::unique_ptr<Database> OpenFile(const std::filesystem::path& file, std::string& error);
    // A private database that lives in memory only.
    static std::unique_ptr<Database> OpenMemory();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL without parameters (schema and pragmas); returns SQLite's result code.
    int Execute(const char* sql);
    // Runs a query whose first row holds one value; returns it as text, or nothing when
    // the query fails or gives no row. `resultCode` receives SQLite's code.
    std::string QueryText(const char* sql, int& resultCode);
    Statement Prepare(const char* sql, int& resultCode);

    // A copy of every table in a new in-memory database (waiting for another program's lock
    // like a query); null when the copy fails.
    std::unique_ptr<Database> CopyToMemory();

    bool IsReadOnly() const;
    // Whether a transaction begun with BEGIN is still open.
    bool InTransaction() const;
    // The last failure's description.
    std::string LastError() const;

private:
    explicit Database(sqlite3* db) : db_(db) {}
    static std::unique_ptr<Database> Configure(sqlite3* db);

    sqlite3* db_;
};

// The primary code of a result (SQLITE_CORRUPT for SQLITE_CORRUPT_VTAB and so on).
int PrimaryCode(int resultCode);

}  // namespace engine::sqlite
