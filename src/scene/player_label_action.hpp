#pragma once
// One seat label of the bar: it rises when its seat's turn begins and drops when it ends.
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"

class PlayerLabelAction : public engine::Component {
public:
    PlayerLabelAction();
    void RiseUp();
    void RiseDone();
    void GoDown();

    glm::vec3 targetLocation{0.0f, 150.0f, 0.0f};
};
