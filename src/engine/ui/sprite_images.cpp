/*
 * Paints the sprite pictures from formulas and shares the resulting textures. The painters turn
 * each pixel's signed distance to a rounded square, negative inside, into the alpha of a white
 * pixel, leaving the colour to vertices and materials. SpriteImages looks a texture up by key in
 * its own map, then asks the render system's picture cache, which is given the painter to call.
 * The layout functions serve both painters and sprites, so picture and texture coordinates agree.
 */
#include "engine/ui/sprite_images.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/runtime/render_system.hpp"

namespace engine::ui {
namespace {

// Signed distance, in pixels, from a pixel centre to a rounded box centred in the picture.
float RoundedBoxDistance(int x, int y, float half, float radius, float size) {
    // Adding 0.5 moves from the pixel's index to its centre. q is then measured from an inner box
    // that is smaller by the radius.
    const glm::vec2 p(static_cast<float>(x) + 0.5f - size * 0.5f, static_cast<float>(y) + 0.5f - size * 0.5f);
    const glm::vec2 q = glm::abs(p) - glm::vec2(half - radius);
    // The first term measures the distance beyond the inner box, the second the depth within it;
    // only one is non-zero at a time. In the 130-pixel fill, pixel (0, 65) has q = (63.5, -0.5),
    // which gives 63.5 + 0 - 64 = -0.5, half a pixel inside the edge.
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Gives 1 from half a pixel inside the edge, 0.5 on it and 0 from half a pixel outside, which
// smooths the edge over one pixel.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// The edges must differ, or the division fails; the caller keeps its blur at 1 or more for this.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// White everywhere (so filtering never darkens an edge) with the given alpha.
template <typename AlphaOf>
render::Image PaintWhite(int size, AlphaOf alphaOf) {
    render::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) image.At(x, y) = render::ToRgba8({1.0f, 1.0f, 1.0f, alphaOf(x, y)});
    }
    return image;
}

}  // namespace

// The extra 2 pixels form the uniform middle band between the corners: 130 pixels with corners of
// 64.
SliceLayout FillLayout() { return {2 * kCornerTexels + 2, kCornerTexels}; }

// The corner zone includes the fade, so stretching the middle never distorts it. A blur of 96
// gives corners of 160 in a picture of 322 pixels.
SliceLayout ShadowLayout(int blurTexels) {
    const int corner = kCornerTexels + blurTexels;
    return {2 * corner + 2, corner};
}

render::Image SliceFillImage(int ringTexels) {
    const SliceLayout layout = FillLayout();
    const float size = static_cast<float>(layout.size);
    const float radius = static_cast<float>(kCornerTexels);
    const float ring = static_cast<float>(ringTexels);
    return PaintWhite(layout.size, [&](int x, int y) {
        const float d = RoundedBoxDistance(x, y, size * 0.5f, radius, size);
        const float outer = Coverage(d);
        // Adding the ring width to the distance describes the same shape shrunk by that much, and
        // subtracting it leaves the band. With a ring of 8, a pixel at -4 gets 1 - 0 = 1 and one
        // at -12 gets 1 - 1 = 0.
        return ringTexels > 0 ? outer - Coverage(d + ring) : outer;
    });
}

render::Image SliceShadowImage(int blurTexels) {
    const SliceLayout layout = ShadowLayout(blurTexels);
    const float size = static_cast<float>(layout.size);
    const float blur = static_cast<float>(std::max(blurTexels, 1));
    return PaintWhite(layout.size, [&](int x, int y) {
        // Shrinking the box by the blur leaves room for the outer half of the fade. Alpha is 1 at
        // -blur, 0.5 on the edge and 0 at +blur.
        const float d = RoundedBoxDistance(x, y, size * 0.5f - blur, static_cast<float>(kCornerTexels), size);
        return 1.0f - SmoothStep(-blur, blur, d);
    });
}

std::shared_ptr<render::Texture> SpriteImages::Cached(const std::string& key,
                                                      const std::function<render::Image()>& make) {
    // The key must name every parameter that alters the picture, because both caches identify it
    // by the key alone.
    auto& slot = cache_[key];
    // Painted once and kept in the picture cache, so that later starts read them instead.
    if (!slot) slot = std::make_shared<render::Texture>(RenderSystem::Get().pictures().Get("sprite-" + key, make));
    return slot;
}

std::shared_ptr<render::Texture> SpriteImages::Fill() {
    return Cached("fill", [] { return SliceFillImage(); });
}

std::shared_ptr<render::Texture> SpriteImages::Ring(int ringTexels) {
    // Limiting before building the key lets all widths beyond the range share one entry. It also
    // keeps 0 out, for which SliceFillImage would paint the full shape instead of a ring.
    ringTexels = std::clamp(ringTexels, 1, kCornerTexels);
    return Cached("ring" + std::to_string(ringTexels), [ringTexels] { return SliceFillImage(ringTexels); });
}

std::shared_ptr<render::Texture> SpriteImages::Shadow(int blurTexels) {
    // Sprite::BuildRounded applies the same limits before computing texture coordinates; change
    // both together, or the corners no longer line up.
    blurTexels = std::clamp(blurTexels, 1, 4 * kCornerTexels);
    return Cached("shadow" + std::to_string(blurTexels), [blurTexels] { return SliceShadowImage(blurTexels); });
}

std::shared_ptr<render::Texture> SpriteImages::IconTexture(Icon icon) {
    if (icon == Icon::None) return nullptr;
    return Cached("icon-" + std::string(IconName(icon)), [icon] { return IconImage(icon, kIconTexels); });
}

void SpriteImages::RegisterPicture(const std::string& name, std::shared_ptr<render::Texture> picture) {
    // Replaces a picture of the same name; a sprite that already uses the old one keeps it through
    // its shared pointer until it is rebuilt.
    pictures_[name] = std::move(picture);
}

std::shared_ptr<render::Texture> SpriteImages::Picture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

}  // namespace engine::ui
