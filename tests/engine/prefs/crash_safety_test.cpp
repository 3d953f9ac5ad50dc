// A writer killed at a random moment loses no value whose write had returned, never leaves a
// group of changes half-written, and leaves a store that opens cleanly.
//
// Each trial forks a child that makes group n for n = 0, 1, 2, ... in a new store: "k<n>"
// (an integer for even n, a text of up to several pages for odd n) and the same six keys
// "g0".."g5" all set to n, in one group; it reports n on a pipe after each group returns. Half
// the trials kill it with SIGKILL after a random number of reports and a further random delay,
// so that kills land inside writes however slow the machine is; the other half kill it on
// entering a chosen sync, the moments a commit becomes durable. Then the parent reopens the
// store and checks every reported value and that the six keys agree.
// STERNHALMA_PREFS_CRASH_TRIALS sets the number of trials (default 300).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/prefs/key_value_store.hpp"
#include "support/fault_vfs.hpp"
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

constexpr int kGroupKeys = 6;
std::string GroupKey(int i) { return "g" + std::to_string(i); }

struct KillPoint {
    int reports;  // groups the writer has reported before the delay starts
    int delay;    // microseconds, then SIGKILL
    int atSync;   // when not 0, the writer dies on entering this sync instead
};

[[noreturn]] void WriteUntilKilled(const fs::path& file, int report, int atSync) {
    FaultVfs faults;
    faults.KillAtSync(atSync);
    auto store = KeyValueStore::Open(file);
    for (int n = 0;; ++n) {
        {
            KeyValueStore::Group together(*store);
            if (n % 2 == 0) {
                store->SetInt(Key(n), n);
            } else {
                store->SetString(Key(n), Text(n));
            }
            for (int i = 0; i < kGroupKeys; ++i) store->SetInt(GroupKey(i), n);
        }
        store->Save();
        if (write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(1);
    }
}

// Starts a writer and kills it at `when`; returns the last n it reported, -1 for none, -2 when
// the writer could not be started or stopped on its own before the kill.
int RunWriterAndKill(const fs::path& file, KillPoint when) {
    int channel[2];
    if (pipe(channel) != 0) return -2;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        WriteUntilKilled(file, channel[1], when.atSync);
    }
    close(channel[1]);
    int last = -1;
    bool alive = true;
    for (int n; alive && last + 1 < when.reports;) {
        alive = read(channel[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);
        if (alive) last = n;
    }
    if (when.atSync == 0) {
        usleep(static_cast<useconds_t>(when.delay));
        kill(child, SIGKILL);
    }
    waitpid(child, nullptr, 0);
    for (int n; read(channel[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) last = n;
    close(channel[0]);
    return alive || when.atSync != 0 ? last : -2;
}

bool HoldsWrittenValue(KeyValueStore& store, int n) {
    return n % 2 == 0 ? store.GetInt(Key(n), -1) == n : store.GetString(Key(n)) == Text(n);
}

// Whether the six keys of the groups all hold the same group's number, `last` or the one under way.
bool GroupWhole(KeyValueStore& store, int last) {
    const int first = store.GetInt(GroupKey(0), -1);
    for (int i = 1; i < kGroupKeys; ++i) {
        if (store.GetInt(GroupKey(i), -1) != first) return false;
    }
    return first == last || first == last + 1;
}

TEST_F(StoreTest, KilledWriterLosesNoCommittedValue) {
    const int trials = TrialCount();
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> reports(0, 12);
    std::uniform_int_distribution<int> delay(0, 5000);
    // Creating the store and each group commit a few syncs each (journal, file, folder).
    std::uniform_int_distribution<int> sync(1, 40);
    int lost = 0;
    int damaged = 0;
    int halfWritten = 0;
    int syncKills = 0;
    long reported = 0;
    for (int trial = 0; trial < trials; ++trial) {
        for (const char* suffix : {"", "-journal"}) fs::remove(fs::path(file_.string() + suffix));
        const bool atSync = trial % 2 == 1;
        syncKills += atSync ? 1 : 0;
        const KillPoint when = atSync ? KillPoint{1 << 30, 0, sync(random)} : KillPoint{reports(random), delay(random), 0};
        const int last = RunWriterAndKill(file_, when);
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
        if ((last >= 0 || store->HasKey(GroupKey(0))) && !GroupWhole(*store, last)) {
            ++halfWritten;
            ADD_FAILURE() << "trial " << trial << ": the group keys disagree (last reported " << last << ")";
        }
    }
    std::printf("crash trials: %d (seed %u; %d killed at a chosen sync), groups reported committed: %ld, values "
                "lost: %d, groups half-written: %d, stores damaged: %d\n",
                trials, seed, syncKills, reported, lost, halfWritten, damaged);
    RecordProperty("trials", trials);
    RecordProperty("lost", lost);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(halfWritten, 0);
    EXPECT_EQ(damaged, 0);
}

}  // namespace
}  // namespace engine::prefs_test
