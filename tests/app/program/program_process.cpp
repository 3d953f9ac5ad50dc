/*
 * Spawns the program under test with its output going to files in a scratch folder, waits for it
 * to end, then reads the files back. Files rather than pipes mean that a child with much to print
 * cannot stall on a full pipe while the parent waits. The argument and environment strings are
 * finished before pointers to them are taken, since posix_spawn wants bare char pointers.
 */
#include "program_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Inherited entries stay only when `changes` does not name them, so a name without a value falls
// out of both loops: {LANG, nullopt} drops an inherited LANG=C.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (!changes.contains(entry.substr(0, entry.find('=')))) entries.push_back(entry);
    }
    for (const auto& [name, value] : changes) {
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers reach into `texts`, which must outlive them unchanged; the null at the end marks
// where the list stops.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments, const EnvironmentChanges& changes,
                      const std::filesystem::path& folder) {
    ScratchFolder outputs;
    const std::string out = (outputs.path() / "out").string();
    const std::string err = (outputs.path() / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    // In a sanitizer build the program checks for leaks at exit: fontconfig keeps its
    // configuration past exit by design (as in the program's soak tests).
    const std::string suppressions = (outputs.path() / "leaks.supp").string();
    std::ofstream(suppressions) << "leak:libfontconfig.so\n";
    EnvironmentChanges withSanitizer = changes;
    // try_emplace leaves an LSAN_OPTIONS entry that the test gave as it is.
    withSanitizer.try_emplace("LSAN_OPTIONS", "suppressions=" + suppressions);

    std::vector<std::string> argv{STERNHALMA_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = ChangedEnvironment(withSanitizer);
    auto argvPointers = Pointers(argv);
    auto envpPointers = Pointers(envp);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, STERNHALMA_PROGRAM, &actions, nullptr, argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    // Without a child there is nothing to wait for: the exit code stays -1 and both texts stay
    // empty.
    if (failed != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal keeps the -1, but what was printed before it is still read.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = ReadWhole(out);
    run.err = ReadWhole(err);
    return run;
}
