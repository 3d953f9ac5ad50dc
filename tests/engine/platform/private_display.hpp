#pragma once
// Gives a window test an X display: the one in DISPLAY when set, otherwise a private Xvfb
// started for this process (stopped again by the destructor). Empty when neither exists.
// Death-test children inherit DISPLAY, so they share the parent's server.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace engine::testing {

class PrivateDisplay {
public:
    PrivateDisplay() {
        if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
            name_ = display;
            return;
        }
        StartXvfb();
    }
    ~PrivateDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        unsetenv("DISPLAY");
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool available() const { return !name_.empty(); }
    const std::string& name() const { return name_; }

private:
    void StartXvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24",
                              "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
        const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr,
                                        const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (failed != 0) {
            pid_ = 0;
            close(fds[0]);
            return;
        }
        // Xvfb writes its display number once it accepts clients; EOF means it gave up.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        name_ = ":" + number;
        setenv("DISPLAY", name_.c_str(), 1);
    }

    pid_t pid_ = 0;
    std::string name_;
};

}  // namespace engine::testing
