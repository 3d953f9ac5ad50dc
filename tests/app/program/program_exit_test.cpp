// The built program asked for something it cannot do says so and exits with status 2, having
// done nothing, instead of exiting 0.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Ended {
    // Stays -1 when the program could not be started or was ended by a signal, so such a run
    // matches none of the statuses expected below.
    int status = -1;
    std::string errors;
};

// Runs the program with `arguments` and waits for it; its standard error is kept.
Ended RunProgram(const std::vector<std::string>& arguments) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added, so the write end must be copied to
    // standard error before both pipe ends are closed.
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDERR_FILENO);
    // With an empty standard input the program cannot wait for someone to type.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addclose(&actions, channel[1]);
    std::vector<char*> argv{const_cast<char*>(STERNHALMA_PROGRAM)};
    // argv borrows the characters of each argument, so the strings must stay alive and unchanged
    // until the spawn returns.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, STERNHALMA_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the output.
    close(channel[1]);
    Ended ended;
    char buffer[512];
    // Reads to the end before waiting: a child that filled the pipe while nobody read it would
    // block, and waitpid with it. After a failed spawn no writer is left, so the loop ends at
    // once.
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) ended.errors.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    if (failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ended.status = WEXITSTATUS(status);
    return ended;
}

TEST(ProgramExit, RequestsThatCannotBeCarriedOutAreRefused) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("sternhalma-exit-" + std::to_string(getpid()));
    // This folder exists so that --script can be given a path that is there but is no file.
    fs::create_directories(folder / "scripts");
    const std::string data = (folder / "data").string();
    const std::string shot = (folder / "shot.png").string();
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    } cases[] = {
        {{"--headless", "--data-dir", data, "--script", (folder / "scripts").string()}, 2, "is a folder"},
        {{"--headless", "--data-dir", data, "--screenshot", shot}, 2, "needs a window"},
        {{"--headless", "--data-dir", data, "--frames", "3", "--screenshot", shot}, 2, "needs a window"},
        {{"--data-dir", data, "--screenshot", shot}, 2, "needs --frames"},
        {{"--headless", "--data-dir", data, "--frames", "2"}, 0, ""},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) line += " " + argument;
        const Ended ended = RunProgram(c.arguments);
        EXPECT_EQ(ended.status, c.status) << line << "\n" << ended.errors;
        if (*c.says) {
            EXPECT_NE(ended.errors.find(c.says), std::string::npos) << line << "\n" << ended.errors;
        }
        EXPECT_FALSE(fs::exists(shot)) << line;
    }
    fs::remove_all(folder);
}

// A screenshot asked for on the command line that cannot be saved fails the run.
TEST(ProgramExit, AScreenshotThatCannotBeSavedFailsTheRun) {
    const fs::path folder = fs::temp_directory_path() / ("sternhalma-shot-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string data = (folder / "data").string();
    // Set in the test's own environment, which RunProgram hands to the child through environ.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a window with no display
    const struct {
        fs::path shot;
        int status;
    } cases[] = {{folder / "shot.png", 0}, {folder / "missing" / "shot.png", 1}};
    for (const auto& c : cases) {
        const Ended ended = RunProgram({"--data-dir", data, "--frames", "3", "--screenshot", c.shot.string()});
        EXPECT_EQ(ended.status, c.status) << c.shot << "\n" << ended.errors;
        // The picture must exist exactly when the run reports success.
        EXPECT_EQ(fs::exists(c.shot), c.status == 0) << c.shot;
    }
    // Undone so that programs started later from this process do not inherit the setting.
    unsetenv("SDL_VIDEODRIVER");
    fs::remove_all(folder);
}

}  // namespace
