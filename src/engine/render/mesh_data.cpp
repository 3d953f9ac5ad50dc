/*
 * Grows, merges and checks the parallel arrays of a mesh. AddVertex returns the index that
 * AddTriangle and AddQuad then take; neither checks its indices, which is left to IsValid. Append
 * keeps optional attributes in step with positions.
 */
#include "engine/render/mesh_data.hpp"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

std::uint32_t MeshData::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void MeshData::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// `other` must be a different mesh, since it is read while these arrays grow.
void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to stretched surfaces: a scale of (2, 1,
    // 1) multiplies normals by (0.5, 1, 1) before normalising. The transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Keep attribute arrays aligned with positions when only one side has them.
    auto align = [&](auto& mine, const auto& theirs, auto fallback) {
        if (mine.empty() && theirs.empty()) return;
        // With 4 vertices lacking UVs here and 3 having them in `other`, this adds 4 defaults and
        // the insert below brings the array to 7.
        mine.resize(base, fallback);
        if (theirs.empty()) mine.resize(base + other.positions.size(), fallback);
    };
    align(normals, other.normals, glm::vec3(0.0f, 0.0f, -1.0f));
    align(uvs, other.uvs, glm::vec2(0.0f));
    align(colors, other.colors, Color(1.0f));
    for (const auto& p : other.positions) positions.push_back(glm::vec3(transform * glm::vec4(p, 1.0f)));
    for (const auto& n : other.normals) normals.push_back(glm::normalize(normalMatrix * n));
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    // A mirroring transform turns every face inside out: swap two corners back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const std::uint32_t a = base + other.indices[i];
        const std::uint32_t b = base + other.indices[i + 1];
        const std::uint32_t c = base + other.indices[i + 2];
        if (mirrored) AddTriangle(a, c, b); else AddTriangle(a, b, c);
    }
}

// Covers only the vertices present now, so call it after the last AddVertex, which adds no colour.
void MeshData::Fill(const Color& color) { colors.assign(positions.size(), color); }

bool MeshData::IsValid() const {
    const std::size_t n = positions.size();
    // A missing attribute is valid; a partly filled one is not.
    auto fits = [n](const auto& attribute) { return attribute.empty() || attribute.size() == n; };
    if (!fits(normals) || !fits(uvs) || !fits(colors) || indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

// Clearing keeps the vectors' capacity, so refilling can avoid new allocations.
void MeshData::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
}

}  // namespace engine::render
