#pragma once
// A drawn picture of the interface, centred on its object and sized in UI units: a plain or
// rounded rectangle (cards, panels), a pill (buttons), a bar rounded only at the top, one of
// the drawn icons, or a named picture. Rounded shapes may carry a soft shadow and an outline;
// every shape takes a colour (or a vertical gradient) and a tint that buttons use for their
// looks.
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/runtime/renderable.hpp"
#include "engine/ui/icons.hpp"

namespace engine::ui {

enum class SpriteShape {
    Rectangle,
    RoundedRect,  // corners of cornerRadius()
    Pill,         // fully rounded ends (a circle when square)
    TopRounded,   // rounded top corners, square bottom ones (a bar along the bottom edge)
    Icon,         // icon() drawn over the whole size
    Picture,      // the picture registered under spriteName()
};

struct SpriteShadow {
    render::Color color{0.0f, 0.0f, 0.0f, 0.45f};
    glm::vec2 offset{0.0f, -10.0f};  // UI units
    float blur = 24.0f;              // UI units either side of the edge
};

class Sprite : public Renderable {
public:
    Sprite();
    void Collect(render::DrawList& list, const render::Camera& camera) override;

    void SetShape(SpriteShape shape);
    SpriteShape shape() const { return shape_; }
    // Shows an icon (shape Icon).
    void SetIcon(Icon icon);
    Icon icon() const { return icon_; }
    // Shows a registered picture (shape Picture); an unknown name draws nothing.
    void SetSpriteName(const std::string& name);
    const std::string& spriteName() const { return spriteName_; }

    void SetSize(glm::vec2 size);
    void SetWidth(float width) { SetSize({width, size_.y}); }
    void SetHeight(float height) { SetSize({size_.x, height}); }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    glm::vec2 size() const { return size_; }

    void SetCornerRadius(float radius);
    float cornerRadius() const { return cornerRadius_; }

    // One colour, or a gradient from the top edge to the bottom edge.
    void SetColor(const render::Color& color) { SetGradient(color, color); }
    void SetGradient(const render::Color& top, const render::Color& bottom);
    const render::Color& color() const { return top_; }
    // Multiplies the colour (shadow excepted, but for its alpha).
    void SetTint(const render::Color& tint);
    const render::Color& tint() const { return tint_; }

    void SetShadow(std::optional<SpriteShadow> shadow);
    const std::optional<SpriteShadow>& shadow() const { return shadow_; }
    // An outline inside the edge of a rounded shape; a width of 0 draws none.
    void SetBorder(float width, const render::Color& color);

    // When set, taps on this sprite belong to the interface even where no button is (panels).
    bool blocksTouches = false;

private:
    struct Part {
        std::shared_ptr<render::Mesh> mesh = std::make_shared<render::Mesh>();
        std::shared_ptr<render::Material> material;
        bool visible = false;
    };

    float EffectiveRadius() const;
    void Rebuild();
    void BuildRounded();
    void BuildFlat(std::shared_ptr<render::Texture> texture);

    SpriteShape shape_ = SpriteShape::RoundedRect;
    Icon icon_ = Icon::None;
    std::string spriteName_;
    glm::vec2 size_{100.0f, 100.0f};
    float cornerRadius_ = 16.0f;
    render::Color top_{1.0f};
    render::Color bottom_{1.0f};
    render::Color tint_{1.0f};
    std::optional<SpriteShadow> shadow_;
    float borderWidth_ = 0.0f;
    render::Color borderColor_{1.0f};
    Part shadowPart_, body_, border_;
    bool dirty_ = true;
};

}  // namespace engine::ui
