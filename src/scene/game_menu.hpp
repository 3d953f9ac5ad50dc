#pragma once
// The controller of the match screen's interface: the bottom bar's buttons (Finish, Undo,
// Pass, home view, options), the message line, the current-player indicator, the options and
// quit panels and the results panel.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class Camera;
class GameObject;
class Transform;
namespace ui {
class UIRoot;
}
}  // namespace engine
class CentreInputControl;
class DeviceCallManager;
class GameCompleteMenu;
class GameMessage;
class MenuEffect;
class PlayerUILabel;
class TouchManager;
class ViewCamera;

class GameMenu : public engine::Component {
public:
    GameMenu();
    void Awake() override;
    void Start() override;

    // Called by the match controller.
    void ShowMessage(const std::string& text);
    void DisplayPlayer(int color);
    void FinishedButtonEnable(bool state);
    void UndoButtonEnable(bool state);
    void PassButtonEnable(bool state);
    void ControlButtonEnable();
    void LoadGameCompleteMenu(int numberOfPlayer);

    // Bound to the interface's controls.
    void OnClickFinishedButton();
    void OnClickUndoButton();
    void OnClickPassButton();
    void HomeView();
    void LoadOptionMenu();
    void BackFromOptionMenu();
    void LoadQuitMenu();
    void ConfirmQuitGame();
    void BackFromQuitMenu();
    // The Escape (Android back) key, routed by the device manager: the options, then the quit
    // question, then the main menu; on the results, what their button does.
    void OnClickEscButton();
    // Sent up by the options panel when a switch changed: music, sound and the 3D view follow.
    void OnOptionsChanged();

    // Scene values.
    engine::ui::UIRoot* root = nullptr;
    engine::Camera* uiCamera = nullptr;
    ViewCamera* viewCamera = nullptr;
    GameMessage* message = nullptr;
    PlayerUILabel* playerLabel = nullptr;
    engine::GameObject* FinishButton = nullptr;
    engine::GameObject* UndoButton = nullptr;
    engine::GameObject* PassButton = nullptr;
    engine::GameObject* homeViewButton = nullptr;
    engine::GameObject* optionButton = nullptr;
    MenuEffect* optionMenu = nullptr;
    MenuEffect* quitMenu = nullptr;
    GameCompleteMenu* gameCompleteMenu = nullptr;
    TouchManager* screenTouch = nullptr;
    engine::Transform* barPosition = nullptr;
    CentreInputControl* centre = nullptr;
    DeviceCallManager* device = nullptr;

private:
    // A turn button shown after a delay. A hide outdates every showing asked for before it,
    // so a button hidden at the end of a turn cannot reappear in the next seat's turn.
    class DelayedButton {
    public:
        void Request() { pending_.push_back(generation_); }
        void Hide(engine::GameObject* button);
        void ShowIfCurrent(engine::GameObject* button);

    private:
        std::uint64_t generation_ = 0;
        std::deque<std::uint64_t> pending_;  // the generation of each showing still to run
    };

    // With state true asks for the delayed showing; with false hides the button at once.
    void EnableTurnButton(DelayedButton& delayed, engine::GameObject* button, bool state, const char* showOperation,
                          double delay);
    void FinishedButtonEnableDelay() { finishDelay_.ShowIfCurrent(FinishButton); }
    void UndoButtonEnableDelay() { undoDelay_.ShowIfCurrent(UndoButton); }
    void PassButtonEnableDelay() { passDelay_.ShowIfCurrent(PassButton); }
    // The panel on show; while any is, touch stays off whatever else asks for it.
    enum class Panel { None, Options, Quit, Results };
    void ShowPanel(Panel panel);

    Panel shownPanel_ = Panel::None;
    // Whether the opening has shown the Options (and home-view) buttons yet.
    bool controlsShown_ = false;

    DelayedButton finishDelay_;
    DelayedButton undoDelay_;
    DelayedButton passDelay_;
};
