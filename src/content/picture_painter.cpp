/*
 * Paints shapes by asking a distance function at each pixel centre how far the edge is, turning
 * that into coverage and blending the paint over the image. The distance functions below supply
 * the shapes and can be combined by the caller. Distances must be in canvas units for the edge to
 * come out one pixel wide.
 */
#include "content/picture_painter.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/parallel_rows.hpp"

namespace content::paint {

using engine::render::Color;

Canvas::Canvas(int size) : size_(size), image_(size, size) {}

void Canvas::Fill(const Distance& distance, const Paint& paint) {
    const float half = pixel() * 0.5f;
    // A row writes only its own pixels, so rows do not depend on one another. The distance and
    // paint functions should hold no changing state either.
    engine::render::ForEachRow(size_, size_, [&](int y) {
        for (int x = 0; x < size_; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel() - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) * pixel());
            // Falls from 1 to 0 across one pixel: 1 at half a pixel inside, 0.5 on the edge, 0 at
            // half a pixel outside.
            const float coverage = std::clamp(0.5f - distance(p) / (2.0f * half), 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            const Color src = paint(p);
            const float a = src.a * coverage;
            const Color dst = engine::render::ToColor(image_.At(x, y));
            const float outA = a + dst.a * (1.0f - a);
            Color out(0.0f);
            if (outA > 0.0f) {
                // Colours are weighted by alpha and divided by the result, so an opaque paint at
                // half coverage over a clear pixel keeps its full colour at alpha 0.5 instead of
                // darkening.
                out = (Color(src.r, src.g, src.b, 0.0f) * a + Color(dst.r, dst.g, dst.b, 0.0f) * dst.a * (1.0f - a)) / outA;
            }
            out.a = outA;
            image_.At(x, y) = engine::render::ToRgba8(out);
        }
    });
}

void Canvas::Fill(const Distance& distance, const Color& color) {
    Fill(distance, [color](glm::vec2) { return color; });
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 ab = b - a;
    // Clamping to the ends gives round caps. The ends must differ, as their squared distance is
    // the divisor.
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
}

float PolygonDistance(glm::vec2 p, const engine::render::Polygon2& polygon) {
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2 a = polygon[j], b = polygon[i];
        nearest = std::min(nearest, Segment(p, a, b, 0.0f));
        // Each edge crossed to the right of p flips the state, so either winding works. The first
        // test also rules out level edges, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

Paint Vertical(const Color& top, const Color& bottom) {
    return [top, bottom](glm::vec2 p) { return glm::mix(bottom, top, (p.y + 1.0f) * 0.5f); };
}

}  // namespace content::paint
