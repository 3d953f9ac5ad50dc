/*
 * Records the path of a moving point and turns it into a ribbon that faces the camera. Follow adds
 * to points_ when the move is long enough, keeps the latest place in head_ and trims through
 * Update; StopFollowing turns the head into an ordinary point. BuildMesh joins the recorded points
 * and the live head, and takes each one's width and colour from its age. Points are stored in time
 * order, so expiry looks only at the front.
 */
#include "engine/render/trail.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine::render {
namespace {

// A unit vector across the ribbon at a point running along `tangent`, seen along
// `view`; in this order the ribbon's quads face the camera.
glm::vec3 Across(const glm::vec3& tangent, const glm::vec3& view) {
    glm::vec3 side = glm::cross(tangent, view);
    // A tangent along the view gives a cross product near zero, which cannot be normalized. The y
    // axis is tried next, then the x axis; no tangent is parallel to both.
    if (glm::length(side) < 1e-6f) side = glm::cross(tangent, glm::vec3(0.0f, 1.0f, 0.0f));
    if (glm::length(side) < 1e-6f) side = glm::cross(tangent, glm::vec3(1.0f, 0.0f, 0.0f));
    return glm::normalize(side);
}

}  // namespace

void Trail::Follow(float now, const glm::vec3& position) {
    if (points_.empty() || glm::distance(points_.back().position, position) >= style_.minVertexDistance) {
        points_.push_back({position, now});
    }
    head_ = {position, now};
    following_ = true;
    Update(now);
}

void Trail::StopFollowing() {
    // The head may lie past the last recorded point; without this the ribbon's end would jump back
    // when following stops.
    if (following_ && !points_.empty() && points_.back().position != head_.position) points_.push_back(head_);
    following_ = false;
}

float Trail::Age(const Point& point, float now) const {
    // With a trail time of 0.5, a point from 2.0 has age 0.5 at 2.25. The floor keeps a trail time
    // of zero from dividing by zero.
    return std::clamp((now - point.time) / std::max(style_.time, 1e-6f), 0.0f, 1.0f);
}

void Trail::Update(float now) {
    // Keep one expired point while the next is still alive, so the tail shrinks smoothly.
    while (points_.size() > 1 && now - points_[1].time >= style_.time) points_.pop_front();
    // While following, the last point stays however old it is, because Follow measures the next
    // move from it.
    if (points_.size() == 1 && !following_ && now - points_.front().time >= style_.time) points_.clear();
}

bool Trail::Visible(float now) const {
    if (points_.empty()) return false;
    // The newest recorded point expires last, so it alone decides.
    return following_ || now - points_.back().time < style_.time;
}

void Trail::Clear() {
    points_.clear();
    following_ = false;
}

MeshData Trail::BuildMesh(float now, const Camera& camera) const {
    MeshData mesh;
    std::vector<Point> line(points_.begin(), points_.end());
    if (following_ && !line.empty() && line.back().position != head_.position) line.push_back(head_);
    if (line.size() < 2 || !Visible(now)) return mesh;

    const glm::vec3 cameraPosition(camera.world[3]);
    const glm::vec3 cameraForward = glm::normalize(glm::vec3(camera.world[2]));
    const std::size_t n = line.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Newest first, so u grows towards the tail.
        const Point& point = line[n - 1 - k];
        // The direction comes from both neighbours: with n = 4 and k = 1 the point is line[2],
        // between line[3] and line[1]. At either end the point itself stands in for the missing
        // neighbour.
        const glm::vec3 newer = line[std::min(n - 1, n - k)].position;
        const glm::vec3 older = line[n - 1 - std::min(n - 1, k + 1)].position;
        glm::vec3 tangent = newer - older;
        // The neighbours can coincide when the path doubles back.
        if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(1.0f, 0.0f, 0.0f);
        tangent = glm::normalize(tangent);
        const glm::vec3 view = camera.projection == Projection::Orthographic
                                   ? cameraForward
                                   : glm::normalize(point.position - cameraPosition);
        const float age = Age(point, now);
        const float halfWidth = 0.5f * glm::mix(style_.startWidth, style_.endWidth, age);
        const glm::vec3 side = Across(tangent, view) * halfWidth;
        const Color color = glm::mix(style_.startColor, style_.endColor, age);
        const glm::vec3 normal = -view;
        const float u = static_cast<float>(k) / static_cast<float>(n - 1);
        mesh.AddVertex(point.position + side, normal, glm::vec2(u, 1.0f));
        mesh.AddVertex(point.position - side, normal, glm::vec2(u, 0.0f));
        mesh.colors.push_back(color);
        mesh.colors.push_back(color);
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const auto a = static_cast<std::uint32_t>(2 * k);
        // Point k owns vertices 2k and 2k + 1, one on each edge, so k = 1 gives the quad 2, 4, 5,
        // 3.
        mesh.AddQuad(a, a + 2, a + 3, a + 1);
    }
    return mesh;
}

}  // namespace engine::render
