#pragma once
// Simple 2D polygons (x right, y up) for flat and extruded meshes.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::render {

using Polygon2 = std::vector<glm::vec2>;

// Positive when the corners run counter-clockwise.
float SignedArea(const Polygon2& polygon);

// The polygon's corners in counter-clockwise order (reversed when they ran clockwise).
Polygon2 CounterClockwise(Polygon2 polygon);

// Ear-clipping triangulation of a simple polygon (convex or not, no holes).
// Returns corner indices, three per triangle, each triangle counter-clockwise.
std::vector<std::uint32_t> Triangulate(const Polygon2& polygon);

// Moves every edge of a counter-clockwise polygon inwards by `distance`
// (outwards when negative), joining edges with mitres limited to four times
// the distance at sharp corners. Corners keep their order and count.
Polygon2 OffsetInwards(const Polygon2& polygon, float distance);

// A star of `points` tips, counter-clockwise, the first tip at `firstTipDegrees`
// (0 = +x, 90 = +y). Six points with innerRadius = outerRadius / sqrt(3) is the
// six-pointed star of two overlapping triangles.
Polygon2 StarOutline(int points, float outerRadius, float innerRadius, float firstTipDegrees = 90.0f);

}  // namespace engine::render
