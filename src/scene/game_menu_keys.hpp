#pragma once
// The match played from the keyboard. A KeyFocus on the same object moves over what a tap
// could choose now: an open panel's buttons (the panel owns the focus), else the marked holes
// of the lifted ball, else the balls of the person to move; pressing a ball or hole goes to
// the input hub's guarded entries, as a tap does. The turn keys press the bar's buttons that
// are on show: D (or Enter with nothing focused) Done, U or Ctrl+Z Undo, P Pass, H Reset View.
// Backspace brings the focus back from the marked holes to the balls, to choose another one.
#include <string>
#include <vector>

#include "engine/ui/focus_source.hpp"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class BoardControl;
class GameMenu;

class GameMenuKeys : public engine::ui::FocusSource {
public:
    void Update() override;

    // What the ring shows, for state reports: the hole of the focused ball or marked hole
    // ("4,3"), the focused button's object name, or "" when the ring is not on show.
    std::string FocusName() const;

    // Scene values (and the inherited `focus`).
    GameMenu* menu = nullptr;
    BoardControl* board = nullptr;
    // The camera the touch layer picks through.
    engine::Camera* camera = nullptr;

private:
    // The panel on show that owns the focus, if any.
    engine::GameObject* OpenPanel() const;
    std::vector<engine::ui::FocusTarget> GatherTargets() override;
    void PressWithoutFocus() override;
    // The open panel, else the board.
    const void* Scope() const override;
    // Clicks a bar button when it is on show and no panel is open.
    void PressBarButton(engine::GameObject* button);

    bool choosingBall_ = false;
};
