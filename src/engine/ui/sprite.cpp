/*
 * Turns a sprite's shape, size and colours into up to three parts, shadow, body and border, and
 * adds them to the draw list. Setters that affect geometry or textures only store values and mark
 * the sprite dirty; the next Collect rebuilds the parts once, however many setters ran. Rounded
 * shapes are nine-slice grids over shared pictures, while icons, pictures and square rectangles
 * use a single quad. Tint, transform and sorting order are read on every Collect and need no
 * rebuild.
 */
#include "engine/ui/sprite.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {
namespace {

// Returns a new material on each call, because each part sets its own texture and colour. Depth
// writing is off so that blended parts do not hide one another through the depth buffer.
std::shared_ptr<render::Material> UiMaterial() {
    auto m = std::make_shared<render::Material>();
    m->shading = render::Shading::Unlit;
    m->blend = render::BlendMode::AlphaBlend;
    m->cull = render::CullMode::None;
    m->depthWrite = false;
    m->vertexColor = true;
    return m;
}

// One edge of a nine-slice grid: positions of the four stops and the texture's four stops.
struct SliceAxis {
    std::array<float, 4> position;
    std::array<float, 4> uv;
};

// Limits the corner zone to half the length so that the two corners never overlap. From -10 to 10
// with a zone of 16, the zone becomes 10 and the stops are -10, 0, 0, 10, leaving an empty middle
// band. The texture stops stay unchanged, so a full corner is still shown, only smaller.
SliceAxis Axis(float low, float high, float zone, float cornerUv) {
    zone = std::min(zone, (high - low) * 0.5f);
    return {{low, low + zone, high - zone, high}, {0.0f, cornerUv, 1.0f - cornerUv, 1.0f}};
}

struct Corners {
    bool bottomLeft = true, bottomRight = true, topLeft = true, topRight = true;
};

// A nine-slice rectangle; square corners take the picture's solid middle instead of its
// rounded corner. Vertex colours run from `bottom` to `top`.
render::MeshData NineSlice(const SliceAxis& x, const SliceAxis& y, Corners rounded, const render::Color& top,
                           const render::Color& bottom) {
    render::MeshData mesh;
    const glm::vec3 front(0.0f, 0.0f, -1.0f);
    const float middleU = (x.uv[1] + x.uv[2]) * 0.5f, middleV = (y.uv[1] + y.uv[2]) * 0.5f;
    const float height = y.position[3] - y.position[0];
    // Measures the gradient over the whole rectangle rather than per cell, so it runs on smoothly
    // across the three rows. The height test avoids dividing by zero.
    auto colourAt = [&](float py) {
        const float t = height > 0.0f ? (py - y.position[0]) / height : 0.0f;
        return bottom + (top - bottom) * t;
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Only cells in an outer row and an outer column are corners; row 0 is the bottom and
            // column 0 the left.
            const bool corner = row != 1 && column != 1;
            bool square = false;
            if (corner) {
                const bool isTop = row == 2, isRight = column == 2;
                square = !(isTop ? (isRight ? rounded.topRight : rounded.topLeft)
                                 : (isRight ? rounded.bottomRight : rounded.bottomLeft));
            }
            const float x0 = x.position[column], x1 = x.position[column + 1];
            const float y0 = y.position[row], y1 = y.position[row + 1];
            // Skips cells without area, such as the middle row of a wide pill, where the corner
            // zones meet.
            if (x1 <= x0 || y1 <= y0) continue;
            // For a square corner all four vertices sample the same point in the picture's middle
            // band, so the cell gets one uniform value instead of the curve.
            const float u0 = square ? middleU : x.uv[column], u1 = square ? middleU : x.uv[column + 1];
            const float v0 = square ? middleV : y.uv[row], v1 = square ? middleV : y.uv[row + 1];
            const auto a = mesh.AddVertex({x0, y0, 0.0f}, front, {u0, v0});
            const auto b = mesh.AddVertex({x0, y1, 0.0f}, front, {u0, v1});
            const auto c = mesh.AddVertex({x1, y1, 0.0f}, front, {u1, v1});
            const auto d = mesh.AddVertex({x1, y0, 0.0f}, front, {u1, v0});
            mesh.AddQuad(a, b, c, d);
            // Colours must follow the order in which the vertices were added: bottom, top, top,
            // bottom.
            for (float py : {y0, y1, y1, y0}) mesh.colors.push_back(colourAt(py));
        }
    }
    return mesh;
}

render::MeshData Quad(glm::vec2 half, const render::Color& top, const render::Color& bottom) {
    render::MeshData mesh;
    const glm::vec3 front(0.0f, 0.0f, -1.0f);
    const auto a = mesh.AddVertex({-half.x, -half.y, 0.0f}, front, {0.0f, 0.0f});
    const auto b = mesh.AddVertex({-half.x, half.y, 0.0f}, front, {0.0f, 1.0f});
    const auto c = mesh.AddVertex({half.x, half.y, 0.0f}, front, {1.0f, 1.0f});
    const auto d = mesh.AddVertex({half.x, -half.y, 0.0f}, front, {1.0f, 0.0f});
    mesh.AddQuad(a, b, c, d);
    mesh.colors = {bottom, top, top, bottom};
    return mesh;
}

// Pixels of a nine-slice picture whose corner of kCornerTexels stands for `radius` units.
int TexelsFor(float units, float radius) {
    // Converts UI units to picture pixels at the scale where the radius covers kCornerTexels. A
    // border 2 units wide on a radius of 16 gives 64 * 2 / 16 = 8 pixels. The lower limit of 1
    // avoids dividing by a zero radius.
    return static_cast<int>(std::lround(static_cast<float>(kCornerTexels) * units / std::max(radius, 1.0f)));
}

}  // namespace

Sprite::Sprite() {
    shadowPart_.material = UiMaterial();
    body_.material = UiMaterial();
    border_.material = UiMaterial();
}

void Sprite::SetShape(SpriteShape shape) {
    shape_ = shape;
    dirty_ = true;
}

void Sprite::SetIcon(Icon icon) {
    icon_ = icon;
    // SetShape also marks the sprite dirty, so a new icon shows even when the shape was already
    // Icon.
    SetShape(SpriteShape::Icon);
}

void Sprite::SetSpriteName(const std::string& name) {
    spriteName_ = name;
    SetShape(SpriteShape::Picture);
}

void Sprite::SetSize(glm::vec2 size) {
    size_ = glm::max(size, glm::vec2(0.0f));
    dirty_ = true;
}

void Sprite::SetCornerRadius(float radius) {
    cornerRadius_ = std::max(radius, 0.0f);
    dirty_ = true;
}

void Sprite::SetGradient(const render::Color& top, const render::Color& bottom) {
    top_ = top;
    bottom_ = bottom;
    dirty_ = true;
}

// Does not mark the sprite dirty, since Collect copies the tint into the materials each time;
// buttons can change it without rebuilding meshes.
void Sprite::SetTint(const render::Color& tint) { tint_ = tint; }

void Sprite::SetShadow(std::optional<SpriteShadow> shadow) {
    shadow_ = shadow;
    dirty_ = true;
}

void Sprite::SetBorder(float width, const render::Color& color) {
    borderWidth_ = std::max(width, 0.0f);
    borderColor_ = color;
    dirty_ = true;
}

// No radius may exceed half the shorter side. A pill of 200 by 60 gets 30, and a rounded rectangle
// of that size with a corner radius of 50 is also limited to 30.
float Sprite::EffectiveRadius() const {
    const float limit = std::min(size_.x, size_.y) * 0.5f;
    switch (shape_) {
        case SpriteShape::Pill: return limit;
        case SpriteShape::RoundedRect:
        case SpriteShape::TopRounded: return std::min(cornerRadius_, limit);
        default: return 0.0f;
    }
}

void Sprite::Rebuild() {
    dirty_ = false;
    // Hides everything first; the builders then show only the parts they fill. Without this, a
    // shadow or border from the previous shape would still be drawn with its old mesh.
    shadowPart_.visible = body_.visible = border_.visible = false;
    if (size_.x <= 0.0f || size_.y <= 0.0f) return;
    switch (shape_) {
        case SpriteShape::Icon: BuildFlat(UISystem::Get().images().IconTexture(icon_)); break;
        case SpriteShape::Picture: BuildFlat(UISystem::Get().images().Picture(spriteName_)); break;
        default: BuildRounded(); break;
    }
}

// Without a texture the body stays hidden. Flat shapes have no shadow or border, whatever was set.
void Sprite::BuildFlat(std::shared_ptr<render::Texture> texture) {
    if (!texture) return;
    body_.material->texture = std::move(texture);
    body_.mesh->Set(Quad(size_ * 0.5f, top_, bottom_));
    body_.visible = true;
}

// Also handles the plain rectangle, whose radius is 0.
void Sprite::BuildRounded() {
    SpriteImages& images = UISystem::Get().images();
    const glm::vec2 half = size_ * 0.5f;
    const float radius = EffectiveRadius();
    // The values follow the member order: bottom left, bottom right, top left, top right.
    const Corners corners = shape_ == SpriteShape::TopRounded ? Corners{false, false, true, true} : Corners{};
    const float fillUv = FillLayout().CornerUv();

    if (radius > 0.0f) {
        body_.material->texture = images.Fill();
        body_.mesh->Set(NineSlice(Axis(-half.x, half.x, radius, fillUv), Axis(-half.y, half.y, radius, fillUv), corners,
                                  top_, bottom_));
    } else {
        // Drops a texture left by an earlier shape, so the square body shows only its vertex
        // colours.
        body_.material->texture.reset();
        body_.mesh->Set(Quad(half, top_, bottom_));
    }
    body_.visible = true;

    if (shadow_ && shadow_->color.a > 0.0f) {
        const float r = std::max(radius, 1.0f);
        // The blur is scaled like the corner: 24 units on a radius of 16 become 96 pixels. The
        // limits match those in SpriteImages::Shadow, so the layout computed below describes the
        // picture that is actually returned.
        const int blurTexels = std::clamp(TexelsFor(shadow_->blur, r), 1, 4 * kCornerTexels);
        const float blur = shadow_->blur;
        // The shadow reaches one blur width beyond the body on each side, so its corner zone is r
        // + blur. With 16 + 24 = 40 units over 64 + 96 = 160 pixels, it keeps the fill's scale of
        // 4 pixels per unit.
        const glm::vec2 low = -half - blur + shadow_->offset, high = half + blur + shadow_->offset;
        const float uv = ShadowLayout(blurTexels).CornerUv();
        shadowPart_.material->texture = images.Shadow(blurTexels);
        shadowPart_.mesh->Set(NineSlice(Axis(low.x, high.x, r + blur, uv), Axis(low.y, high.y, r + blur, uv), corners,
                                        shadow_->color, shadow_->color));
        shadowPart_.visible = true;
    }

    // Needs a radius, so square rectangles get no outline. The ring picture has the same layout as
    // the fill, which is why fillUv serves here too.
    if (borderWidth_ > 0.0f && radius > 0.0f) {
        border_.material->texture = images.Ring(TexelsFor(borderWidth_, radius));
        border_.mesh->Set(NineSlice(Axis(-half.x, half.x, radius, fillUv), Axis(-half.y, half.y, radius, fillUv),
                                    corners, borderColor_, borderColor_));
        border_.visible = true;
    }
}

void Sprite::Collect(render::DrawList& list, const render::Camera&) {
    if (dirty_) Rebuild();
    body_.material->color = tint_;
    border_.material->color = tint_;
    // The shadow's own colour is in its vertices. White with the tint's alpha lets it fade with
    // the sprite without taking on the tint's hue.
    shadowPart_.material->color = render::Color(1.0f, 1.0f, 1.0f, tint_.a);
    const glm::mat4 world = transform().localToWorldMatrix();
    const int layer = gameObject().layer();
    int order = sortingOrder;
    // Parts go from back to front, and hidden ones still use up an order. With sortingOrder 10 the
    // shadow takes 10, the body 11 and the border 12, so the body does not shift when a shadow is
    // added. The items hold raw pointers, so the sprite must outlive the list's use of them.
    for (Part* part : {&shadowPart_, &body_, &border_}) {
        if (part->visible && !part->mesh->Empty()) {
            list.items.push_back({part->mesh.get(), part->material.get(), world, layer, order});
        }
        ++order;
    }
}

}  // namespace engine::ui
