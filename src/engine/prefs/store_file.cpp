#include "engine/prefs/store_file.hpp"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

enum class Verdict { Store, Empty, Damaged, Locked, Unreadable };

struct Inspection {
    Verdict verdict;
    std::string reason;
    // Whether a second look may see otherwise: a lock, a read error, or damage, which a read
    // error can look like.
    bool mayPass = false;
};

Inspection FromFailure(int code, const std::string& message) {
    switch (sqlite::PrimaryCode(code)) {
        case SQLITE_NOTADB: return {Verdict::Damaged, "not an SQLite database", true};
        case SQLITE_CORRUPT: return {Verdict::Damaged, "corrupt: " + message, true};
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return {Verdict::Locked, message, true};
        case SQLITE_IOERR: return {Verdict::Unreadable, message, true};
        default: return {Verdict::Unreadable, message};
    }
}

// Reads the file without changing it and tells what it holds.
Inspection Inspect(sqlite::Database& db) {
    int code = SQLITE_OK;
    const std::string check = db.QueryText("PRAGMA quick_check(1)", code);
    if (code != SQLITE_OK) return FromFailure(code, db.LastError());
    if (check != "ok") return {Verdict::Damaged, "failed the consistency check: " + check, true};
    const std::string pages = db.QueryText("PRAGMA page_count", code);
    if (code != SQLITE_OK) return FromFailure(code, db.LastError());
    if (pages == "0") return {Verdict::Empty, {}};
    const bool ours = EntryTable::HoldsStore(db, code);
    if (code != SQLITE_OK) return FromFailure(code, db.LastError());
    if (!ours) return {Verdict::Damaged, "an SQLite database of some other program", true};
    code = EntryTable::CheckLayout(db);
    if (code == SQLITE_ERROR) {
        return {Verdict::Damaged, "a store of this program whose table has an unknown layout", true};
    }
    if (code != SQLITE_OK) return FromFailure(code, db.LastError());
    return {Verdict::Store, {}};
}

// Whether every byte of the file can be read: damage is only believed of a file that can.
bool ReadsWhole(const fs::path& file, std::string& error) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    char buffer[16384];
    ssize_t got = 0;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0) {
    }
    if (got < 0) error = std::strerror(errno);
    ::close(descriptor);
    return got == 0;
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
    if (EntryTable::Create(*db, error) != SQLITE_OK) return nullptr;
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

// A store, or an empty file, that answered its inspection.
OpenedStore UseStore(const fs::path& file, std::unique_ptr<sqlite::Database> db, Verdict verdict) {
    const std::string name = "Settings store " + Quoted(file);
    std::string error;
    if (verdict == Verdict::Empty) {
        if (db->IsReadOnly()) return InMemory(name + " is empty and read-only" + kDefaultsForThisRun);
        if (auto table = CreateStore(std::move(db), error)) return {std::move(table), true, {}};
        return InMemory(name + " cannot be written (" + error + ")" + kDefaultsForThisRun);
    }
    const bool readOnly = db->IsReadOnly();
    if (!readOnly) PrepareForWrites(*db);
    auto table = EntryTable::Attach(std::move(db));
    if (!table) return InMemory(name + " cannot be read (its queries cannot be prepared)" + kDefaultsForThisRun);
    if (readOnly) {
        auto copy = table->CopyToMemory();
        if (!copy) {
            return InMemory(name + " is read-only and cannot be read (" + table->LastError() + ")" +
                            kDefaultsForThisRun);
        }
        return {std::move(copy), false, name + " is read-only; its settings are used, changes last for this run only"};
    }
    return {std::move(table), true, {}};
}

// How often a file is looked at before it is judged, and the pause between looks. A lock is
// looked at longer than damage: another copy's commit may hold it through a slow disk's sync,
// and each look already waits for the lock as long as any query does.
constexpr int kLooks = 3;
constexpr int kLooksAtALock = 6;
constexpr int kPauseBetweenLooksMs = 100;

int LooksAt(Verdict verdict) { return verdict == Verdict::Locked ? kLooksAtALock : kLooks; }

// Opens and inspects the file, looking again while the answer may change (a read error, a
// lock, damage that a read error can fake). Only a file found damaged on every look, and
// whose every byte can be read, is moved aside; one that cannot be read or is locked this
// time is left as it is.
OpenedStore OpenAndJudge(const fs::path& file) {
    const std::string name = "Settings store " + Quoted(file);
    Inspection last{Verdict::Unreadable, {}};
    for (int look = 1;; ++look) {
        std::string error;
        auto db = sqlite::Database::OpenFile(file, error);
        last = db ? Inspect(*db) : Inspection{Verdict::Unreadable, error, true};
        if (last.verdict == Verdict::Store || last.verdict == Verdict::Empty) {
            return UseStore(file, std::move(db), last.verdict);
        }
        const bool judged = !last.mayPass || look >= LooksAt(last.verdict);
        if (judged && last.verdict == Verdict::Damaged) {
            if (!ReadsWhole(file, error)) {
                last = {Verdict::Unreadable, error};
                break;
            }
            return ReplaceDamaged(file, std::move(db), last.reason);
        }
        if (judged) break;
        sqlite3_sleep(kPauseBetweenLooksMs);
    }
    const char* what = last.verdict == Verdict::Locked ? " is locked by another program (" : " cannot be read (";
    return InMemory(name + what + last.reason + "); left as it is" + kDefaultsForThisRun);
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
    return OpenAndJudge(target);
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
