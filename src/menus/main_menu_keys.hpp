#pragma once
// The main menu from the keyboard. A KeyFocus on the same object moves over what a tap could
// choose now: the current panel's buttons (and the other-games button beside the main panel),
// the rooms' boards while the rooms are on show, the open room's seat corners. A room or corner
// is pressed as the menu's picker presses it. Enter with nothing focused confirms the quit
// question.
#include <vector>

#include "engine/ui/focus_source.hpp"

namespace engine {
class Camera;
}
class MainMenu;

class MainMenuKeys : public engine::ui::FocusSource {
public:
    // Scene values (and the inherited `focus`).
    MainMenu* menu = nullptr;
    // The camera the menu's picker casts through.
    engine::Camera* camera = nullptr;

private:
    std::vector<engine::ui::FocusTarget> GatherTargets() override;
    void PressWithoutFocus() override;
    // The current panel.
    const void* Scope() const override;
};
