/*
 * Checks how a camera component maps the world to the screen and back, and that a trail can remove
 * its own object. Each test creates its Engine before any object. The two camera tests share one
 * orthographic setup, simple enough to work out the expected pixels by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/renderable.hpp"

using namespace engine;

namespace {

// An orthographic camera 50 units in front of the board plane, looking at it.
Camera* BoardCamera() {
    GameObject* o = GameObject::Create("Main Camera");
    o->transform().SetPosition({0, 0, -50});
    auto* cam = o->AddComponent<Camera>();
    cam->settings.projection = render::Projection::Orthographic;
    // The size is half the visible height, so on the 1024 pixel screen y = 5 lies 5 / 10 * 512 =
    // 256 pixels above the centre at 512, which gives 768.
    cam->SetOrthographicSize(10);
    cam->isMain = true;
    return cam;
}

TEST(CameraComponent, MapsTheWorldToTheHeadlessScreenAndBack) {
    Engine e;
    Camera* cam = BoardCamera();
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_NEAR(cam->aspect(), 768.0f / 1024.0f, 1e-5);  // the null platform's screen
    const glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 384.0f, 1e-3);
    EXPECT_NEAR(centre.y, 512.0f, 1e-3);
    const glm::vec3 up = cam->WorldToScreenPoint({0, 5, 0});  // half the size above: a quarter screen up
    EXPECT_NEAR(up.y, 768.0f, 1e-3);
    const glm::vec3 right = cam->WorldToScreenPoint({5, 0, 0});
    EXPECT_GT(right.x, centre.x);  // +x reads to the right
    // The z of 50 is the distance from the camera at z = -50 to the board plane at z = 0.
    const glm::vec3 back = cam->ScreenToWorldPoint({up.x, up.y, 50});
    EXPECT_NEAR(glm::length(back - glm::vec3(0, 5, 0)), 0.0f, 1e-3);
}

TEST(CameraComponent, TheRayThroughAnObjectsScreenPointHitsItsCollider) {
    Engine e;
    Camera* cam = BoardCamera();
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({3, -4, 0});
    ball->AddComponent<SphereCollider>(0.5f);
    const glm::vec3 s = cam->WorldToScreenPoint(ball->transform().position());
    const render::Ray ray = cam->ScreenPointToRay({s.x, s.y});
    const auto hit = PhysicsSystem::Get().SphereCast(ray.origin, ray.direction, 0.01f, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, ball);
}

TEST(TrailRenderer, RemovesItsObjectOnceItHasFaded) {
    Engine e;
    GameObject* o = GameObject::Create("trail");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->SetTime(0.2f);
    trail->autodestruct = true;
    ObjectRef ref(o);
    for (int i = 0; i < 10; ++i) {
        o->transform().SetPosition({i * 0.5f, 0, 0});
        e.StepFixed();
    }
    EXPECT_TRUE(ref.alive());
    EXPECT_TRUE(trail->visible());
    // Half a second outlasts the trail time of 0.2 s. Afterwards only ref may be asked, since o
    // and trail point to an object that is gone.
    e.RunSeconds(0.5);  // standing still: the ribbon fades and the object goes
    EXPECT_FALSE(ref.alive());
}

}  // namespace
