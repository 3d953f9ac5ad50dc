#pragma once
// A pickable model of the main menu (a room's seat corner or its board): it turns the menu
// pick into "SelectObject" with its number, and can be made pickable or not and recoloured.
#include <memory>

#include "engine/core/component.hpp"

namespace engine::render {
struct Material;
}

class ObjectOnTouch : public engine::Component {
public:
    ObjectOnTouch();

    // Receiver of the menu pick: sends "SelectObject" with `index` up the hierarchy.
    void OnTouchObject();
    // Switches the object's box collider on or off.
    void SelectEnable(bool state);
    // Gives the object's mesh renderer another material.
    void ChangeMaterial(std::shared_ptr<engine::render::Material> nextMaterial);

    // The number reported: 0-5 for a room's seat corners, 10 for its board.
    int index = 0;
};
