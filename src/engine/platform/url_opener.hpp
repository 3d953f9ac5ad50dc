#pragma once
// Hands addresses to the desktop's opener program (xdg-open) and says in the log whether it
// opened each one. The address is the program's one argument (no shell), the program is not
// waited for (it may take a while to start a browser), and "opened" is logged only once it has
// finished with success; a failure is logged with how it ended.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine::platform {

class UrlOpener {
public:
    explicit UrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

    // Starts the opener on `url`; false, and logged, when it cannot be started.
    bool Start(const std::string& url);
    // Logs the outcome of every opener that has finished since the last call; never waits.
    void Poll();
    // Openers started whose outcome is not known yet.
    std::size_t Running() const { return running_.size(); }

private:
    struct Started {
        pid_t pid;
        std::string url;
    };
    std::string program_;
    std::vector<Started> running_;
};

}  // namespace engine::platform
