#include "engine/render/trail.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine::render {
namespace {

TrailStyle Style() {
    TrailStyle style;
    style.time = 1.0f;
    style.minVertexDistance = 0.5f;
    style.startWidth = 0.4f;
    style.endWidth = 0.0f;
    style.startColor = Color(1, 0, 0, 1);
    style.endColor = Color(1, 0, 0, 0);
    return style;
}

Camera Above(Projection projection) {
    Camera camera;  // at (0, 0, -10) looking along +z
    camera.world[3] = glm::vec4(0, 0, -10, 1);
    camera.projection = projection;
    return camera;
}

// Moves the followed point along +x at one unit per second, sampled every 0.1 s.
void MoveAlongX(Trail& trail, float from, float to) {
    for (float t = from; t <= to + 1e-4f; t += 0.1f) trail.Follow(t, {t, 0, 0});
}

float Width(const MeshData& mesh, std::size_t pair) {
    return glm::distance(mesh.positions[2 * pair], mesh.positions[2 * pair + 1]);
}

TEST(Trail, RecordsPointsOnlyPastTheMinimumDistance) {
    Trail trail(Style());
    for (int i = 0; i <= 10; ++i) trail.Follow(0.0f, {0.1f * static_cast<float>(i), 0, 0});
    // Recorded at 0 and 0.5, plus the live head at 1.0.
    const MeshData mesh = trail.BuildMesh(0.0f, Above(Projection::Perspective));
    EXPECT_EQ(mesh.VertexCount(), 6u);
    EXPECT_TRUE(mesh.IsValid());
}

TEST(Trail, PointsNarrowAndFadeWithAgeAndExpire) {
    Trail trail(Style());
    MoveAlongX(trail, 0.0f, 2.0f);
    const MeshData mesh = trail.BuildMesh(2.0f, Above(Projection::Perspective));
    ASSERT_GE(mesh.VertexCount(), 4u);
    const std::size_t pairs = mesh.VertexCount() / 2;
    // Newest first: full width and colour at the head, thinner and clearer towards the tail.
    EXPECT_NEAR(Width(mesh, 0), 0.4f, 1e-3f);
    EXPECT_NEAR(mesh.colors[0].a, 1.0f, 1e-4f);
    for (std::size_t k = 1; k < pairs; ++k) {
        EXPECT_LE(Width(mesh, k), Width(mesh, k - 1) + 1e-5f);
        EXPECT_LE(mesh.colors[2 * k].a, mesh.colors[2 * (k - 1)].a + 1e-5f);
    }
    // Nothing older than the trail time survives except the one point the tail shrinks towards.
    for (const glm::vec3& p : mesh.positions) EXPECT_GT(p.x, 0.49f);
    EXPECT_LT(mesh.colors.back().a, 0.2f);
}

TEST(Trail, ADetachedRibbonStaysInPlaceFadesAndDisappears) {
    Trail trail(Style());
    MoveAlongX(trail, 0.0f, 1.0f);
    trail.StopFollowing();
    EXPECT_FALSE(trail.Following());
    const Camera camera = Above(Projection::Perspective);
    const MeshData atRelease = trail.BuildMesh(1.0f, camera);
    trail.Update(1.3f);
    const MeshData later = trail.BuildMesh(1.3f, camera);
    ASSERT_FALSE(later.Empty());
    // Later points are the tail end of the same ribbon: no point moved towards anything new.
    const glm::vec3 head = later.positions[0] + later.positions[1];
    EXPECT_NEAR(head.x * 0.5f, 1.0f, 1e-3f);
    EXPECT_LT(later.colors[0].a, atRelease.colors[0].a);
    EXPECT_TRUE(trail.Visible(1.9f));
    trail.Update(2.05f);
    EXPECT_FALSE(trail.Visible(2.05f));
    EXPECT_TRUE(trail.BuildMesh(2.05f, camera).Empty());
}

TEST(Trail, RibbonFacesTheCameraForBothProjections) {
    for (const Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Trail trail(Style());
        // A curving path in the plane z = 0 and one that climbs towards the camera.
        for (int i = 0; i <= 20; ++i) {
            const float t = 0.05f * static_cast<float>(i);
            trail.Follow(t, {std::cos(t * 3.0f) * 2.0f, std::sin(t * 3.0f) * 2.0f, -t});
        }
        const Camera camera = Above(projection);
        const MeshData mesh = trail.BuildMesh(1.0f, camera);
        ASSERT_TRUE(mesh.IsValid());
        ASSERT_FALSE(mesh.Empty());
        const glm::vec3 eye(camera.world[3]);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.positions[mesh.indices[i]];
            const glm::vec3 b = mesh.positions[mesh.indices[i + 1]];
            const glm::vec3 c = mesh.positions[mesh.indices[i + 2]];
            const glm::vec3 front = glm::cross(b - a, c - a);
            if (glm::length(front) < 1e-8f) continue;  // the tail tapers to nothing
            EXPECT_GT(glm::dot(front, eye - a), 0.0f);
        }
    }
}

TEST(Trail, ClearForgetsEverything) {
    Trail trail(Style());
    MoveAlongX(trail, 0.0f, 0.5f);
    trail.Clear();
    EXPECT_FALSE(trail.Visible(0.5f));
    EXPECT_TRUE(trail.BuildMesh(0.5f, Above(Projection::Perspective)).Empty());
}

}  // namespace
}  // namespace engine::render
