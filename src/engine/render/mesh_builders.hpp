#pragma once
// Procedural meshes. Flat shapes lie in the local XY plane with their front
// facing -z (towards a camera looking along +z, as UI and text do); their UVs
// span the shape's bounds. Closed shapes have outward normals.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh_data.hpp"
#include "engine/render/polygon.hpp"

namespace engine::render {

// UV sphere centred on the origin, poles on the y axis.
MeshData SphereMesh(float radius, int segments = 32, int rings = 16);
// Capped cylinder along z, centred on the origin.
MeshData CylinderMesh(float radius, float height, int segments = 32);
MeshData DiscMesh(float radius, int segments = 32);
// Annulus; u runs around, v from the inner (0) to the outer (1) edge.
MeshData RingMesh(float innerRadius, float outerRadius, int segments = 48);
MeshData BoxMesh(glm::vec3 size);
// Grid of columns x rows quads, centred.
MeshData PlaneMesh(glm::vec2 size, int columns = 1, int rows = 1);
MeshData QuadMesh(glm::vec2 size);

struct CornerRadii {
    float topLeft = 0.0f, topRight = 0.0f, bottomRight = 0.0f, bottomLeft = 0.0f;
    static CornerRadii All(float radius) { return {radius, radius, radius, radius}; }
};
MeshData RoundedRectMesh(glm::vec2 size, CornerRadii radii, int cornerSegments = 8);
// Any simple polygon (convex or not), flat.
MeshData PolygonMesh(const Polygon2& outline);

// A slab from a 2D outline: front face at z = 0 facing -z, back face at
// z = thickness, and between them a rounded bevel `bevelWidth` wide and
// `bevelDepth` deep followed by straight sides. Top and bevel UVs map the
// outline's square bounds (for wood and similar planar textures); side UVs
// run along the perimeter (u) and the depth (v).
struct SlabShape {
    float thickness = 1.0f;
    float bevelWidth = 0.2f;
    float bevelDepth = 0.2f;
    int bevelSegments = 4;
};
MeshData ExtrudedOutlineMesh(const Polygon2& outline, const SlabShape& shape);

}  // namespace engine::render
