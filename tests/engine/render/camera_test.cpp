/*
 * Checks the mapping between world points and screen pixels for perspective and orthographic
 * cameras, plus the layer mask. Each view test builds a CameraView from a Camera and a target
 * size, then compares projected points with positions worked out by hand or sends them back
 * through the inverse mapping. The two helper cameras share one tilted pose, so the round-trip and
 * ray tests cover both projections from the same place.
 */
#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

constexpr glm::ivec2 kScreen{1080, 1440};

// A camera at `position` looking at `target` with +y up (left-handed: local +z forward).
glm::mat4 LookingAt(glm::vec3 position, glm::vec3 target) {
    const glm::vec3 forward = glm::normalize(target - position);
    // With +y up and +z forward this order yields +x, as left-handed axes need; swapping the
    // operands would mirror the image. A target straight above or below the position makes the
    // cross product zero, which cannot be normalized.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    const glm::vec3 up = glm::cross(forward, right);
    glm::mat4 world(1.0f);
    world[0] = glm::vec4(right, 0);
    world[1] = glm::vec4(up, 0);
    world[2] = glm::vec4(forward, 0);
    world[3] = glm::vec4(position, 1);
    return world;
}

Camera Perspective() {
    Camera camera;
    camera.world = LookingAt({3, 8, -20}, {0, 0, 0});
    camera.fieldOfView = 40.0f;
    return camera;
}

Camera Orthographic() {
    Camera camera = Perspective();
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 7.0f;
    // On the 1080 by 1440 screen this is a 540 by 864 pixel area starting at (108, 288), so the
    // tests using it also cover an offset and an aspect of 0.625.
    camera.viewport = {0.1f, 0.2f, 0.5f, 0.6f};
    return camera;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraView, DefaultCameraLooksAlongPlusZWithYUpAndXRight) {
    Camera camera;
    const CameraView view(camera, kScreen);
    const glm::vec3 ahead = view.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(ahead.x, 540.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 720.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
    EXPECT_GT(view.WorldToScreenPoint({1, 0, 5}).x, 540.0f);
    EXPECT_GT(view.WorldToScreenPoint({0, 1, 5}).y, 720.0f);  // origin at the bottom-left, y up
    EXPECT_LT(view.WorldToScreenPoint({0, 0, -5}).z, 0.0f);   // behind the camera
}

TEST(CameraView, OrthographicSizeIsHalfTheVisibleHeight) {
    Camera camera;
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 4.0f;
    const CameraView view(camera, kScreen);
    const float aspect = 1080.0f / 1440.0f;
    EXPECT_FLOAT_EQ(view.Aspect(), aspect);
    ExpectNear(view.WorldToScreenPoint({0, 4, 10}), {540, 1440, 10}, 1e-2f);
    // The aspect is 0.75, so the left edge is at x = -3 and the point (-3, -4) lands on pixel (0,
    // 0). Its depth of 3 differs from the 10 above, which shows that distance does not alter an
    // orthographic position.
    ExpectNear(view.WorldToScreenPoint({-4 * aspect, -4, 3}), {0, 0, 3}, 1e-2f);
}

TEST(CameraView, PerspectiveFieldOfViewIsVertical) {
    Camera camera;
    camera.fieldOfView = 90.0f;  // the top edge is as high as the point is far
    const CameraView view(camera, kScreen);
    EXPECT_NEAR(view.WorldToScreenPoint({0, 6, 6}).y, 1440.0f, 1e-2f);
}

TEST(CameraView, ViewportPlacesTheImageInsideTheTarget) {
    Camera camera;
    camera.viewport = {0.5f, 0.0f, 0.5f, 0.5f};
    const CameraView view(camera, {1000, 800});
    EXPECT_FLOAT_EQ(view.Aspect(), 500.0f / 400.0f);
    // The image is 500 by 400 pixels with its corner at (500, 0), so a point straight ahead lands
    // at (500 + 250, 0 + 200).
    ExpectNear(view.WorldToScreenPoint({0, 0, 5}), {750, 200, 5}, 1e-2f);
    // A set aspect wins over the 1.25 that the viewport's shape gives.
    camera.aspect = 2.0f;
    EXPECT_FLOAT_EQ(CameraView(camera, {1000, 800}).Aspect(), 2.0f);
}

TEST(CameraView, ScaleInTheCameraMatrixIsIgnored) {
    Camera plain = Perspective();
    Camera scaled = plain;
    // The scale is multiplied on the right, so it stretches the three axis columns and leaves the
    // position column as it was.
    scaled.world = glm::scale(plain.world, glm::vec3(2.0f, 3.0f, 0.5f));
    const glm::vec3 point(1, 2, 3);
    ExpectNear(CameraView(scaled, kScreen).WorldToScreenPoint(point),
               CameraView(plain, kScreen).WorldToScreenPoint(point), 1e-3f);
}

TEST(CameraView, ScreenAndWorldRoundTripForBothProjections) {
    const glm::vec3 points[] = {{0, 0, 0}, {2.5f, -1, 3}, {-4, 2, -6}, {1, 1, 10}};
    for (const Camera& camera : {Perspective(), Orthographic()}) {
        const CameraView view(camera, kScreen);
        for (const glm::vec3& point : points) {
            const glm::vec3 screen = view.WorldToScreenPoint(point);
            ExpectNear(view.ScreenToWorldPoint(screen), point, 1e-3f);
            // Screen z is the distance along the view direction in world units, not a depth-buffer
            // value, and ScreenToWorldPoint takes it back in that form.
            EXPECT_NEAR(screen.z, glm::dot(point - view.Position(), view.Forward()), 1e-3f);
        }
    }
}

TEST(CameraView, RayThroughAProjectedPointPassesThroughIt) {
    const glm::vec3 points[] = {{0, 0, 0}, {2.5f, -1, 3}, {-4, 2, -6}};
    for (const Camera& camera : {Perspective(), Orthographic()}) {
        const CameraView view(camera, kScreen);
        for (const glm::vec3& point : points) {
            const Ray ray = view.ScreenPointToRay(glm::vec2(view.WorldToScreenPoint(point)));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // Rays start on the near plane, not at the camera's position.
            EXPECT_NEAR(view.Depth(ray.origin), camera.nearClip, 1e-3f);
            // As the direction has unit length, the dot product is the distance along the ray to
            // the spot nearest the point; if the ray passes through the point, the two coincide.
            const float along = glm::dot(point - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f);
            ExpectNear(ray.At(along), point, 1e-3f);
        }
    }
    // An orthographic camera's rays are parallel to its view direction.
    const CameraView ortho(Orthographic(), kScreen);
    ExpectNear(ortho.ScreenPointToRay({10, 900}).direction, ortho.Forward(), 1e-5f);
}

TEST(Camera, CullingMaskSelectsLayers) {
    Camera camera;
    camera.cullingMask = (1u << 0) | (1u << 31);
    EXPECT_TRUE(camera.SeesLayer(0));
    EXPECT_TRUE(camera.SeesLayer(31));
    EXPECT_FALSE(camera.SeesLayer(5));
    // Layers outside 0 to 31 have no bit in the mask and must come back as unseen rather than
    // reach a shift by 32 or -1.
    EXPECT_FALSE(camera.SeesLayer(32));
    EXPECT_FALSE(camera.SeesLayer(-1));
}

}  // namespace
}  // namespace engine::render
