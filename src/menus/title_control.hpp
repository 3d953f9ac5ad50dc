#pragma once
// The game's title artwork on the main menu: one title object per interface language, of which
// one is shown at a time.
#include <array>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

class TitleControl : public engine::Component {
public:
    // Hides the title shown now and shows the one of language `number` (0 English,
    // 1 Traditional Chinese, 2 Simplified Chinese; any other number shows English).
    void UseTitle(int number);
    // Hides all three titles.
    void Hidden();

    // Scene values: the titles, index = language number.
    std::array<engine::GameObject*, 3> title{};
    int currentTitle = 0;
};
