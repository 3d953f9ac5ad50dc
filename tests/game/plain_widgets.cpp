/*
 * Builds bare interface objects for scene fixtures: Button starts from Widget's placed object and
 * adds a pill sprite and a button component to it.
 */
#include "game/plain_widgets.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"

namespace plain {

engine::GameObject* Widget(engine::Transform* parent, const char* name, glm::vec2 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    // The position is relative to the parent, with depth fixed at 0.
    object->transform().SetLocalPosition({position.x, position.y, 0.0f});
    return object;
}

engine::GameObject* Button(engine::Transform* parent, const char* name, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* button = Widget(parent, name, position);
    auto* sprite = button->AddComponent<engine::ui::Sprite>();
    sprite->SetShape(engine::ui::SpriteShape::Pill);
    sprite->SetSize(size);
    button->AddComponent<engine::ui::Button>();
    return button;
}

}  // namespace plain
