#pragma once
// Builders for the interface's common pieces in one consistent look: cards (rounded panels
// with a soft shadow and a thin gold edge), titles and paragraphs, pill buttons with a drawn
// icon and a short localised label, round icon buttons, bar items and the bottom bar.
// Scenes build their menus from these; every piece is an ordinary object with widgets, so a
// scene may change anything afterwards.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/object.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/icons.hpp"

namespace engine::ui {

class Button;
class Label;
class LocalizedLabel;
class Sprite;

struct Theme {
    render::Color accent = render::ColorFromHex(0xE8B04B);  // warm gold
    render::Color cardTop = render::ColorFromHex(0x2B3D55, 0.97f);
    render::Color cardBottom = render::ColorFromHex(0x1A2536, 0.97f);
    render::Color cardEdge = render::ColorFromHex(0xE8B04B, 0.55f);
    render::Color shadow{0.0f, 0.0f, 0.0f, 0.5f};
    render::Color primaryTop = render::ColorFromHex(0xF4C76C);
    render::Color primaryBottom = render::ColorFromHex(0xD99A30);
    render::Color secondaryTop = render::ColorFromHex(0x3E5873);
    render::Color secondaryBottom = render::ColorFromHex(0x2A3E55);
    render::Color bar = render::ColorFromHex(0x0B1522, 0.8f);
    render::Color text{1.0f};
    render::Color softText = render::ColorFromHex(0xDCE4EC);
    render::Color outline = render::ColorFromHex(0x0B111A, 0.9f);
    float cardCorner = 36.0f;
    float titleSize = 60.0f;
    float bodySize = 34.0f;
    float buttonTextSize = 38.0f;
};

enum class ButtonStyle {
    Primary,    // gold pill, icon then label
    Secondary,  // slate pill with a gold edge, gold icon then label
    Round,      // a circle with the icon alone
    BarItem,    // icon above a small label, on a faint pill (the match's bottom bar)
};

struct ButtonSpec {
    std::string name;
    glm::vec2 size{300.0f, 100.0f};
    Icon icon = Icon::None;
    std::string key;  // localisation key of the label; empty for none
    ButtonStyle style = ButtonStyle::Primary;
};

// An empty object under `parent` at a UI point.
GameObject* CreateObject(const std::string& name, Transform* parent, glm::vec2 position = {0.0f, 0.0f});
// A card: rounded, gradient-filled, shadowed, with a thin accent edge; it blocks touches.
Sprite* CreateCard(Transform* parent, const std::string& name, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f},
                   const Theme& theme = {});
// A localised text (title: larger and bold); maxWidth 0 keeps it on one line.
LocalizedLabel* CreateText(Transform* parent, const std::string& name, const std::string& key, glm::vec2 position,
                           float size, bool bold = false, float maxWidth = 0.0f, const Theme& theme = {});
// A button whose tap sends `operation` to `target` (set either later when not known yet).
Button* CreateButton(Transform* parent, const ButtonSpec& look, glm::vec2 position, GameObject* target = nullptr,
                     const std::string& operation = "", const Theme& theme = {});
// The translucent bar along the bottom edge, anchored there, `height` UI units tall; its
// object's origin is the middle of the bar.
Sprite* CreateBottomBar(Transform* root, const std::string& name, float width, float height, const Theme& theme = {});

}  // namespace engine::ui
