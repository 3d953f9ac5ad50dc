#include "engine/prefs/sqlite_database.hpp"

#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace engine::sqlite {
namespace {

// SQLite's message, with the system's reason when a system call failed.
std::string Describe(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    if (const int systemError = sqlite3_system_errno(db)) text += std::string(": ") + std::strerror(systemError);
    return text;
}

// Waits for another program's lock by looking again every millisecond, up to the timeout.
// SQLite's own wait looks ever more rarely (up to every tenth of a second), and a copy that
// commits often leaves only short gaps between its locks, which such rare looks keep missing.
int WaitForLock(void*, int looks) {
    constexpr int kPauseMs = 1;
    if (looks * kPauseMs >= Database::kBusyTimeoutMs) return 0;
    sqlite3_sleep(kPauseMs);
    return 1;
}

}  // namespace

Statement::Statement(Statement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

Statement::~Statement() { sqlite3_finalize(statement_); }

std::unique_ptr<Database> Database::OpenFile(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        error = db ? Describe(db) : sqlite3_errstr(code);
        sqlite3_close_v2(db);
        return nullptr;
    }
    // A second program holding the file briefly (another copy of the game) is waited for.
    sqlite3_busy_handler(db, WaitForLock, nullptr);
    return Configure(db);
}

std::unique_ptr<Database> Database::OpenMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return Configure(db);
}

// The file comes from outside the program: refuse schema tricks that could turn reads into
// writes or damage the file (triggers and views from the file run with no extra powers).
std::unique_ptr<Database> Database::Configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return std::unique_ptr<Database>(new Database(db));
}

Database::~Database() { sqlite3_close_v2(db_); }

int Database::Execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

std::string Database::QueryText(const char* sql, int& resultCode) {
    Statement statement = Prepare(sql, resultCode);
    if (!statement) return {};
    resultCode = sqlite3_step(statement.get());
    if (resultCode != SQLITE_ROW) {
        if (resultCode == SQLITE_DONE) resultCode = SQLITE_OK;
        return {};
    }
    resultCode = SQLITE_OK;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement.get(), 0))) : std::string();
}

Statement Database::Prepare(const char* sql, int& resultCode) {
    sqlite3_stmt* statement = nullptr;
    resultCode = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    return Statement(resultCode == SQLITE_OK ? statement : nullptr);
}

std::unique_ptr<Database> Database::CopyToMemory() {
    auto copy = OpenMemory();
    if (!copy) return nullptr;
    sqlite3_backup* backup = sqlite3_backup_init(copy->db_, "main", db_, "main");
    if (!backup) return nullptr;
    // The copy waits for another program's lock as long as any query does.
    constexpr int kPauseMs = 20;
    int stepped = sqlite3_backup_step(backup, -1);
    for (int waited = 0; (stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED) && waited < kBusyTimeoutMs;
         waited += kPauseMs) {
        sqlite3_sleep(kPauseMs);
        stepped = sqlite3_backup_step(backup, -1);
    }
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) return nullptr;
    return copy;
}

bool Database::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

bool Database::IsReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

std::string Database::LastError() const { return Describe(db_); }

int PrimaryCode(int resultCode) { return resultCode & 0xff; }

}  // namespace engine::sqlite
