/*
 * Turns a profile into a coloured mesh by placing its points at evenly spaced angles round z and
 * joining neighbouring columns with quads.
 */
#include "content/lathe_mesh.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace content {

engine::render::MeshData LatheMesh(const std::vector<ProfilePoint>& profile, int segments) {
    engine::render::MeshData mesh;
    // One point makes no band and two segments enclose no area, so such input gives an empty mesh.
    if (profile.size() < 2 || segments < 3) return mesh;
    const auto rows = static_cast<std::uint32_t>(profile.size());
    // The last column repeats the first so that u can end at 1: 7 points and 24 segments give 175
    // vertices and 144 quads.
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float angle = glm::two_pi<float>() * u;
        const glm::vec3 out(std::cos(angle), std::sin(angle), 0.0f);
        for (const ProfilePoint& p : profile) {
            const glm::vec3 normal = out * std::sin(p.tilt) + glm::vec3(0.0f, 0.0f, -std::cos(p.tilt));
            mesh.AddVertex(out * p.radius + glm::vec3(0.0f, 0.0f, -p.height), normal, glm::vec2(u, p.v));
            mesh.colors.push_back(p.color);
        }
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<std::uint32_t>(s) * rows, b = a + rows;
        for (std::uint32_t k = 0; k + 1 < rows; ++k) {
            // Seen from above (-z) the angle runs counter-clockwise; fronts wind clockwise.
            mesh.AddQuad(a + k, b + k, b + k + 1, a + k + 1);
        }
    }
    return mesh;
}

}  // namespace content
