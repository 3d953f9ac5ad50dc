// The program killed at a random moment while it writes settings loses no setting whose change
// it had reported, and leaves a store that opens cleanly.
//
// Each trial starts the built program with --soak-settings on a fresh data folder: it flips
// the four switches and reseats the six rooms through the game's own settings holder and rooms,
// printing "committed N" after each change returns. Once it has reported a random number of
// changes, the test kills it with SIGKILL after a further random delay, reopens the store and
// checks every setting against the changes reported; the change under way when the kill came
// has landed whole (all six seats of a room) or not at all.
// STERNHALMA_SETTINGS_CRASH_TRIALS sets the number of trials (default 250).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/harness/settings_soak.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/key_value_store.hpp"
#include "engine/prefs/prefs.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int TrialCount() {
    const char* text = std::getenv("STERNHALMA_SETTINGS_CRASH_TRIALS");
    const int trials = text ? std::atoi(text) : 0;
    return trials > 0 ? trials : 250;
}

// The stored keys and values a change writes, as the store holds them: switches inverted (0 on,
// 1 off), room seats as occupant codes.
std::map<std::string, int> Writes(const SettingsChange& change) {
    static const char* const kSwitchKeys[] = {"MuiscState", "SoundState", "Full3DViewState", "LongJumpState"};
    if (change.kind == SettingsChange::Kind::Switch) return {{kSwitchKeys[change.which], change.on ? 0 : 1}};
    std::map<std::string, int> writes;
    for (size_t seat = 0; seat < change.seats.size(); ++seat) {
        writes["Rm-" + std::to_string(change.which) + "P" + std::to_string(seat)] = change.seats[seat];
    }
    return writes;
}

// The program, writing until killed. Its standard output comes through `output`.
struct Writer {
    pid_t pid = -1;
    FILE* output = nullptr;
};

Writer StartWriter(const fs::path& dataDir) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addclose(&actions, channel[1]);
    const std::string dir = dataDir.string();
    const char* argv[] = {STERNHALMA_PROGRAM, "--headless", "--soak-settings", "--data-dir", dir.c_str(), nullptr};
    Writer writer;
    const int failed =
        posix_spawn(&writer.pid, STERNHALMA_PROGRAM, &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    if (failed != 0) {
        close(channel[0]);
        return {};
    }
    writer.output = fdopen(channel[0], "r");
    return writer;
}

// The number in the next "committed N" line; -1 at the end of the output.
long NextCommitted(FILE* output) {
    long n = -1;
    return std::fscanf(output, "committed %ld\n", &n) == 1 ? n : -1;
}

// Kills the writer `delay` microseconds after it has reported `commits` changes (at least
// one), so that the kill lands while it writes however slow the machine is; returns the last
// change it reported, or -1 when it stopped before reporting that many.
long KillWhileWriting(Writer writer, int commits, int delay) {
    long last = -1;
    for (int seen = 0; seen < std::max(commits, 1); ++seen) {
        const long n = NextCommitted(writer.output);
        if (n < 0) {
            last = -1;
            break;
        }
        last = n;
    }
    if (last >= 0) usleep(static_cast<useconds_t>(delay));
    kill(writer.pid, SIGKILL);
    waitpid(writer.pid, nullptr, 0);
    for (long n; last >= 0 && (n = NextCommitted(writer.output)) >= 0;) last = n;
    fclose(writer.output);
    return last;
}

// What is wrong with the store after change `last` was reported; empty when nothing is.
std::string CheckStore(const fs::path& dataDir, long last) {
    std::vector<std::string> logged;
    engine::Log::SetSink([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    auto store = engine::KeyValueStore::Open(dataDir / engine::kStoreFileName);
    engine::Log::SetSink({});
    std::string problems;
    for (const std::string& line : logged) problems += "the store said: " + line + "\n";
    if (!store->IsPersistent()) problems += "the store fell back to memory\n";
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            problems += "the store was found damaged and put aside\n";
        }
    }
    std::map<std::string, int> committed;
    for (long n = 0; n <= last; ++n) {
        for (const auto& [key, value] : Writes(SettingsSoakChange(static_cast<uint64_t>(n)))) committed[key] = value;
    }
    // The change under way when the kill came has landed whole or not at all.
    std::map<std::string, int> landed = committed;
    for (const auto& [key, value] : Writes(SettingsSoakChange(static_cast<uint64_t>(last + 1)))) landed[key] = value;
    const auto holds = [&store](const std::map<std::string, int>& state) {
        for (const auto& [key, value] : state) {
            if (!store->HasKey(key) || store->GetInt(key, -1) != value) return false;
        }
        return true;
    };
    if (!holds(committed) && !holds(landed)) {
        for (const auto& [key, value] : landed) {
            const auto was = committed.find(key);
            problems += key + " holds " + (store->HasKey(key) ? std::to_string(store->GetInt(key, -1)) : "nothing") +
                        " (before change " + std::to_string(last + 1) + ": " +
                        (was == committed.end() ? "nothing" : std::to_string(was->second)) + ", after: " +
                        std::to_string(value) + ")\n";
        }
    }
    return problems;
}

TEST(SettingsCrash, TheProgramKilledWhileWritingLosesNoReportedSetting) {
    const int trials = TrialCount();
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> commits(1, 12);
    std::uniform_int_distribution<int> delay(0, 5000);
    const fs::path dataDir = fs::temp_directory_path() / ("sternhalma-settings-crash-" + std::to_string(getpid()));
    int broken = 0;
    long reported = 0;
    for (int trial = 0; trial < trials; ++trial) {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        const Writer writer = StartWriter(dataDir);
        ASSERT_GT(writer.pid, 0) << "cannot start " << STERNHALMA_PROGRAM;
        const long last = KillWhileWriting(writer, commits(random), delay(random));
        ASSERT_GE(last, 0) << "trial " << trial << ": the program stopped writing before it was killed";
        reported += last + 1;
        if (const std::string problems = CheckStore(dataDir, last); !problems.empty()) {
            ++broken;
            ADD_FAILURE() << "trial " << trial << " (seed " << seed << "):\n" << problems;
        }
    }
    fs::remove_all(dataDir);
    std::printf("settings crash trials: %d (seed %u), changes reported committed: %ld, trials with a setting lost "
                "or a damaged store: %d\n",
                trials, seed, reported, broken);
    RecordProperty("trials", trials);
    RecordProperty("broken", broken);
    EXPECT_EQ(broken, 0);
}

}  // namespace
