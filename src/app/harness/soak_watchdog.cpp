/*
 * Ends a run whose frames stop coming and names what it was doing when it hangs or crashes. Doing
 * records the current work twice: in doing_ for the watching thread, and in a fixed buffer for the
 * signal handler. The thread polls the beat count and exits the process when it stands still too
 * long; the handler writes its note and lets the signal take its usual course.
 */
#include "app/harness/soak_watchdog.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// The crash note, ready to be written by a signal handler (which may not allocate or lock).
// One per process, since signal handlers are.
char crashNote[512];
// The note has no terminating zero, so this length alone says how much to write.
size_t crashNoteLength = 0;

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void WriteCrashNote(int signal) {
    char number[16];
    const int digits = std::snprintf(number, sizeof number, "%d", signal);
    const auto put = [](const char* text, size_t length) { (void)!write(STDERR_FILENO, text, length); };
    put("\n", 1);
    put(crashNote, crashNoteLength);
    put(" (signal ", 9);
    put(number, static_cast<size_t>(digits));
    put(")\n", 2);
    ::signal(signal, SIG_DFL);
    // With the default action restored, the process still dies of the same signal, so whoever
    // started it sees a crash. The signal is blocked inside its own handler and takes effect once
    // this returns.
    raise(signal);
}

// Only where the signal has no handler yet: a sanitizer's own report says more.
void NoteCrashes() {
    for (int s : kCrashSignals) {
        struct sigaction current {};
        if (sigaction(s, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction note {};
        note.sa_handler = WriteCrashNote;
        sigemptyset(&note.sa_mask);
        sigaction(s, &note, nullptr);
    }
}

void SetCrashNote(const std::string& text) {
    // Longer text is cut to the buffer's 512 bytes.
    crashNoteLength = std::min(text.size(), sizeof crashNote);
    std::memcpy(crashNote, text.data(), crashNoteLength);
}

}  // namespace

SoakWatchdog::SoakWatchdog(std::string name, double frameLimitSeconds)
    : name_(std::move(name)), frameLimit_(frameLimitSeconds) {
    // The note is filled before the handlers that print it are installed, and the thread starts
    // last, when there is something to report.
    Doing("starting");
    NoteCrashes();
    thread_ = std::thread([this] { Watch(); });
}

SoakWatchdog::~SoakWatchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so the thread cannot check the flag, miss the change and then sleep
        // through the notification.
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
}

void SoakWatchdog::Doing(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    doing_ = what;
    SetCrashNote(name_ + ": crashed while " + what);
}

void SoakWatchdog::Watch() {
    using Clock = std::chrono::steady_clock;
    const auto limit = std::chrono::duration<double>(frameLimit_);
    unsigned long seen = beats_.load();
    auto seenAt = Clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait gives up the mutex while it sleeps, which lets Doing in. Polling every 200 ms means
    // a 20 s limit is noticed a few tenths of a second late at most, if the thread is scheduled on
    // time.
    while (!stop_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stopping_; })) {
        const unsigned long now = beats_.load();
        if (now != seen) {
            seen = now;
            seenAt = Clock::now();
            continue;
        }
        if (Clock::now() - seenAt <= limit) continue;
        std::fprintf(stderr, "%s: hang: no frame finished for %.0f s of real time while %s\n", name_.c_str(),
                     frameLimit_, doing_.c_str());
        // _exit flushes no stdio buffers. It also runs no destructors or exit handlers, which
        // could wait on the hung thread.
        std::fflush(stderr);
        _exit(1);
    }
}
