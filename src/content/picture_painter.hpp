#pragma once
// A small painter for the menu's pictures (the title's star emblem, the promotion icons):
// shapes given by their signed distance, filled with smooth edges and laid over what is there.
// The canvas spans [-1, 1] on both axes with y up, whatever its size in pixels.
#include <functional>

#include <glm/vec2.hpp>

#include "engine/render/color.hpp"
#include "engine/render/image.hpp"
#include "engine/render/polygon.hpp"

namespace content::paint {

using Distance = std::function<float(glm::vec2)>;
using Paint = std::function<engine::render::Color(glm::vec2)>;

class Canvas {
public:
    explicit Canvas(int size);

    // Lays `paint` over the canvas where `distance` is negative, its edge smoothed over a pixel.
    void Fill(const Distance& distance, const Paint& paint);
    void Fill(const Distance& distance, const engine::render::Color& color);

    const engine::render::Image& image() const { return image_; }
    float pixel() const { return 2.0f / static_cast<float>(size_); }

private:
    int size_;
    engine::render::Image image_;
};

// Signed distances, negative inside.
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
float PolygonDistance(glm::vec2 p, const engine::render::Polygon2& polygon);

// A vertical gradient from `top` (y = 1) to `bottom` (y = -1).
Paint Vertical(const engine::render::Color& top, const engine::render::Color& bottom);

}  // namespace content::paint
