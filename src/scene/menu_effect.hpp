#pragma once
// The pop-up and go-down animation of a menu panel: it grows from nothing when shown and
// shrinks away before it hides, or, when simple, just shows and hides.
#include "engine/core/component.hpp"

class MenuEffect : public engine::Component {
public:
    MenuEffect();

    void Popup();
    void StartPopup();
    void GoDown();
    void FinishedGoDown();

    bool isSimple = false;
};
