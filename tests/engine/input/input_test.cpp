#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine::input {
namespace {

// One frame of key events and what the key reads afterwards.
struct KeyFrame {
    std::string events;  // 'd' press, 'u' release, in order
    bool wentDown;
    bool wentUp;
    bool held;
};

void Feed(Input& input, const std::string& events) {
    for (char e : events) {
        if (e == 'd') input.PressKey(Key::Escape);
        if (e == 'u') input.ReleaseKey(Key::Escape);
    }
}

TEST(InputKeys, TransitionsAcrossFrames) {
    const std::vector<KeyFrame> frames = {
        {"", false, false, false},
        {"d", true, false, true},    // pressed
        {"", false, false, true},    // still held, no new edge
        {"d", false, false, true},   // a repeated press while held is no new edge
        {"u", false, true, false},   // released
        {"", false, false, false},
        {"du", true, true, false},   // pressed and released within one frame
        {"u", false, false, false},  // a release without a press is ignored
        {"d", true, false, true},
        {"ud", true, true, true},    // released and pressed again: the new press is this frame's
        {"u", false, true, false},
        {"dud", true, true, false},  // a second press within the frame waits for the next
        {"", true, false, true},     // where it is seen, held
        {"u", false, true, false},
        {"dudu", true, true, false},
        {"", true, true, false},     // the second press with its release
        {"", false, false, false},   // and nothing seen twice
        {"dudud", true, true, false},
        {"", true, true, false},
        {"", true, false, true},     // a third press one frame later still
        {"u", false, true, false},
    };
    Input input;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        input.BeginFrame();
        Feed(input, frames[i].events);
        SCOPED_TRACE("frame " + std::to_string(i) + " events '" + frames[i].events + "'");
        EXPECT_EQ(input.WentDown(Key::Escape), frames[i].wentDown);
        EXPECT_EQ(input.WentUp(Key::Escape), frames[i].wentUp);
        EXPECT_EQ(input.IsHeld(Key::Escape), frames[i].held);
    }
    EXPECT_FALSE(input.IsHeld(Key::Q)) << "keys are independent";
}

TEST(InputMouse, ButtonsAndWheelAreKeptPerFrame) {
    Input input;
    input.BeginFrame();
    input.PressButton(MouseButton::Right);
    input.ScrollWheel({0.0f, 1.0f});
    input.ScrollWheel({0.0f, 2.0f});
    EXPECT_TRUE(input.WentDown(MouseButton::Right));
    EXPECT_FALSE(input.IsHeld(MouseButton::Left));
    EXPECT_EQ(input.MouseWheel(), glm::vec2(0.0f, 3.0f));

    input.BeginFrame();
    EXPECT_FALSE(input.WentDown(MouseButton::Right));
    EXPECT_TRUE(input.IsHeld(MouseButton::Right));
    EXPECT_EQ(input.MouseWheel(), glm::vec2(0.0f));
}

TEST(InputKeys, WhatComesAfterAWaitingPressWaitsWithItInOrder) {
    Input input;
    input.BeginFrame();
    for (Key key : {Key::Tab, Key::Tab, Key::Return}) {
        input.PressKey(key);
        input.ReleaseKey(key);
    }
    EXPECT_TRUE(input.WentDown(Key::Tab));
    EXPECT_FALSE(input.WentDown(Key::Return)) << "Return came after the second Tab";
    input.BeginFrame();
    EXPECT_TRUE(input.WentDown(Key::Tab) && input.WentUp(Key::Tab));
    EXPECT_TRUE(input.WentDown(Key::Return) && input.WentUp(Key::Return));
    input.BeginFrame();
    EXPECT_FALSE(input.WentDown(Key::Tab) || input.WentDown(Key::Return));
}

TEST(InputMouse, ADoubleClickWithinOneFrameIsTwoClicksAtTheirOwnPoints) {
    Input input;
    input.BeginFrame();
    input.MoveMouse({10, 10});
    input.PressButton(MouseButton::Left);
    input.ReleaseButton(MouseButton::Left);
    input.MoveMouse({20, 20});
    input.PressButton(MouseButton::Left);
    input.MoveMouse({30, 30});
    input.ScrollWheel({0, 1});
    input.ReleaseButton(MouseButton::Left);
    EXPECT_TRUE(input.WentDown(MouseButton::Left) && input.WentUp(MouseButton::Left));
    EXPECT_EQ(input.PressPosition(MouseButton::Left), glm::vec2(10, 10));
    EXPECT_EQ(input.MousePosition(), glm::vec2(20, 20)) << "the pointer waits with the press after it";
    EXPECT_EQ(input.MouseWheel(), glm::vec2(0));

    input.BeginFrame();
    EXPECT_TRUE(input.WentDown(MouseButton::Left) && input.WentUp(MouseButton::Left));
    EXPECT_EQ(input.PressPosition(MouseButton::Left), glm::vec2(20, 20));
    EXPECT_EQ(input.MousePosition(), glm::vec2(30, 30));
    EXPECT_EQ(input.MouseWheel(), glm::vec2(0, 1));
    EXPECT_FALSE(input.IsHeld(MouseButton::Left));

    input.BeginFrame();
    EXPECT_FALSE(input.WentDown(MouseButton::Left) || input.WentUp(MouseButton::Left));
}

TEST(InputTouches, PhasesFollowTheFingerAcrossFrames) {
    Input input;
    input.BeginFrame();
    input.TouchDown(501, {10, 10});
    input.TouchMove(501, {12, 10});  // movement in the frame it began keeps it Began
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].fingerId, 0);

    input.BeginFrame();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    input.TouchMove(501, {20, 15});
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[0].deltaPosition, glm::vec2(8, 5));

    input.BeginFrame();
    input.TouchUp(501, {21, 15});
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended) << "an ended touch stays for its frame";

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTouches, FingerIdsAreTheLowestFreeNumbers) {
    Input input;
    input.BeginFrame();
    input.TouchDown(7000, {0, 0});
    input.TouchDown(7001, {0, 0});
    input.BeginFrame();
    input.TouchUp(7000, {0, 0});
    input.BeginFrame();
    input.TouchDown(7002, {0, 0});
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[0].fingerId, 1);
    EXPECT_EQ(input.Touches()[1].fingerId, 0) << "the freed id 0 is taken again";
}

TEST(InputTouches, MultiTouchOffFollowsOnlyTheFirstFinger) {
    Input input;
    input.SetMultiTouchEnabled(false);
    input.BeginFrame();
    input.TouchDown(1, {0, 0});
    input.TouchDown(2, {50, 50});
    input.TouchMove(2, {60, 60});
    EXPECT_EQ(input.TouchCount(), 1);
    input.BeginFrame();
    input.TouchUp(1, {0, 0});
    input.TouchUp(2, {60, 60});  // the ignored finger lifting changes nothing
    input.BeginFrame();
    input.TouchDown(3, {5, 5});
    ASSERT_EQ(input.TouchCount(), 1) << "a new finger is followed once the first has lifted";
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(5, 5));
}

TEST(InputFocus, ReleaseEverythingLetsGoOfKeysButtonsAndTouches) {
    Input input;
    input.BeginFrame();
    input.PressKey(Key::S);
    input.PressButton(MouseButton::Left);
    input.TouchDown(1, {0, 0});
    input.BeginFrame();
    input.ReleaseEverything();
    EXPECT_TRUE(input.WentUp(Key::S));
    EXPECT_FALSE(input.IsHeld(Key::S));
    EXPECT_TRUE(input.WentUp(MouseButton::Left));
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Cancelled);
}

// Presses of one key in one frame, the last still held when the window loses its focus: each
// press is seen in a frame of its own, and once they are all seen nothing is held.
TEST(InputFocus, PressesWaitingForTheirFramesAreLetGoWithEverythingElse) {
    for (const std::string events : {"d", "dud", "dudud"}) {
        Input input;
        input.BeginFrame();
        Feed(input, events);
        input.ReleaseEverything();
        const auto presses = static_cast<int>(std::count(events.begin(), events.end(), 'd'));
        for (int frame = 0; frame < presses; ++frame) {
            EXPECT_TRUE(input.WentDown(Key::Escape)) << events << " frame " << frame;
            input.BeginFrame();
        }
        EXPECT_FALSE(input.WentDown(Key::Escape)) << events;
        EXPECT_FALSE(input.IsHeld(Key::Escape)) << events << ": held after the focus went";
    }
}

}  // namespace
}  // namespace engine::input
