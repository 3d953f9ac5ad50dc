/*
 * Checks tweens of position and scale by running whole frames and comparing the object's
 * transform, and checks the easing and path functions directly. Completion is observed through a
 * component that exposes an operation under the name given to the tween.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/tween/tween.hpp"

using namespace engine;

namespace {

class Arrival : public Component {
public:
    int arrivals = 0;
    // Starts at -1, a time the engine clock does not show, so a call that never came stands out.
    double when = -1;
    Arrival() {
        Expose("MoveFinished", std::function<void()>([this] {
            ++arrivals;
            when = Engine::Get().time().time;
        }));
    }
};

class TweenTest : public ::testing::Test {
protected:
    // At 30 frames a second a tween of 0.2 s lasts 6 frames, so 3 frames bring it to its middle.
    void SetUp() override { engine.time().targetFrameRate = 30; }
    Engine engine;
};

TEST_F(TweenTest, MoveEndsExactlyOnTargetAndCallsItsCompletionOnce) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetLocalPosition({5, 0, 0});
    GameObject* ball = GameObject::Create("ball", &parent->transform());
    auto* arrival = ball->AddComponent<Arrival>();
    // With true the target is in the parent's space: the parent stands at x = 5, yet the local x
    // has to end at 1.7320509.
    TweenSystem::Get().MoveTo(ball, {1.7320509f, 0, 0}, {0.2f, true, Ease::Linear, "MoveFinished"});
    engine.RunFrames(3);
    EXPECT_NEAR(ball->transform().localPosition().x, 1.7320509f * 0.5f, 1e-4);
    engine.RunFrames(10);
    EXPECT_EQ(ball->transform().localPosition(), glm::vec3(1.7320509f, 0, 0));
    EXPECT_EQ(arrival->arrivals, 1);
    EXPECT_NEAR(arrival->when, 0.2, 1e-4);
}

TEST_F(TweenTest, SpringOvershootsAndSettlesOnTheEndValue) {
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(Ease::Spring, i / 100.0f));
    EXPECT_GT(peak, 1.0f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Spring, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Spring, 0.0f), 0.0f);
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
    GameObject* o = GameObject::Create("o");
    auto* arrival = o->AddComponent<Arrival>();
    TweenSystem::Get().ScaleTo(o, {2, 2, 2}, {0.2f, true, Ease::Linear, "MoveFinished"});
    TweenSystem::Get().MoveTo(o, {0, 3, 0}, {0.1f, false, Ease::Linear, ""});
    engine.RunFrames(2);
    // Two frames in, this takes the place of the first scale tween, whose MoveFinished must then
    // not be sent. The move is of another kind and runs on to its end.
    TweenSystem::Get().ScaleTo(o, {0, 0, 0}, {0.1f, true, Ease::Linear, ""});
    engine.RunFrames(10);
    EXPECT_EQ(o->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(o->transform().position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(arrival->arrivals, 0);
}

TEST_F(TweenTest, TheTweenOfADestroyedObjectIsDropped) {
    GameObject* o = GameObject::Create("o");
    TweenSystem::Get().MoveTo(o, {0, 3, 0}, {0.5f, false, Ease::Linear, "MoveFinished"});
    GameObject::Destroy(o);
    engine.RunFrames(30);
    EXPECT_EQ(TweenSystem::Get().activeCount(), 0u);
}

TEST(Path, StartsAndEndsOnItsPointsAndPassesTheMiddleOne) {
    const std::vector<glm::vec3> path{{0, 0, 0}, {1, 0, -1.8f}, {2, 0, 0}};
    EXPECT_EQ(PointOnPath(path, 0.0f), path[0]);
    EXPECT_EQ(PointOnPath(path, 1.0f), path[2]);
    // The path's two halves mirror each other, so its middle point falls at 0.5.
    EXPECT_NEAR(glm::length(PointOnPath(path, 0.5f) - path[1]), 0.0f, 1e-5);
    EXPECT_LT(PointOnPath(path, 0.25f).z, -0.5f);  // on its way up over the bridge
}

}  // namespace
