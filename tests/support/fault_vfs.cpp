/*
 * Stands between SQLite and its default file layer, forwarding calls and spoiling chosen ones.
 * Construction registers the wrapper as the default. Each open then puts a small record ahead of
 * the real layer's own, and later calls on that file arrive through a method table whose read and
 * sync entries count and compare with the requested limits. The state is one namespace-level
 * record that construction resets, so only one object may be alive at a time.
 */
#include "support/fault_vfs.hpp"

#include <signal.h>

#include <cstring>

namespace engine::prefs_test {
namespace {

// One layer at a time: the counters and the wrapped layer are the test process's.
struct Faults {
    sqlite3_vfs* real = nullptr;
    // SQLite keeps the address of a registered layer, so this must outlive the registration.
    sqlite3_vfs vfs{};
    int reads = 0;
    int syncs = 0;
    int failFirst = 0;
    // Zero makes the failing range empty, so no read fails until one is asked for.
    int failCount = 0;
    // Zero never matches, since the first sync is number 1.
    int killAt = 0;
};
Faults faults;

// Our file record, followed in the same allocation by the real layer's.
struct File {
    // Must stay first: SQLite's pointer to it is cast to the whole record.
    sqlite3_file base;
    // Set for main database files only, so journal reads are neither counted nor failed.
    bool database;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(file) + 1); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (reinterpret_cast<File*>(f)->database) {
        // Failed reads are counted too. After FailReads(3, 2), reads 3 and 4 fail and a further
        // attempt, number 5, goes through.
        const int n = ++faults.reads;
        if (n >= faults.failFirst && n < faults.failFirst + faults.failCount) return SQLITE_IOERR_CORRUPTFS;
    }
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
    // Syncs of journals count as well as those of the database. The process dies before the real
    // sync is called, and SIGKILL cannot be caught, so no clean-up runs.
    if (++faults.syncs == faults.killAt) raise(SIGKILL);
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// Version 1 methods: no shared memory or memory mapping, which the store's rollback journal never needs.
const sqlite3_io_methods kMethods = {
    1,    Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    // SQLite calls xClose after a failed open if the methods are set, so they stay null unless the
    // real layer has set its own.
    ours->base.pMethods = nullptr;
    ours->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int code = faults.real->xOpen(faults.real, name, Real(file), flags, outFlags);
    if (Real(file)->pMethods) ours->base.pMethods = &kMethods;
    return code;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return faults.real->xDelete(faults.real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return faults.real->xAccess(faults.real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return faults.real->xFullPathname(faults.real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return faults.real->xRandomness(faults.real, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return faults.real->xSleep(faults.real, microseconds); }
int CurrentTime(sqlite3_vfs*, double* now) { return faults.real->xCurrentTime(faults.real, now); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return faults.real->xGetLastError(faults.real, size, out); }

}  // namespace

FaultVfs::FaultVfs() {
    faults = Faults{};
    // Must find the real layer, so it has to run before the wrapper is registered as default.
    faults.real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& vfs = faults.vfs;
    vfs.iVersion = 1;
    // SQLite allocates this many bytes per file: our record, then room for the real one where
    // Real() looks for it.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + faults.real->szOsFile;
    vfs.mxPathname = faults.real->mxPathname;
    vfs.zName = "fault-injection";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    sqlite3_vfs_register(&vfs, 1);
}

FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&faults.vfs);
    // Registering a known layer again is allowed, and the 1 makes it the default once more.
    sqlite3_vfs_register(faults.real, 1);
}

// Numbers run from construction, not from this call: to fail the next read, pass Reads() + 1. A
// new call replaces the previous range.
void FaultVfs::FailReads(int first, int count) {
    faults.failFirst = first;
    faults.failCount = count;
}
void FaultVfs::KillAtSync(int n) { faults.killAt = n; }
int FaultVfs::Reads() const { return faults.reads; }
int FaultVfs::Syncs() const { return faults.syncs; }

}  // namespace engine::prefs_test
