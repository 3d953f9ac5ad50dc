#pragma once
// The current-player indicator: raises the label of the seat whose turn it is.
#include <array>

#include "engine/core/component.hpp"

class PlayerLabelAction;

class PlayerUILabel : public engine::Component {
public:
    void ShowPlayer(int color);

    std::array<PlayerLabelAction*, 6> players{};
    int currentPlayerColor = -1;
};
