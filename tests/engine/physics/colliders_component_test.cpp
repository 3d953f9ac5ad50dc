/*
 * Checks that collider components keep the physics in step with their game objects. Each test
 * makes an Engine first, adds colliders through AddComponent, and uses sphere casts through
 * PhysicsSystem::Get() to see what the physics knows after a change.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/physics/colliders.hpp"

using namespace engine;

namespace {

TEST(ColliderComponents, CastsSeeEnabledCollidersWhereTheirObjectsStandNow) {
    Engine e;
    GameObject* ball = GameObject::Create("ball");
    auto* collider = ball->AddComponent<SphereCollider>(0.5f);
    // The ball moves after its collider was added and no step follows, so the cast itself must see
    // the new position.
    ball->transform().SetPosition({3, 0, 0});
    const glm::vec3 down(0, 0, 1);
    auto hit = PhysicsSystem::Get().SphereCast({3, 0, -10}, down, 0.01f, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, ball);
    EXPECT_NEAR(hit->distance, 9.49f, 1e-3);  // the cast sphere's centre stops 0.01 short

    collider->SetEnabled(false);
    EXPECT_FALSE(PhysicsSystem::Get().SphereCast({3, 0, -10}, down, 0.01f, 100));
    collider->SetEnabled(true);
    ball->SetActive(false);
    EXPECT_FALSE(PhysicsSystem::Get().SphereCast({3, 0, -10}, down, 0.01f, 100));
    ball->SetActive(true);
    EXPECT_TRUE(PhysicsSystem::Get().SphereCast({3, 0, -10}, down, 0.01f, 100));

    GameObject::Destroy(ball);
    // The collider's absence is checked only after a fixed step has followed Destroy.
    e.StepFixed();
    EXPECT_FALSE(PhysicsSystem::Get().SphereCast({3, 0, -10}, down, 0.01f, 100));
}

TEST(ColliderComponents, ScaleOfTheParentGrowsTheCollider) {
    Engine e;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* box = GameObject::Create("box", &parent->transform());
    // The component takes the full size, not half of it: 1 * 2 gives a half width of 1, between
    // the probes at 0.9 and 1.1.
    box->AddComponent<BoxCollider>(glm::vec3(1.0f));
    // The box is 2 units wide now: a ray 0.9 units off its centre still hits.
    EXPECT_TRUE(PhysicsSystem::Get().SphereCast({0.9f, 0, -10}, {0, 0, 1}, 0.01f, 100));
    EXPECT_FALSE(PhysicsSystem::Get().SphereCast({1.1f, 0, -10}, {0, 0, 1}, 0.01f, 100));
}

}  // namespace
