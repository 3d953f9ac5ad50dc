/*
 * Builds the interface's stock widgets by adding components to fresh objects and filling them from
 * a Theme. CreateObject fixes the parent and position, and the other builders add sprites, labels
 * or buttons on top of it. CreateButton leans on most of the rest: StylePill paints its
 * background, while AddIcon and CreateText hang children under it. No state is kept here.
 */
#include "engine/ui/ui_factory.hpp"

#include <algorithm>

#include "engine/ui/anchor.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/localized_label.hpp"
#include "engine/ui/sprite.hpp"

namespace engine::ui {
namespace {

constexpr float kButtonOutline = 0.09f;  // ems: a little more than body text, over bright pills

Sprite* AddIcon(Transform* parent, Icon icon, float size, glm::vec2 position, const render::Color& color) {
    auto* sprite = CreateObject("Icon", parent, position)->AddComponent<Sprite>();
    sprite->SetIcon(icon);
    sprite->SetSize({size, size});
    sprite->SetColor(color);
    return sprite;
}

// The pill shape is set before the switch, so a style changes it only where it needs another one,
// as the bar item does.
void StylePill(Sprite* pill, const ButtonSpec& look, const Theme& theme) {
    pill->SetShape(SpriteShape::Pill);
    switch (look.style) {
        case ButtonStyle::Primary:
            pill->SetGradient(theme.primaryTop, theme.primaryBottom);
            pill->SetShadow(SpriteShadow{{0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, -6.0f}, 14.0f});
            break;
        case ButtonStyle::Secondary:
        case ButtonStyle::Round:
            pill->SetGradient(theme.secondaryTop, theme.secondaryBottom);
            pill->SetBorder(3.0f, theme.accent);
            pill->SetShadow(SpriteShadow{{0.0f, 0.0f, 0.0f, 0.3f}, {0.0f, -5.0f}, 12.0f});
            break;
        case ButtonStyle::BarItem:
            pill->SetShape(SpriteShape::RoundedRect);
            pill->SetCornerRadius(28.0f);
            pill->SetColor({1.0f, 1.0f, 1.0f, 0.07f});
            break;
    }
}

}  // namespace

GameObject* CreateObject(const std::string& name, Transform* parent, glm::vec2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition({position, 0.0f});
    return object;
}

Sprite* CreateCard(Transform* parent, const std::string& name, glm::vec2 size, glm::vec2 position, const Theme& theme) {
    auto* card = CreateObject(name, parent, position)->AddComponent<Sprite>();
    card->SetShape(SpriteShape::RoundedRect);
    card->SetSize(size);
    card->SetCornerRadius(theme.cardCorner);
    card->SetGradient(theme.cardTop, theme.cardBottom);
    card->SetBorder(3.0f, theme.cardEdge);
    card->SetShadow(SpriteShadow{theme.shadow, {0.0f, -16.0f}, 40.0f});
    // UISystem counts a sprite as a touch target only with this flag, so a tap on the card's empty
    // area stops here and does not reach what lies behind.
    card->blocksTouches = true;
    return card;
}

LocalizedLabel* CreateText(Transform* parent, const std::string& name, const std::string& key, glm::vec2 position,
                           float size, bool bold, float maxWidth, const Theme& theme) {
    GameObject* object = CreateObject(name, parent, position);
    Label* label = object->AddComponent<Label>();
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetMaxWidth(maxWidth);
    label->SetColor(bold ? theme.text : theme.softText);
    label->SetOutline(theme.outline, bold ? 0.065f : 0.06f);
    auto* text = object->AddComponent<LocalizedLabel>();
    text->key = key;
    // Called by hand because the key is assigned only after the component was added, too late for
    // any lookup made while adding it.
    text->OnLocalize();
    return text;
}

Button* CreateButton(Transform* parent, const ButtonSpec& look, glm::vec2 position, GameObject* target,
                     const std::string& operation, const Theme& theme) {
    GameObject* object = CreateObject(look.name, parent, position);
    auto* pill = object->AddComponent<Sprite>();
    pill->SetSize(look.size);
    StylePill(pill, look, theme);
    auto* button = object->AddComponent<Button>();
    button->target = target;
    button->operation = operation;

    const glm::vec2 half = look.size * 0.5f;
    const bool gold = look.style == ButtonStyle::Secondary || look.style == ButtonStyle::Round;
    const render::Color iconColor = gold ? theme.accent : theme.text;
    // A round button ignores its key, so it takes the icon-alone path below even when one is
    // given.
    const bool hasText = !look.key.empty() && look.style != ButtonStyle::Round;
    if (look.style == ButtonStyle::BarItem) {
        // The width limit keeps the icon inside narrow items. For a 200 by 100 item the icon is
        // min(42, 100) = 42 units, raised by 50 * 0.22 = 11, and the label sits at -27.5 with size
        // 20.
        const float iconSize = std::min(look.size.y * 0.42f, look.size.x * 0.5f);
        if (look.icon != Icon::None) AddIcon(&object->transform(), look.icon, iconSize, {0.0f, half.y * 0.22f}, iconColor);
        if (hasText) {
            // The label is read from the object: under a parent that is not active yet the localised
            // label has not found it.
            auto* text = CreateText(&object->transform(), "Label", look.key, {0.0f, -half.y * 0.55f},
                                    look.size.y * 0.2f, false, 0.0f, theme);
            text->gameObject().GetComponent<Label>()->SetColor(theme.text);
        }
        return button;
    }
    const float iconSize = look.size.y * 0.5f;
    if (!hasText) {
        if (look.icon != Icon::None) AddIcon(&object->transform(), look.icon, iconSize, {0.0f, 0.0f}, iconColor);
        return button;
    }
    // Icon at the left end, label centred in what is left.
    float textCentre = 0.0f;
    if (look.icon != Icon::None) {
        // With the default 300 by 100 size, half is (150, 50) and the icon is 50 wide at x = -150
        // + 47.5 = -102.5, so it spans -127.5 to -77.5.
        const float iconX = -half.x + half.y * 0.95f;
        AddIcon(&object->transform(), look.icon, iconSize, {iconX, 0.0f}, iconColor);
        // Midpoint between the icon's right edge and a margin of half.y * 0.5 at the right end:
        // (-77.5 + 125) / 2 = 23.75 in the same example. Without an icon the centre stays 0.
        textCentre = (iconX + iconSize * 0.5f + half.x - half.y * 0.5f) * 0.5f;
    }
    auto* text = CreateText(&object->transform(), "Label", look.key, {textCentre, 0.0f}, theme.buttonTextSize, false, 0.0f,
                            theme);
    Label* label = text->gameObject().GetComponent<Label>();
    // CreateText gave the label the soft colour and thin outline of text that is not bold; both
    // are replaced here, so this must come after it.
    label->SetColor(theme.text);
    label->SetOutline(theme.outline, kButtonOutline);
    return button;
}

Sprite* CreateBottomBar(Transform* root, const std::string& name, float width, float height, const Theme& theme) {
    GameObject* object = CreateObject(name, root);
    auto* anchor = object->AddComponent<Anchor>();
    anchor->side = AnchorSide::Bottom;
    // The object's origin is the bar's middle, so it is raised by half the height to put the lower
    // edge on the screen's: a bar 160 units tall is lifted by 80.
    anchor->uiOffset = {0.0f, height * 0.5f};
    anchor->Apply();
    auto* bar = object->AddComponent<Sprite>();
    bar->SetShape(SpriteShape::TopRounded);
    bar->SetSize({width, height});
    bar->SetCornerRadius(40.0f);
    bar->SetColor(theme.bar);
    bar->SetShadow(SpriteShadow{{0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, 4.0f}, 24.0f});
    bar->blocksTouches = true;
    return bar;
}

}  // namespace engine::ui
