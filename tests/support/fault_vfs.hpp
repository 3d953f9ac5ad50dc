#pragma once
// A file layer put under SQLite while alive: it passes every call to the system's own layer
// and, on request, fails chosen reads of the database file the way the system reports an
// I/O error, or kills the process at a chosen sync (the moment a commit makes data durable).
#include <sqlite3.h>

namespace engine::prefs_test {

class FaultVfs {
public:
    // Becomes SQLite's default file layer; the previous default comes back when destroyed.
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Reads number `first` to `first + count - 1` (counted from 1, over all database files
    // opened from now on) fail as an EIO does.
    void FailReads(int first, int count = 1);
    // The process dies by SIGKILL on entering sync number `n` (counted from 1).
    void KillAtSync(int n);
    int Reads() const;
    int Syncs() const;
};

}  // namespace engine::prefs_test
