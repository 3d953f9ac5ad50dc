/*
 * Builds meshes from formulas and 2D outlines. Polygons are triangulated flat, box and plane faces
 * are laid out as grids, and spheres, cylinder walls, rings and slab sides join rows of vertices.
 * The helpers append to the mesh they are given, so a cylinder or a slab is the sum of several
 * calls, and no state is kept between builds. Vertices are repeated wherever normals or UVs must
 * differ, and corner order is chosen so that fronts wind clockwise.
 */
#include "engine/render/mesh_builders.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine::render {
namespace {

constexpr float kTau = glm::two_pi<float>();

// Maps a point in the box to 0..1 on both axes, with v growing along +y.
struct UvBox {
    glm::vec2 min{0.0f};
    glm::vec2 size{1.0f};
    glm::vec2 Map(glm::vec2 p) const { return (p - min) / size; }
};

// Needs at least one point. With `square`, the shorter side grows equally both ways so a texture
// keeps its proportions: bounds from (0, 0) to (4, 2) become min (0, -1) and size (4, 4).
UvBox BoundsOf(const Polygon2& polygon, bool square) {
    glm::vec2 lo(polygon.front()), hi(polygon.front());
    for (const auto& p : polygon) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Map divides by this size, so an outline with no width or height still needs a side above
    // zero.
    glm::vec2 size = glm::max(hi - lo, glm::vec2(1e-6f));
    if (square) {
        const float side = std::max(size.x, size.y);
        lo -= (glm::vec2(side) - size) * 0.5f;
        size = glm::vec2(side);
    }
    return {lo, size};
}

// Counter-clockwise from +x, without repeating the first point at the end.
Polygon2 Circle(float radius, int segments) {
    Polygon2 circle;
    for (int k = 0; k < segments; ++k) {
        const float angle = kTau * static_cast<float>(k) / static_cast<float>(segments);
        circle.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return circle;
}

// A flat polygon at depth z facing -z (facing = -1) or +z (facing = +1).
void AddFlatPolygon(MeshData& mesh, const Polygon2& polygon, float z, float facing, const UvBox& uv) {
    // Triangulate's indices count from 0 within the polygon, so the vertex count is read before
    // adding, to shift them past what the mesh already holds.
    const auto base = static_cast<std::uint32_t>(mesh.VertexCount());
    for (const auto& p : polygon) mesh.AddVertex(glm::vec3(p, z), glm::vec3(0.0f, 0.0f, facing), uv.Map(p));
    const auto triangles = Triangulate(polygon);  // counter-clockwise in XY
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::uint32_t a = base + triangles[i], b = base + triangles[i + 1], c = base + triangles[i + 2];
        // Seen from -z, counter-clockwise in XY looks counter-clockwise: swap to clockwise.
        if (facing < 0.0f) mesh.AddTriangle(a, c, b); else mesh.AddTriangle(a, b, c);
    }
}

// A grid on the plane through `centre` facing `normal`, `up` along its second side.
void AddGrid(MeshData& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 up, glm::vec2 size, int columns,
             int rows) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    // For normal (0, 0, -1) and up (0, 1, 0) this gives (1, 0, 0). Both inputs must be unit length
    // and perpendicular, or the grid would be scaled or skewed.
    const glm::vec3 right = glm::cross(normal, up);  // right and up as seen from the front
    const auto base = static_cast<std::uint32_t>(mesh.VertexCount());
    for (int i = 0; i <= columns; ++i) {
        for (int j = 0; j <= rows; ++j) {
            const glm::vec2 uv(static_cast<float>(i) / static_cast<float>(columns),
                               static_cast<float>(j) / static_cast<float>(rows));
            const glm::vec2 offset = (uv - 0.5f) * size;
            mesh.AddVertex(centre + right * offset.x + up * offset.y, normal, uv);
        }
    }
    // Vertices are stored column by column, rows + 1 in each: with 2 columns and 1 row, at(1, 0)
    // is base + 2.
    auto at = [&](int i, int j) { return base + static_cast<std::uint32_t>(i * (rows + 1) + j); };
    for (int i = 0; i < columns; ++i) {
        // Up first, then right, is clockwise as seen from the front.
        for (int j = 0; j < rows; ++j) mesh.AddQuad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }
}

// One ring of the slab's profile: the outline inset by `inset`, at depth `z`, with
// the profile's slope given as the weights of the outward and the -z directions.
struct ProfileRing {
    // Strips join equal corner numbers of neighbouring rings, so each ring needs the same number
    // of corners in the same order.
    Polygon2 corners;
    float z;
    float outward;
    float front;
};

// Strips between consecutive profile rings, split per outline edge so each edge keeps its own normal.
void AddProfileStrips(MeshData& mesh, const std::vector<ProfileRing>& rings, const UvBox& uv, float thickness,
                      bool planarUv) {
    const std::size_t n = rings.front().corners.size();
    const Polygon2& outline = rings.back().corners;
    // Running length along the outermost ring. The extra entry holds the full length, so the
    // closing edge ends at u = 1 instead of jumping back to 0.
    std::vector<float> perimeter(n + 1, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        perimeter[i + 1] = perimeter[i] + glm::length(outline[(i + 1) % n] - outline[i]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        // Neighbouring outline points must differ, as an edge of zero length has no direction.
        const glm::vec2 edge = glm::normalize(outline[j] - outline[i]);
        // A quarter turn clockwise points outwards only for a counter-clockwise outline: its
        // bottom edge (1, 0) gives (0, -1).
        const glm::vec2 out(edge.y, -edge.x);
        for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
            std::uint32_t corner[4];
            // The corners go along the edge on ring k, then back on ring k + 1. With rings ordered
            // front to back, this makes the quad face outwards.
            const std::size_t ringOf[4] = {k, k, k + 1, k + 1};
            const std::size_t pointOf[4] = {i, j, j, i};
            const float u[4] = {perimeter[i], perimeter[i + 1], perimeter[i + 1], perimeter[i]};
            for (int c = 0; c < 4; ++c) {
                const ProfileRing& ring = rings[ringOf[c]];
                const glm::vec2 p = ring.corners[pointOf[c]];
                // The normal depends on the edge and the ring, not the strip, so strips meeting at
                // a ring shade smoothly while outline corners stay sharp.
                const glm::vec3 normal =
                    glm::normalize(glm::vec3(out * ring.outward, 0.0f) + glm::vec3(0.0f, 0.0f, -ring.front));
                // Planar UVs carry the front face's texture over the bevel; the others wrap around
                // the walls.
                const glm::vec2 texture =
                    planarUv ? uv.Map(p) : glm::vec2(u[c] / perimeter[n], ring.z / thickness);
                corner[c] = mesh.AddVertex(glm::vec3(p, ring.z), normal, texture);
            }
            mesh.AddQuad(corner[0], corner[1], corner[2], corner[3]);
        }
    }
}

}  // namespace

MeshData SphereMesh(float radius, int segments, int rings) {
    // The smallest closed shape these limits allow is two three-sided pyramids base to base, 6
    // triangles.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshData mesh;
    for (int r = 0; r <= rings; ++r) {
        const float theta = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's positions with u = 1; sharing them would squeeze
        // the whole texture backwards into the final segment.
        for (int s = 0; s <= segments; ++s) {
            const float phi = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            mesh.AddVertex(n * radius, n,
                           glm::vec2(static_cast<float>(s) / static_cast<float>(segments),
                                     1.0f - static_cast<float>(r) / static_cast<float>(rings)));
        }
    }
    auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // The pole rows would give zero-area triangles: keep only the real one.
            if (r != 0) mesh.AddTriangle(at(r, s), at(r, s + 1), at(r + 1, s + 1));
            if (r != rings - 1) mesh.AddTriangle(at(r, s), at(r + 1, s + 1), at(r + 1, s));
        }
    }
    return mesh;
}

MeshData CylinderMesh(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    const float z0 = -height * 0.5f, z1 = height * 0.5f;
    // Vertices go in pairs, even indices at z0 and odd at z1, and the final pair repeats the first
    // with u = 1.
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 n(std::cos(kTau * u), std::sin(kTau * u), 0.0f);
        mesh.AddVertex(glm::vec3(n.x * radius, n.y * radius, z0), n, glm::vec2(u, 0.0f));
        mesh.AddVertex(glm::vec3(n.x * radius, n.y * radius, z1), n, glm::vec2(u, 1.0f));
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<std::uint32_t>(2 * s);
        mesh.AddQuad(a, a + 2, a + 3, a + 1);
    }
    // The caps get their own vertices because their normals point along z, not outwards. Square
    // bounds keep the texture undistorted even with 3 segments, where the cap is 1.5 radii wide
    // and about 1.73 high.
    const Polygon2 circle = Circle(radius, segments);
    const UvBox uv = BoundsOf(circle, true);
    AddFlatPolygon(mesh, circle, z0, -1.0f, uv);
    AddFlatPolygon(mesh, circle, z1, 1.0f, uv);
    return mesh;
}

MeshData DiscMesh(float radius, int segments) {
    MeshData mesh;
    const Polygon2 circle = Circle(radius, std::max(segments, 3));
    AddFlatPolygon(mesh, circle, 0.0f, -1.0f, BoundsOf(circle, true));
    return mesh;
}

MeshData RingMesh(float innerRadius, float outerRadius, int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    const glm::vec3 front(0.0f, 0.0f, -1.0f);
    // Paired like the cylinder's wall: even indices on the inner edge, odd on the outer.
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 direction(std::cos(kTau * u), std::sin(kTau * u), 0.0f);
        mesh.AddVertex(direction * innerRadius, front, glm::vec2(u, 0.0f));
        mesh.AddVertex(direction * outerRadius, front, glm::vec2(u, 1.0f));
    }
    for (int s = 0; s < segments; ++s) {
        const auto inner = static_cast<std::uint32_t>(2 * s);
        // Running along the inner edge before stepping outwards makes the quad clockwise as seen
        // from -z.
        mesh.AddQuad(inner, inner + 2, inner + 3, inner + 1);
    }
    return mesh;
}

// Each face is a grid of its own, giving 24 vertices and 12 triangles, so normals stay flat and
// each face spans the full UV range.
MeshData BoxMesh(glm::vec3 size) {
    MeshData mesh;
    const glm::vec3 h = size * 0.5f;
    AddGrid(mesh, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, {size.x, size.y}, 1, 1);
    AddGrid(mesh, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, {size.x, size.y}, 1, 1);
    // Sizes are given as right, then up. On the x faces right runs along z, so size.z comes first.
    AddGrid(mesh, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {size.z, size.y}, 1, 1);
    AddGrid(mesh, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, {size.z, size.y}, 1, 1);
    AddGrid(mesh, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, {size.x, size.z}, 1, 1);
    AddGrid(mesh, {0, -h.y, 0}, {0, -1, 0}, {0, 0, 1}, {size.x, size.z}, 1, 1);
    return mesh;
}

MeshData PlaneMesh(glm::vec2 size, int columns, int rows) {
    MeshData mesh;
    AddGrid(mesh, glm::vec3(0.0f), {0, 0, -1}, {0, 1, 0}, size, columns, rows);
    return mesh;
}

MeshData QuadMesh(glm::vec2 size) { return PlaneMesh(size, 1, 1); }

MeshData RoundedRectMesh(glm::vec2 size, CornerRadii radii, int cornerSegments) {
    const glm::vec2 half = size * 0.5f;
    // A radius may reach half the shorter side, so arcs on one side cannot overlap: a 4 x 2
    // rectangle allows at most 1.
    const float limit = std::min(half.x, half.y);
    struct Corner {
        glm::vec2 sign;
        float radius;
        float startAngle;
    };
    // Counter-clockwise from the bottom-right corner.
    const Corner corners[4] = {{{1, -1}, radii.bottomRight, -90.0f},
                               {{1, 1}, radii.topRight, 0.0f},
                               {{-1, 1}, radii.topLeft, 90.0f},
                               {{-1, -1}, radii.bottomLeft, 180.0f}};
    Polygon2 outline;
    for (const Corner& corner : corners) {
        const float r = std::clamp(corner.radius, 0.0f, limit);
        const glm::vec2 centre = corner.sign * (half - r);
        // A zero radius gives one point, the sharp corner itself; otherwise 8 segments give 9
        // points.
        const int steps = r > 0.0f ? std::max(cornerSegments, 1) : 0;
        for (int k = 0; k <= steps; ++k) {
            const float angle = glm::radians(corner.startAngle + 90.0f * static_cast<float>(k) /
                                                                     static_cast<float>(std::max(steps, 1)));
            outline.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    MeshData mesh;
    // The bounds are not squared, so the texture stretches to fill the rectangle.
    AddFlatPolygon(mesh, outline, 0.0f, -1.0f, BoundsOf(outline, false));
    return mesh;
}

MeshData PolygonMesh(const Polygon2& outline) {
    MeshData mesh;
    if (outline.size() >= 3) AddFlatPolygon(mesh, outline, 0.0f, -1.0f, BoundsOf(outline, false));
    return mesh;
}

MeshData ExtrudedOutlineMesh(const Polygon2& outline, const SlabShape& shape) {
    MeshData mesh;
    if (outline.size() < 3) return mesh;
    // AddProfileStrips finds the outward side from the edge direction, so the winding must be
    // settled first.
    const Polygon2 polygon = CounterClockwise(outline);
    const UvBox uv = BoundsOf(polygon, true);
    const float width = std::max(shape.bevelWidth, 0.0f);
    // The bevel cannot go deeper than the back face. Thickness must be above zero, as it also
    // divides the side UVs.
    const float depth = std::clamp(shape.bevelDepth, 0.0f, shape.thickness);
    const bool bevelled = width > 0.0f && depth > 0.0f;

    // The bevel's profile is a quarter ellipse from the front face to the side wall.
    std::vector<ProfileRing> bevel;
    const int steps = bevelled ? std::max(shape.bevelSegments, 1) : 0;
    for (int k = 0; k <= steps; ++k) {
        // With a bevel, theta runs from the front face (full inset, z = 0) to the wall (no inset,
        // z = depth). For width and depth 0.2 and 4 steps, k = 2 gives an inset and a z of about
        // 0.059, and a normal halfway between front and outwards.
        const float theta = bevelled ? glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(steps)
                                     : glm::half_pi<float>();
        const float sine = std::sin(theta), cosine = std::cos(theta);
        // Dividing the sine by the width and the cosine by the depth gives the ellipse's true
        // normal, even when the two differ.
        const ProfileRing ring{OffsetInwards(polygon, width * (1.0f - sine)), depth * (1.0f - cosine),
                               bevelled ? sine / width : 1.0f, bevelled ? cosine / depth : 0.0f};
        bevel.push_back(ring);
    }
    // The face uses the innermost ring but the whole outline's UV box, so its texture lines up
    // with the bevel's.
    AddFlatPolygon(mesh, bevel.front().corners, 0.0f, -1.0f, uv);
    if (bevelled) AddProfileStrips(mesh, bevel, uv, shape.thickness, true);
    // The wall has its own vertices because its UVs differ, yet its normals match the bevel's last
    // ring, so no crease shows.
    const std::vector<ProfileRing> side = {{polygon, depth, 1.0f, 0.0f}, {polygon, shape.thickness, 1.0f, 0.0f}};
    AddProfileStrips(mesh, side, uv, shape.thickness, false);
    AddFlatPolygon(mesh, polygon, shape.thickness, 1.0f, uv);
    return mesh;
}

}  // namespace engine::render
