#include "engine/prefs/store_file.hpp"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

enum class Verdict { Store, Empty, Damaged, Unreadable };

struct Inspection {
    Verdict verdict;
    std::string reason;
};

Inspection FromFailure(int code, const std::string& message) {
    switch (sqlite::PrimaryCode(code)) {
        case SQLITE_NOTADB: return {Verdict::Damaged, "not an SQLite database"};
        case SQLITE_CORRUPT: return {Verdict::Damaged, "corrupt: " + message};
        default: return {Verdict::Unreadable, message};
    }
}

// Reads the file without changing it and tells what it holds.
Inspection Inspect(sqlite::Database& db) {
    int code = SQLITE_OK;
    const std::string check = db.QueryText("PRAGMA quick_check(1)", code);
    if (code != SQLITE_OK) return FromFailure(code, db.LastError());
    if (check != "ok") return {Verdict::Damaged, "failed the consistency check: " + check};
    const std::string pages = db.QueryText("PRAGMA page_count", code);
    if (code != SQLITE_OK) return FromFailure(code, db.LastError());
    if (pages == "0") return {Verdict::Empty, {}};
    const bool ours = EntryTable::HoldsStore(db, code);
    if (code != SQLITE_OK) return FromFailure(code, db.LastError());
    if (!ours) return {Verdict::Damaged, "an SQLite database of some other program"};
    return {Verdict::Store, {}};
}

// Durability: a rollback journal with full syncing. A commit syncs the journal before it
// touches the file and syncs the file before it drops the journal, so a process killed at
// any moment leaves either the last commit or, with the journal still present, the one
// before it, which the next opening restores. A rollback journal rather than a write-ahead
// log keeps the store one file at rest (moved aside as one, readable from a read-only
// folder without side files); settings are written rarely, so the extra sync costs nothing that matters.
void PrepareForWrites(sqlite::Database& db) {
    db.Execute("PRAGMA journal_mode = DELETE");
    db.Execute("PRAGMA synchronous = FULL");
}

OpenedStore InMemory(std::string notice) {
    return {EntryTable::InMemory(), false, std::move(notice)};
}

std::string Quoted(const fs::path& file) { return "\"" + file.string() + "\""; }

constexpr const char* kDefaultsForThisRun = "; using default settings, kept in memory for this run";

// Lays out a new store in an empty file; null, with the reason in `error`, when it cannot.
std::unique_ptr<EntryTable> CreateStore(std::unique_ptr<sqlite::Database> db, std::string& error) {
    PrepareForWrites(*db);
    if (EntryTable::Create(*db) != SQLITE_OK) {
        error = db->LastError();
        return nullptr;
    }
    auto table = EntryTable::Attach(std::move(db));
    if (!table) error = "its queries cannot be prepared";
    return table;
}

// A damaged or foreign file: moved aside, then a fresh store takes its name.
OpenedStore ReplaceDamaged(const fs::path& file, std::unique_ptr<sqlite::Database> db, const std::string& reason) {
    const std::string problem = "Settings store " + Quoted(file) + " is unusable (" + reason + ")";
    if (db->IsReadOnly()) return InMemory(problem + " and read-only; left as it is" + kDefaultsForThisRun);
    db.reset();  // closed before it is renamed
    std::string error;
    const auto aside = MoveAside(file, error);
    if (!aside) {
        return InMemory(problem + " and cannot be moved aside (" + error + "); left as it is" + kDefaultsForThisRun);
    }
    const std::string moved = problem + "; moved it to " + Quoted(*aside);
    auto fresh = sqlite::Database::OpenFile(file, error);
    auto table = fresh ? CreateStore(std::move(fresh), error) : nullptr;
    if (!table) return InMemory(moved + ", but a new store cannot be created (" + error + ")" + kDefaultsForThisRun);
    return {std::move(table), true, moved + " and started a new store with default settings"};
}

OpenedStore OpenExisting(const fs::path& file, std::unique_ptr<sqlite::Database> db) {
    const std::string name = "Settings store " + Quoted(file);
    const Inspection inspection = Inspect(*db);
    std::string error;
    switch (inspection.verdict) {
        case Verdict::Unreadable:
            return InMemory(name + " cannot be read (" + inspection.reason + ")" + kDefaultsForThisRun);
        case Verdict::Damaged: return ReplaceDamaged(file, std::move(db), inspection.reason);
        case Verdict::Empty: {
            if (db->IsReadOnly()) return InMemory(name + " is empty and read-only" + kDefaultsForThisRun);
            if (auto table = CreateStore(std::move(db), error)) return {std::move(table), true, {}};
            return InMemory(name + " cannot be written (" + error + ")" + kDefaultsForThisRun);
        }
        case Verdict::Store: break;
    }
    const bool readOnly = db->IsReadOnly();
    if (!readOnly) PrepareForWrites(*db);
    auto table = EntryTable::Attach(std::move(db));
    if (!table) return InMemory(name + " cannot be read (its queries cannot be prepared)" + kDefaultsForThisRun);
    if (readOnly) {
        return {table->CopyToMemory(), false, name + " is read-only; its settings are used, changes last for this run only"};
    }
    return {std::move(table), true, {}};
}

OpenedStore OpenQuietly(const fs::path& file) {
    if (file.empty()) return InMemory(std::string("No place is known for the settings store") + kDefaultsForThisRun);
    std::error_code failure;
    const fs::path target = fs::absolute(file, failure);  // also keeps SQLite from taking "file:..." for a URI
    if (failure) {
        return InMemory("Settings store " + Quoted(file) + " cannot be located (" + failure.message() + ")" +
                        kDefaultsForThisRun);
    }
    const fs::file_status status = fs::status(target, failure);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return InMemory("Settings store " + Quoted(target) + " is not a regular file; left as it is" + kDefaultsForThisRun);
    }
    std::string error;
    auto db = sqlite::Database::OpenFile(target, error);
    if (!db) return InMemory("Settings store " + Quoted(target) + " cannot be opened (" + error + ")" + kDefaultsForThisRun);
    return OpenExisting(target, std::move(db));
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%SZ", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// SQLite keeps a transaction's journal, or a log and its index, beside the file under these suffixes.
constexpr const char* kSideFileSuffixes[] = {"-journal", "-wal", "-shm"};

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const fs::path base = WithSuffix(file, ".damaged-" + UtcStamp());
    fs::path aside = base;
    std::error_code failure;
    for (int n = 2; fs::exists(aside, failure) || failure; ++n) {
        if (failure) {
            error = failure.message();
            return std::nullopt;
        }
        aside = WithSuffix(base, "-" + std::to_string(n));
    }
    fs::rename(file, aside, failure);
    if (failure) {
        error = failure.message();
        return std::nullopt;
    }
    // Side files travel with the file they belong to. One left behind does no harm: SQLite
    // discards a journal that sits beside an empty file instead of replaying it.
    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = WithSuffix(file, suffix);
        if (fs::exists(side, failure)) fs::rename(side, WithSuffix(aside, suffix), failure);
    }
    return aside;
}

OpenedStore OpenStoreFile(const fs::path& file) {
    OpenedStore opened = OpenQuietly(file);
    if (!opened.notice.empty()) Log::Warning(opened.notice);
    return opened;
}

}  // namespace engine::prefs
