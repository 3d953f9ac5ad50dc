/*
 * Checks how touches and mouse buttons become taps and gesture events. The fixture feeds events to
 * an Input one frame at a time, lets the recogniser read it, and collects what the two
 * subscriptions deliver. Tests then look at those lists or ask the recogniser directly. The lists
 * grow for a whole test, so tests that loop over cases or care about one frame clear them first.
 */
#include "engine/input/gesture_recognizer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine::input {
namespace {

// Seconds per frame, so frame counts below are durations: 3 frames are 0.1 s and 30 are 1 s.
constexpr float kFrame = 1.0f / 30.0f;

// Drives an Input and a recogniser frame by frame, as the frame loop does, and keeps what
// the recogniser reported.
class GestureDriver : public ::testing::Test {
protected:
    void SetUp() override {
        recognizer.Taps().Subscribe([this](const FingerTap& tap) { taps.push_back(tap); });
        recognizer.Gestures().Subscribe(
            [this](const FingerSet& fingers) { gestureFrames.push_back(fingers); });
    }

    // The order matters: BeginFrame opens the frame, the events land in it, and only then does the
    // recogniser read it. The check is needed because calling an empty std::function throws.
    void Frame(const std::function<void(Input&)>& events = {}) {
        input.BeginFrame();
        if (events) events(input);
        recognizer.Update(input, kFrame);
    }

    Input input;
    GestureRecognizer recognizer;
    std::vector<FingerTap> taps;
    std::vector<FingerSet> gestureFrames;
};

// A press held for some frames while moving evenly by a total distance, then released.
struct PressCase {
    std::string name;
    // Frames after the one with the press; the release comes in the last of them. With 0, press
    // and release share a frame.
    int heldFrames;
    // Total distance in pixels, along x.
    float movement;
    bool taps;
};

// The movement cases bracket the limit, as 12 px still taps and 21 px does not. The drag moves
// only 60 / 4 = 15 px a frame and the 21 px case only 7, so movement has to be added up over the
// press to rule them out.
const std::vector<PressCase> kPresses = {
    {"quick tap", 3, 0.0f, true},
    {"tap with a little wobble", 3, 12.0f, true},
    {"tap lifted in the frame it went down", 0, 0.0f, true},
    {"flick: down, away and up within one frame", 0, 60.0f, false},
    {"drag", 4, 60.0f, false},
    {"movement just past the limit", 3, 21.0f, false},
    {"long press", 30, 0.0f, false},
};

TEST_F(GestureDriver, TouchTapDragAndLongPress) {
    for (const auto& press : kPresses) {
        taps.clear();
        const glm::vec2 start(200, 300);
        // The condition avoids dividing by zero for presses that lift in their first frame.
        const glm::vec2 step(press.heldFrames > 0 ? press.movement / press.heldFrames : 0, 0);
        glm::vec2 at = start;
        Frame([&](Input& in) {
            in.TouchDown(42, start);
            if (press.heldFrames == 0) {
                at += glm::vec2(press.movement, 0);
                // The flick sends no TouchMove, so its 60 px are known only from where the finger
                // went down and where it lifted.
                in.TouchUp(42, at);
            }
        });
        for (int i = 0; i < press.heldFrames; ++i) {
            at += step;
            const bool last = i + 1 == press.heldFrames;
            // The last step travels with the release itself, so the lift position must count
            // towards the movement too.
            Frame([&](Input& in) { last ? in.TouchUp(42, at) : in.TouchMove(42, at); });
        }
        // A lifted finger stays in the set for the frame of its lift; this empty frame lets it
        // leave before the next case presses.
        Frame();
        ASSERT_EQ(taps.size(), press.taps ? 1u : 0u) << press.name;
        if (press.taps) {
            // A tap carries the place of the lift, not of the press: the wobble case starts at x =
            // 200 and taps at about 212.
            EXPECT_EQ(taps[0].position, at) << press.name;
            // The reported id is the small number Input hands out, not the 42 given to TouchDown.
            EXPECT_EQ(taps[0].fingerId, 0) << press.name;
            EXPECT_EQ(taps[0].fingerCount, 1) << press.name;
        }
    }
}

TEST_F(GestureDriver, LeftMouseButtonTapsAndDragsLikeAFinger) {
    for (const auto& press : kPresses) {
        taps.clear();
        glm::vec2 at(200, 300);
        const glm::vec2 step(press.heldFrames > 0 ? press.movement / press.heldFrames : 0, 0);
        Frame([&](Input& in) {
            // The pointer moves before the button goes down, so that the press starts at the
            // intended place and the jump there is not counted as a drag.
            in.MoveMouse(at);
            in.PressButton(MouseButton::Left);
            if (press.heldFrames == 0) {
                at += glm::vec2(press.movement, 0);
                in.MoveMouse(at);
                in.ReleaseButton(MouseButton::Left);
            }
        });
        for (int i = 0; i < press.heldFrames; ++i) {
            at += step;
            const bool last = i + 1 == press.heldFrames;
            Frame([&](Input& in) {
                in.MoveMouse(at);
                if (last) in.ReleaseButton(MouseButton::Left);
            });
        }
        Frame();
        ASSERT_EQ(taps.size(), press.taps ? 1u : 0u) << press.name;
        if (press.taps) {
            EXPECT_EQ(taps[0].fingerId, kMouseFingerId) << press.name;
        }
    }
}

TEST_F(GestureDriver, RightButtonDragsButNeverTaps) {
    Frame([](Input& in) {
        in.MoveMouse({100, 100});
        in.PressButton(MouseButton::Right);
    });
    float totalX = 0.0f;
    for (int i = 1; i <= 5; ++i) {
        Frame([i](Input& in) { in.MoveMouse({100.0f + 10.0f * i, 100}); });
        ASSERT_EQ(recognizer.FingerCount(), 1);
        // With one finger the average is that finger's own movement, so five frames of 10 px must
        // add up to 50, with nothing held back by the tap limit.
        totalX += recognizer.Fingers().AverageMovement().x;
    }
    EXPECT_FLOAT_EQ(totalX, 50.0f) << "a 50 pixel drag is handed on as 50 pixels of movement";
    Frame([](Input& in) { in.ReleaseButton(MouseButton::Right); });
    // Press and release in one frame without movement, which does tap with the left button.
    Frame([](Input& in) {
        in.PressButton(MouseButton::Right);
        in.ReleaseButton(MouseButton::Right);
    });
    EXPECT_TRUE(taps.empty());
}

TEST_F(GestureDriver, NoMouseFingerWithoutAMouse) {
    input.SetMousePresent(false);
    Frame([](Input& in) { in.PressButton(MouseButton::Left); });
    Frame([](Input& in) { in.ReleaseButton(MouseButton::Left); });
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(gestureFrames.empty());
}

TEST_F(GestureDriver, TapWhileAnotherFingerIsDownCountsBoth) {
    Frame([](Input& in) { in.TouchDown(1, {100, 100}); });
    for (int i = 0; i < 20; ++i) Frame();  // held too long to tap itself
    Frame([](Input& in) { in.TouchDown(2, {300, 300}); });
    Frame([](Input& in) { in.TouchUp(2, {300, 300}); });
    ASSERT_EQ(taps.size(), 1u);
    // The count includes the finger still held as well as the one that tapped. The held finger has
    // id 0, so the second one gets 1.
    EXPECT_EQ(taps[0].fingerCount, 2);
    EXPECT_EQ(taps[0].fingerId, 1);
}

TEST_F(GestureDriver, TwoFingerPinchAndTwistReachTheGestureEvent) {
    Frame([](Input& in) {
        in.TouchDown(1, {350, 500});
        in.TouchDown(2, {450, 500});
    });
    // Drops the event of the touch-down frame, so that the one left is the move.
    gestureFrames.clear();
    // Spread from 100 to 200 px apart and turn a quarter turn counter-clockwise.
    Frame([](Input& in) {
        in.TouchMove(1, {400, 400});
        in.TouchMove(2, {400, 600});
    });
    ASSERT_EQ(gestureFrames.size(), 1u);
    const FingerSet& fingers = gestureFrames[0];
    ASSERT_EQ(fingers.size(), 2u);
    // The fingers go from 50 to 100 px from their shared centre (400, 500), a scale of 2. The
    // first turns from left of it to below it, 180 to 270 degrees. Their moves (50, -100) and
    // (-50, 100) cancel out.
    EXPECT_NEAR(fingers.PinchScale(), 2.0f, 1e-5f);
    EXPECT_NEAR(fingers.TwistDegrees(), 90.0f, 1e-3f);
    EXPECT_EQ(fingers.AverageMovement(), glm::vec2(0));
}

// Fingers and a mouse reported at absurd places: a place that is no number is no finger, and
// one far off the screen is held near it, so every measure the camera reads stays a number.
TEST_F(GestureDriver, AbsurdPlacesGiveOnlyFiniteMeasures) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The values near 3e38 are close to the largest float, so even the difference between two such
    // places would overflow to infinity. The tiny pair puts both fingers almost on one point,
    // leaving next to no spread to divide by.
    const glm::vec2 places[] = {{3e38f, -3e38f}, {-3e38f, 3e38f}, {inf, 10}, {10, -inf}, {nan, 10}, {1e-38f, 1e-38f}};
    for (const glm::vec2 place : places) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{place.x, place.y}));
        gestureFrames.clear();
        taps.clear();
        Frame([](Input& in) {
            in.TouchDown(1, {350, 500});
            in.TouchDown(2, {450, 500});
            in.MoveMouse({200, 200});
            in.PressButton(MouseButton::Left);
        });
        Frame([&](Input& in) {
            in.TouchMove(1, place);
            // The opposite place, to push the two fingers as far apart as the values allow.
            in.TouchMove(2, -place);
            in.MoveMouse(place);
        });
        Frame([&](Input& in) {
            in.TouchUp(1, place);
            in.TouchUp(2, place);
            in.ReleaseButton(MouseButton::Left);
        });
        Frame();
        for (const FingerSet& fingers : gestureFrames) {
            for (const Finger& finger : fingers) {
                EXPECT_TRUE(std::isfinite(finger.position.x) && std::isfinite(finger.position.y));
                // A coordinate of 1e5 squares to 1e10, well within float range, whereas 3e38
                // squared would be infinite.
                EXPECT_LE(std::abs(finger.position.x), 1e5f);
            }
            const glm::vec2 movement = fingers.AverageMovement();
            EXPECT_TRUE(std::isfinite(movement.x) && std::isfinite(movement.y));
            EXPECT_TRUE(std::isfinite(fingers.PinchScale()));
            EXPECT_TRUE(std::isfinite(fingers.TwistDegrees()));
        }
        for (const FingerTap& tap : taps) EXPECT_TRUE(std::isfinite(tap.position.x) && std::isfinite(tap.position.y));
    }
}

TEST_F(GestureDriver, MovementWithinTheFirstFrameCounts) {
    Frame([](Input& in) {
        in.TouchDown(1, {10, 10});
        in.TouchMove(1, {40, 10});
    });
    ASSERT_EQ(gestureFrames.size(), 1u);
    EXPECT_EQ(gestureFrames[0][0].phase, TouchPhase::Began);
    // There is no earlier frame to compare with, so movement counts from the touch-down point: 40
    // - 10 = 30.
    EXPECT_EQ(gestureFrames[0].AverageMovement(), glm::vec2(30, 0));
}

TEST_F(GestureDriver, FingerSetFollowsFingersUntilTheyLift) {
    Frame([](Input& in) { in.TouchDown(1, {10, 10}); });
    ASSERT_EQ(gestureFrames.size(), 1u);
    EXPECT_EQ(gestureFrames[0][0].phase, TouchPhase::Began);
    EXPECT_EQ(gestureFrames[0].AverageMovement(), glm::vec2(0)) << "no movement on the first frame";
    Frame([](Input& in) { in.TouchUp(1, {15, 10}); });
    ASSERT_EQ(gestureFrames.size(), 2u);
    EXPECT_EQ(gestureFrames[1][0].phase, TouchPhase::Ended);
    // The lift's own 5 px still reach subscribers, in the finger's last frame.
    EXPECT_EQ(gestureFrames[1].AverageMovement(), glm::vec2(5, 0));
    Frame();
    EXPECT_EQ(gestureFrames.size(), 2u) << "no event while no finger is down";
    EXPECT_EQ(recognizer.FingerCount(), 0);
}

TEST_F(GestureDriver, CancelledTouchNeverTaps) {
    Frame([](Input& in) { in.TouchDown(1, {10, 10}); });
    // The touch is short and still enough to be a tap; only its being cancelled instead of lifted
    // prevents one.
    Frame([](Input& in) { in.ReleaseEverything(); });
    Frame();
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(recognizer.FingerCount(), 0);
}

TEST_F(GestureDriver, ControlAddsAMirroredSecondFingerUnlessSwitchedOff) {
    // Returns the finger count and the scale after the first move, then the scale after the
    // second. It releases everything and runs an empty frame, so it can be called again from a
    // clean start.
    const auto pinchOut = [this] {
        Frame([](Input& in) {
            // The point where the press begins is the pivot of the mirrored finger. At x = 450 the
            // partner is at 350, 100 px apart, but they began together, so the scale is 1. At 500
            // and 300 they are 200 apart, which gives 2.
            in.MoveMouse({400, 500});
            in.PressKey(Key::LeftControl);
            in.PressButton(MouseButton::Left);
        });
        Frame([](Input& in) { in.MoveMouse({450, 500}); });
        const int fingers = recognizer.FingerCount();
        const float pinch = recognizer.Fingers().PinchScale();
        Frame([](Input& in) { in.MoveMouse({500, 500}); });
        const float pinchAgain = recognizer.Fingers().PinchScale();
        Frame([](Input& in) {
            in.ReleaseButton(MouseButton::Left);
            in.ReleaseKey(Key::LeftControl);
        });
        Frame();
        return std::vector<float>{static_cast<float>(fingers), pinch, pinchAgain};
    };

    const auto simulated = pinchOut();
    EXPECT_EQ(simulated[0], 2.0f);
    EXPECT_FLOAT_EQ(simulated[1], 1.0f) << "the pair starts with no spread";
    EXPECT_FLOAT_EQ(simulated[2], 2.0f) << "50 px from the pivot to 100 px";
    EXPECT_TRUE(taps.empty());

    recognizer.SetMouseSimulatesMultipleFingers(false);
    const auto plain = pinchOut();
    // The same input now makes a single finger, whose scale stays 1 however far it moves.
    EXPECT_EQ(plain[0], 1.0f);
    EXPECT_FLOAT_EQ(plain[2], 1.0f);
}

TEST_F(GestureDriver, UnsubscribingStopsDeliveryEvenFromInsideACallback) {
    int calls = 0;
    // Declared ahead of the subscription because the callback captures it by reference and reads
    // it when a tap arrives, after Subscribe has returned its value.
    SubscriptionToken token = 0;
    token = recognizer.Taps().Subscribe([&](const FingerTap&) {
        ++calls;
        // Removes the subscription while the event is being delivered; the subscriber after it
        // must still get this same tap.
        recognizer.Taps().Unsubscribe(token);
    });
    int laterCalls = 0;
    const SubscriptionToken later =
        recognizer.Taps().Subscribe([&](const FingerTap&) { ++laterCalls; });
    for (int i = 0; i < 2; ++i) {
        Frame([](Input& in) { in.TouchDown(1, {10, 10}); });
        Frame([](Input& in) { in.TouchUp(1, {10, 10}); });
        // Removed from outside any callback, after the first tap, so the second tap must not reach
        // it.
        if (i == 0) recognizer.Taps().Unsubscribe(later);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(laterCalls, 1);
    // The fixture's own subscription from SetUp sees both taps.
    EXPECT_EQ(taps.size(), 2u) << "other subscribers stay";
}

}  // namespace
}  // namespace engine::input
