#pragma once
// The controller of the match screen's interface: the bottom bar's buttons (Finish, Undo,
// Pass, home view, options), the message line, the current-player indicator, the options and
// quit panels and the results panel.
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
    // The Escape (Android back) key, routed by the device manager.
    void OnClickEscButton();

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
    // The implementation adds what the delayed showing of the turn buttons needs.
};
