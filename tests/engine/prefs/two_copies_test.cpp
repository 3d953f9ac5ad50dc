// Two copies of the program on one folder share one store: each reads the same settings and
// writes through SQLite's locks, so neither replaces the store or falls back to defaults.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <sqlite3.h>

#include "engine/prefs/key_value_store.hpp"
#include "engine/prefs/sqlite_database.hpp"
#include "store_fixture.hpp"

namespace engine::prefs_test {
namespace {

// Forks `count` children that are released together; each runs `copy(i)` and exits with its
// result (0 for success). Returns what each child ended with.
std::vector<int> RunTogether(int count, const std::function<int(int)>& copy) {
    int start[2];
    if (pipe(start) != 0) return {};
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            close(start[1]);
            char ignored;
            while (read(start[0], &ignored, 1) > 0) {
            }
            _exit(copy(i));
        }
        children.push_back(child);
    }
    close(start[0]);
    close(start[1]);  // every child sees the end of the pipe at once
    std::vector<int> results;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        results.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status));
    }
    return results;
}

TEST_F(StoreTest, CopiesStartedTogetherOnAnEmptyFolderAllKeepTheirChanges) {
    constexpr int kCopies = 6;
    for (int round = 0; round < 8; ++round) {
        fs::remove(file_);
        const std::vector<int> results = RunTogether(kCopies, [this](int i) {
            log_.Clear();
            auto store = KeyValueStore::Open(file_);
            store->SetInt("copy" + std::to_string(i), i + 1);
            if (!store->IsPersistent()) return 1;
            return log_.Count() == 0 ? 0 : 2;
        });
        EXPECT_EQ(results, std::vector<int>(kCopies, 0)) << "round " << round << " (1: in memory, 2: a warning)";
        auto store = KeyValueStore::Open(file_);
        for (int i = 0; i < kCopies; ++i) EXPECT_EQ(store->GetInt("copy" + std::to_string(i)), i + 1) << round;
    }
}

TEST_F(StoreTest, ACopyStartedWhileAnotherWritesReadsAndWritesTheStore) {
    {
        auto store = KeyValueStore::Open(file_);
        store->SetInt("MuiscState", 1);
        store->SetString("Language", "ChineseS");
    }
    // Another copy that never pauses, a group of two changes at a time.
    const pid_t writer = fork();
    if (writer == 0) {
        auto store = KeyValueStore::Open(file_);
        for (int n = 0;; ++n) {
            KeyValueStore::Group together(*store);
            store->SetInt("counter", n);
            store->SetString("text", std::string(static_cast<size_t>(n % 5) * 1500, 't'));
        }
    }
    // Each start reads the settings and keeps its own change: on the file, or, when the
    // writer keeps the lock past the wait, in memory with everything that was read.
    for (int start = 0; start < 20; ++start) {
        log_.Clear();
        auto store = KeyValueStore::Open(file_);
        store->SetInt("start", start);
        EXPECT_EQ(store->GetInt("MuiscState"), 1) << "start " << start << ":" << log_.All();
        EXPECT_EQ(store->GetString("Language"), "ChineseS") << "start " << start << ":" << log_.All();
        EXPECT_EQ(store->GetInt("start", -1), start) << "start " << start << ":" << log_.All();
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
}

// Another program keeps the file locked past the store's wait: the change that waited goes on
// in memory together with every setting read, never into an empty store.
TEST_F(StoreTest, ALockHeldPastTheWaitNeverEmptiesTheStore) {
    auto store = KeyValueStore::Open(file_);
    store->SetInt("MuiscState", 1);
    int locked[2];
    ASSERT_EQ(pipe(locked), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file_.c_str(), &db);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        const char byte = 1;
        if (write(locked[1], &byte, 1) != 1) _exit(1);
        usleep(sqlite::Database::kBusyTimeoutMs * 1500);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(locked[0], &byte, 1), 1);
    store->SetInt("SoundState", 1);
    EXPECT_EQ(store->GetInt("MuiscState"), 1) << log_.All();
    EXPECT_EQ(store->GetInt("SoundState"), 1) << log_.All();
    waitpid(holder, nullptr, 0);
    close(locked[0]);
    close(locked[1]);
}

}  // namespace
}  // namespace engine::prefs_test
