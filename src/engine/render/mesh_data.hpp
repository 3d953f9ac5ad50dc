#pragma once
// Triangle mesh geometry in memory: what builders produce and meshes upload.
//
// Winding: the world is left-handed, and a front face winds clockwise as seen
// from in front of it, so cross(b - a, c - a) of a triangle (a, b, c) points out
// of its front. Normals, UVs and colours are optional (empty, or one per position).
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.hpp"

namespace engine::render {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }

    // Adds a vertex with a normal and a UV and returns its index.
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles (a, b, c) and (a, c, d): a quad wound a -> b -> c -> d.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    // Appends `other` moved by `transform` (normals follow its rotation and scale).
    void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
    // Gives every vertex the same colour.
    void Fill(const Color& color);
    // Every attribute array is empty or as long as positions, and every index is in range.
    bool IsValid() const;
    void Clear();
};

}  // namespace engine::render
