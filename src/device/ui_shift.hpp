#pragma once
// Moves an anchored piece of the interface clear of a screen cut-out: on a screen whose safe
// area does not reach its bottom edge (or always, when `isTest` is set) the anchor on the same
// object takes `shift` as its pixel offset. Applied once, before the object's first frame.
#include <glm/vec2.hpp>

#include "engine/core/component.hpp"

class UIShift : public engine::Component {
public:
    void Start() override;

    // Scene values.
    bool isTest = false;
    // Screen pixels, x right and y up.
    glm::vec2 shift{0.0f};
};
