#pragma once
// The guard of a long unattended run (the soak and monkey modes): a thread that ends the
// program when no frame has finished for too long a stretch of real time, and a note on
// standard error when the program crashes. Both name what the run was doing, so that the
// seed to replay is in the last line of the log.
//
// The crash note is written only where nothing else handles the signal; under
// AddressSanitizer its own report names the crash and the run's log names the seed.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class SoakWatchdog {
public:
    // `name` starts every line it writes; a frame may take up to `frameLimitSeconds` of real time.
    SoakWatchdog(std::string name, double frameLimitSeconds);
    ~SoakWatchdog();
    SoakWatchdog(const SoakWatchdog&) = delete;
    SoakWatchdog& operator=(const SoakWatchdog&) = delete;

    // A frame has finished.
    void Beat() { beats_.fetch_add(1, std::memory_order_relaxed); }
    // What the run is doing now, for the lines the watchdog and the crash note write.
    void Doing(const std::string& what);

private:
    void Watch();

    std::string name_;
    double frameLimit_;
    std::atomic<unsigned long> beats_{0};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::string doing_;
    std::thread thread_;
};
