#pragma once
// Holds the loop to a target frame rate by sleeping until each frame's deadline, and measures
// the real time between frames. The clock is injectable so the pacing rule can be tested
// without waiting.
#include <chrono>
#include <functional>

namespace engine::platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    // Uses the steady clock and sleeps until each deadline (never spinning: a late wake-up
    // is taken from the next frame's wait, as the schedule follows the deadlines).
    explicit FramePacer(int targetFrameRate);
    FramePacer(int targetFrameRate, Now now, SleepUntil sleepUntil);

    // A rate of zero or below means no pacing: frames run as fast as they come.
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return targetFrameRate_; }

    // Waits until the current frame's time is up, then starts the next frame. Returns the
    // real seconds from the previous frame's start to this one's (0 for the first call).
    // A loop that falls more than a frame behind starts afresh instead of rushing to catch up.
    double WaitForNextFrame();

private:
    Clock::duration Period() const;

    int targetFrameRate_;
    Now now_;
    SleepUntil sleepUntil_;
    bool started_ = false;
    Clock::time_point frameStart_{};
    Clock::time_point deadline_{};
};

}  // namespace engine::platform
