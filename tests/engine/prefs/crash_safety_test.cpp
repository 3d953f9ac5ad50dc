// A writer killed at a random moment loses no value whose write had returned, and leaves a
// store that opens cleanly.
//
// Each trial forks a child that writes "k<n>" for n = 0, 1, 2, ... into a new store
// (integers for even n, texts of up to several pages for odd n) and reports n on a pipe
// after each write returns. The parent waits for a random number of reports, then kills it
// with SIGKILL after a further random delay, so that kills land inside writes however slow
// the machine is; then it reopens the store and checks every reported value.
// STERNHALMA_PREFS_CRASH_TRIALS sets the number of trials (default 300).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/prefs/key_value_store.hpp"
#include "store_fixture.hpp"

namespace engine::prefs_test {
namespace {

int TrialCount() {
    const char* text = std::getenv("STERNHALMA_PREFS_CRASH_TRIALS");
    const int trials = text ? std::atoi(text) : 0;
    return trials > 0 ? trials : 300;
}

std::string Key(int n) { return "k" + std::to_string(n); }
// Texts long enough that most commits rewrite several pages, the moment a kill can tear.
std::string Text(int n) { return std::to_string(n) + std::string(static_cast<size_t>(n % 7) * 1000, '.'); }

[[noreturn]] void WriteUntilKilled(const fs::path& file, int report) {
    auto store = KeyValueStore::Open(file);
    for (int n = 0;; ++n) {
        if (n % 2 == 0) {
            store->SetInt(Key(n), n);
        } else {
            store->SetString(Key(n), Text(n));
        }
        store->Save();
        if (write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(1);
    }
}

struct KillPoint {
    int reports;  // writes the writer has reported before the delay starts
    int delay;    // microseconds, then SIGKILL
};

// Starts a writer and kills it at `when`; returns the last n it reported, -1 for none, -2 when
// the writer could not be started or stopped on its own before the kill.
int RunWriterAndKill(const fs::path& file, KillPoint when) {
    int channel[2];
    if (pipe(channel) != 0) return -2;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        WriteUntilKilled(file, channel[1]);
    }
    close(channel[1]);
    int last = -1;
    bool alive = true;
    for (int n; alive && last + 1 < when.reports;) {
        alive = read(channel[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);
        if (alive) last = n;
    }
    usleep(static_cast<useconds_t>(when.delay));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (int n; read(channel[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) last = n;
    close(channel[0]);
    return alive ? last : -2;
}

bool HoldsWrittenValue(KeyValueStore& store, int n) {
    return n % 2 == 0 ? store.GetInt(Key(n), -1) == n : store.GetString(Key(n)) == Text(n);
}

TEST_F(StoreTest, KilledWriterLosesNoCommittedValue) {
    const int trials = TrialCount();
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> reports(0, 12);
    std::uniform_int_distribution<int> delay(0, 5000);
    int lost = 0;
    int damaged = 0;
    long reported = 0;
    for (int trial = 0; trial < trials; ++trial) {
        for (const char* suffix : {"", "-journal"}) fs::remove(fs::path(file_.string() + suffix));
        const int last = RunWriterAndKill(file_, {reports(random), delay(random)});
        ASSERT_GE(last, -1) << "the writer could not start or stopped before it was killed";
        reported += last + 1;

        log_.Clear();
        auto store = KeyValueStore::Open(file_);
        if (log_.Count() != 0 || !store->IsPersistent()) {
            ++damaged;
            ADD_FAILURE() << "trial " << trial << ": store did not open cleanly:" << log_.All();
        }
        for (int n = 0; n <= last; ++n) {
            if (!HoldsWrittenValue(*store, n)) {
                ++lost;
                ADD_FAILURE() << "trial " << trial << ": " << Key(n) << " lost (last reported " << last << ")";
            }
        }
        // The write that was running may have committed unreported; nothing after it can exist.
        if (store->HasKey(Key(last + 1))) {
            EXPECT_TRUE(HoldsWrittenValue(*store, last + 1)) << "trial " << trial;
        }
        EXPECT_FALSE(store->HasKey(Key(last + 2))) << "trial " << trial;
    }
    std::printf("crash trials: %d (seed %u), values reported committed: %ld, lost: %d, stores damaged: %d\n", trials,
                seed, reported, lost, damaged);
    RecordProperty("trials", trials);
    RecordProperty("lost", lost);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(damaged, 0);
}

}  // namespace
}  // namespace engine::prefs_test
