#pragma once
// The results panel: sized for the number of seats, one row per seat with its label and turns.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine::ui {
class Label;
class Sprite;
}  // namespace engine::ui
class PlayerUILabel;

class GameCompleteMenu : public engine::Component {
public:
    void Awake() override;
    void SetNumberOfPlayer(int number);
    void AddPlayerResult(int color, int number);

    PlayerUILabel* playerUI = nullptr;
    engine::Template labelTemplate;  // a step-count text: an object with a Label
    engine::ui::Label* title = nullptr;
    engine::ui::Sprite* background = nullptr;
    engine::GameObject* confirmButton = nullptr;
    std::vector<engine::GameObject*> bar;
    int playerCount = 0;
    int topLine = 0;
    int step = 110;
};
