#include "engine/platform/frame_pacer.hpp"

#include <thread>

namespace engine::platform {
namespace {

void SleepUntilDeadline(FramePacer::Clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

}  // namespace

FramePacer::FramePacer(int targetFrameRate)
    : FramePacer(targetFrameRate, [] { return Clock::now(); }, SleepUntilDeadline) {}

FramePacer::FramePacer(int targetFrameRate, Now now, SleepUntil sleepUntil)
    : targetFrameRate_(targetFrameRate), now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

FramePacer::Clock::duration FramePacer::Period() const {
    if (targetFrameRate_ <= 0) return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
        1.0 / targetFrameRate_));
}

double FramePacer::WaitForNextFrame() {
    const auto period = Period();
    if (!started_) {
        started_ = true;
        frameStart_ = now_();
        deadline_ = frameStart_ + period;
        return 0.0;
    }
    if (now_() < deadline_) sleepUntil_(deadline_);
    const auto start = now_();
    // On time, the next deadline follows from this one so sleep overshoot does not add up;
    // a frame late by more than a period restarts the schedule from now.
    deadline_ = start - deadline_ > period ? start + period : deadline_ + period;
    const double delta = std::chrono::duration<double>(start - frameStart_).count();
    frameStart_ = start;
    return delta;
}

}  // namespace engine::platform
