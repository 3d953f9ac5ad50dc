#pragma once
// The plain interface pieces the scene fixtures build their widgets from: objects at a UI
// point, and buttons of a plain pill sprite.
#include <glm/vec2.hpp>

#include "engine/core/object.hpp"

namespace plain {

engine::GameObject* Widget(engine::Transform* parent, const char* name, glm::vec2 position);
engine::GameObject* Button(engine::Transform* parent, const char* name, glm::vec2 position,
                           glm::vec2 size = {160.0f, 80.0f});

}  // namespace plain
