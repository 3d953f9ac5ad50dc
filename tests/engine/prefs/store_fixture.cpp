/*
 * Gives the store tests a scratch folder, captured log lines, byte-level file helpers and a forked
 * child that can shed root. A test's fixture creates the folder and installs the log sink, the
 * test body works on files inside that folder, and the destructor deletes it. The child gets a
 * copy of the fixture through fork, so what it logs or changes in memory stays there, and only its
 * returned text travels back over a pipe.
 */
#include "store_fixture.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace engine::prefs_test {

LogRecorder::LogRecorder() {
    Log::SetSink([this](LogLevel level, std::string_view text) { lines_.emplace_back(level, std::string(text)); });
}

LogRecorder::~LogRecorder() { Log::SetSink({}); }

std::vector<std::string> LogRecorder::Lines(LogLevel level) const {
    std::vector<std::string> result;
    for (const auto& [lineLevel, text] : lines_) {
        if (lineLevel == level) result.push_back(text);
    }
    return result;
}

std::string LogRecorder::All() const {
    std::string result;
    for (const auto& line : lines_) result += "\n  " + line.second;
    return result;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> result;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) result.push_back(entry.path());
    }
    return result;
}

std::string RunUnprivileged(const std::function<std::string()>& check) {
    int channel[2];
    if (pipe(channel) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(channel[0]);
        constexpr uid_t kNobody = 65534;
        std::string outcome;
        // The group goes first: once setuid has given up root, setgid would be refused. A process
        // that is not root skips both calls.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            outcome = "cannot drop root privileges";
        } else {
            outcome = check();
        }
        const ssize_t written = write(channel[1], outcome.data(), outcome.size());
        // _exit skips destructors, so the child's copy of the fixture does not delete the folder
        // the parent still uses.
        _exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
    }
    // While the parent holds a write end, read never reports the end of the text. Reading comes
    // before waitpid, because a child blocked on a full pipe could not exit.
    close(channel[1]);
    std::string outcome;
    char buffer[512];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "child died of signal " + std::to_string(WTERMSIG(status)) + "; " + outcome;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed; " + outcome;
    return outcome;
}

StoreTest::StoreTest() {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a scratch folder";
    folder_ = pattern;
    // mkdtemp creates the folder for its owner alone, which would shut out the unprivileged child.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    file_ = folder_ / "settings.sqlite";
}

StoreTest::~StoreTest() {
    std::error_code ignored;
    // A test may have left the folder without owner access, and remove_all must be able to list it
    // and unlink its entries.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
}

}  // namespace engine::prefs_test
