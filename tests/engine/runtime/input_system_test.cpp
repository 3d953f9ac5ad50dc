/*
 * Steps the engine frame by frame to check when queued input and a quit request take effect.
 * Queued functions act on the input state in the next step, so a step follows each Queue before
 * anything is checked.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"

using namespace engine;

namespace {

TEST(InputSystem, QueuedDriverInputArrivesAsRealInputInTheNextFrame) {
    Engine e;
    int taps = 0;
    glm::vec2 where{};
    InputSystem::gestures().Taps().Subscribe([&](const input::FingerTap& t) {
        ++taps;
        where = t.position;
    });
    InputSystem::Get().Queue([](input::Input& in) {
        in.MoveMouse({100, 200});
        in.PressButton(input::MouseButton::Left);
    });
    e.StepFixed();
    EXPECT_TRUE(InputSystem::input().WentDown(input::MouseButton::Left));
    InputSystem::Get().Queue([](input::Input& in) { in.ReleaseButton(input::MouseButton::Left); });
    e.StepFixed();
    // WentDown tells of the press itself: true in its frame, false in the next.
    EXPECT_FALSE(InputSystem::input().WentDown(input::MouseButton::Left));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(where, glm::vec2(100, 200));
}

TEST(PlatformSystem, AQuitRequestEndsTheLoopAndTellsComponents) {
    Engine e;
    struct Quitter : Component {
        int quits = 0;
        void OnApplicationQuit() override { ++quits; }
    };
    auto* q = GameObject::Create("q")->AddComponent<Quitter>();
    PlatformSystem::Get();
    e.RunFrames(2);
    PlatformSystem::platform().RequestQuit();
    e.RunFrames(5);
    EXPECT_TRUE(e.quitRequested());
    EXPECT_EQ(q->quits, 1);
    // Two frames before the request and one that handles it make 3; the other four asked for do
    // not run.
    EXPECT_EQ(e.time().frameCount, 3u);
}

}  // namespace
