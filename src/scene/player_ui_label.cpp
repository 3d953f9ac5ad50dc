/*
 * Keeps at most one seat label raised: the old one is lowered before the next rises, and a colour
 * outside 0 to 5 only lowers it, leaving -1.
 */
#include "scene/player_ui_label.hpp"

#include "scene/player_label_action.hpp"

void PlayerUILabel::ShowPlayer(int color) {
    auto lower = [this] {
        if (currentPlayerColor == -1) return;
        if (PlayerLabelAction* raised = players[static_cast<std::size_t>(currentPlayerColor)]) raised->GoDown();
    };
    lower();
    if (color >= 0 && color < static_cast<int>(players.size())) {
        if (PlayerLabelAction* next = players[static_cast<std::size_t>(color)]) next->RiseUp();
        currentPlayerColor = color;
    } else {
        currentPlayerColor = -1;
    }
}
