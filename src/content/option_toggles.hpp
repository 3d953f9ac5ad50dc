#pragma once
// The four option toggles (music, sound effects, full 3D view, long-jump rule) as pill buttons
// named "Music", "Sound", "View" and "LongJump", made under `buttonParent` and stacked from
// `top` downwards, with a MainOptionMenu on `panel` that they call and whose captions they
// carry. Both the main menu's options panel and the match's use them.
//
// Build them while `panel` is inactive (a hidden panel): the component reads the switches and
// sets the captions when the panel is first shown.
#include <glm/vec2.hpp>

#include "engine/core/object.hpp"

class MainOptionMenu;

namespace content {

struct OptionToggleLayout {
    glm::vec2 top{0.0f, 0.0f};        // centre of the first button, under buttonParent
    float spacing = 120.0f;           // between button centres
    glm::vec2 buttonSize{560.0f, 100.0f};
};

MainOptionMenu* CreateOptionToggles(engine::GameObject* panel, engine::Transform* buttonParent,
                                    const OptionToggleLayout& layout = {});

}  // namespace content
