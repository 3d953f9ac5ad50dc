#pragma once
// The results panel: sized for the number of seats, one row per seat with its place in the
// finishing order, its label and its turns.
#include <functional>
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
    // `place` 1 is the first seat to finish; 0 shows no place.
    void AddPlayerResult(int color, int number, int place = 0);

    PlayerUILabel* playerUI = nullptr;
    engine::Template labelTemplate;  // a step-count text: an object with a Label
    // Makes the badge of a finishing place under `parent`: its text in the current language,
    // and a medal for the first three.
    std::function<engine::GameObject*(engine::Transform* parent, int place)> placeBadge;
    engine::ui::Label* title = nullptr;
    engine::ui::Sprite* background = nullptr;
    engine::GameObject* confirmButton = nullptr;
    std::vector<engine::GameObject*> bar;
    int playerCount = 0;
    int topLine = 0;
    int step = 110;
};
