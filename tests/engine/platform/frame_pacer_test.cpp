#include "engine/platform/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine::platform {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A clock that moves only when told: by the frame's work, or by the pacer's sleeps (which
// may overshoot their deadline like a real sleep does).
class FakeTime : public ::testing::Test {
protected:
    FramePacer Pacer(int rate) {
        return FramePacer(
            rate, [this] { return now; },
            [this](Clock::time_point deadline) {
                sleeps.push_back(deadline);
                now = deadline + overshoot;
            });
    }
    double Elapsed(Clock::time_point t) const { return std::chrono::duration<double>(t - origin).count(); }

    Clock::time_point origin{1h};
    Clock::time_point now = origin;
    Clock::duration overshoot{0};
    std::vector<Clock::time_point> sleeps;
};

TEST_F(FakeTime, SleepsToEachFrameDeadlineAndMeasuresRealDelta) {
    FramePacer pacer = Pacer(30);
    EXPECT_EQ(pacer.WaitForNextFrame(), 0.0);
    overshoot = 2ms;
    for (int frame = 1; frame <= 5; ++frame) {
        now += 10ms;  // the frame's work
        const double delta = pacer.WaitForNextFrame();
        ASSERT_EQ(sleeps.size(), static_cast<std::size_t>(frame));
        // Deadlines stay on the 1/30 s grid: the sleep overshoot does not add up.
        EXPECT_NEAR(Elapsed(sleeps.back()), frame / 30.0, 1e-6);
        EXPECT_NEAR(delta, frame == 1 ? 1 / 30.0 + 0.002 : 1 / 30.0, 1e-6);
    }
}

TEST_F(FakeTime, ALateFrameDoesNotSleepAndRestartsTheSchedule) {
    FramePacer pacer = Pacer(30);
    pacer.WaitForNextFrame();
    now += 100ms;  // three frames' worth of work
    EXPECT_NEAR(pacer.WaitForNextFrame(), 0.1, 1e-9);
    EXPECT_TRUE(sleeps.empty());
    now += 10ms;
    EXPECT_NEAR(pacer.WaitForNextFrame(), 1 / 30.0, 1e-6)
        << "the next frame gets a full period, no rush to catch up";
    ASSERT_EQ(sleeps.size(), 1u);
}

TEST_F(FakeTime, NoTargetRateMeansNoSleep) {
    FramePacer pacer = Pacer(0);
    for (int i = 0; i < 3; ++i) {
        now += 5ms;
        pacer.WaitForNextFrame();
    }
    EXPECT_TRUE(sleeps.empty());
    pacer.SetTargetFrameRate(60);
    pacer.WaitForNextFrame();
    now += 1ms;
    pacer.WaitForNextFrame();
    EXPECT_EQ(sleeps.size(), 1u);
}

}  // namespace
}  // namespace engine::platform
