/*
 * Runs the opener program as a child process for each address and keeps its pid until it ends.
 * Start adds to the list; Poll must be called repeatedly to collect finished children, log their
 * outcome and drop them.
 */
#include "engine/platform/url_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/core/log.hpp"

extern char** environ;

namespace engine::platform {

bool UrlOpener::Start(const std::string& url) {
    char* const argv[] = {program_.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, so the message is made from `failed`, not
    // errno.
    if (const int failed = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ); failed != 0) {
        Log::Warning(
            Log::Format("could not open ", url, ": cannot start ", program_, " (", std::strerror(failed), ")"));
        return false;
    }
    running_.push_back({pid, url});
    return true;
}

void UrlOpener::Poll() {
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs. Its pid means it has ended and is now
        // collected, so it must not be waited for again.
        const pid_t ended = waitpid(it->pid, &status, WNOHANG);
        if (ended == 0) {
            ++it;
            continue;
        }
        if (ended == it->pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            Log::Info(Log::Format("opened ", it->url));
        } else if (ended == it->pid && WIFEXITED(status)) {
            Log::Warning(Log::Format("could not open ", it->url, ": ", program_, " failed (exit ", WEXITSTATUS(status),
                                     ")"));
        } else {
            Log::Warning(Log::Format("could not open ", it->url, ": ", program_, " did not finish"));
        }
        it = running_.erase(it);
    }
}

}  // namespace engine::platform
