/*
 * Runs the match interface as a small state machine: shownPanel_ says which panel is up, and
 * ShowPanel ties board touch to it. Turn buttons hide at once but show after a delay, through
 * operations invoked by name and matched against a generation count. Button clicks for a turn go
 * on to the centre object, while the panel methods check shownPanel_ before moving. The Results
 * state has no way back to another panel; ConfirmQuitGame leaves it by loading the main menu.
 */
#include "scene/game_menu.hpp"

#include "camera/touch_manager.hpp"
#include "camera/view_camera.hpp"
#include "device/device_call_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/ui/ui_root.hpp"
#include "match/centre_input_control.hpp"
#include "menus/game_state_manager.hpp"
#include "scene/game_complete_menu.hpp"
#include "scene/game_message.hpp"
#include "scene/menu_effect.hpp"
#include "scene/player_ui_label.hpp"
#include "scene/sound_control.hpp"

namespace {
constexpr double kFinishDelay = 0.25;
constexpr double kUndoDelay = 0.5;
constexpr double kPassDelay = 0.75;
// Screens whose height over width is below this count as wide.
constexpr float kWideScreenRatio = 1.4f;
constexpr int kWideLayoutWidth = 1100;

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Read afresh on each call, so a switch changed in the options panel counts from the next use.
bool Full3DView() { return GameStateManager::share()->Full3DViewState(); }
}  // namespace

// Raising the generation cancels showings already scheduled without having to stop them: their
// stored number no longer matches when they run.
void GameMenu::DelayedButton::Hide(engine::GameObject* button) {
    ++generation_;
    SetShown(button, false);
}

// Each scheduled run takes the oldest request, so there must be one run for each Request, in the
// same order. For example, a request at generation 0, a hide and a request at generation 1 leave 0
// and 1 queued; the first run drops 0 and the second shows the button.
void GameMenu::DelayedButton::ShowIfCurrent(engine::GameObject* button) {
    if (pending_.empty()) return;
    const std::uint64_t requested = pending_.front();
    pending_.pop_front();
    if (requested == generation_) SetShown(button, true);
}

GameMenu::GameMenu() {
    // The strings are how Invoke and the bound buttons reach these methods, so a renamed operation
    // must change here and at its callers together.
    Expose("FinishedButtonEnableDelay", &GameMenu::FinishedButtonEnableDelay);
    Expose("UndoButtonEnableDelay", &GameMenu::UndoButtonEnableDelay);
    Expose("PassButtonEnableDelay", &GameMenu::PassButtonEnableDelay);
    Expose("ControlButtonEnable", &GameMenu::ControlButtonEnable);
    Expose("OnClickFinishedButton", &GameMenu::OnClickFinishedButton);
    Expose("OnClickUndoButton", &GameMenu::OnClickUndoButton);
    Expose("OnClickPassButton", &GameMenu::OnClickPassButton);
    Expose("HomeView", &GameMenu::HomeView);
    Expose("LoadOptionMenu", &GameMenu::LoadOptionMenu);
    Expose("BackFromOptionMenu", &GameMenu::BackFromOptionMenu);
    Expose("LoadQuitMenu", &GameMenu::LoadQuitMenu);
    Expose("ConfirmQuitGame", &GameMenu::ConfirmQuitGame);
    Expose("BackFromQuitMenu", &GameMenu::BackFromQuitMenu);
    Expose("OnClickEscButton", &GameMenu::OnClickEscButton);
    Expose("OnOptionsChanged", &GameMenu::OnOptionsChanged);
}

void GameMenu::Awake() {
    device = DeviceCallManager::share();
    // The ratio is height over width, the inverse of the aspect: a 16:9 screen gives 0.56 and gets
    // the wide layout, while a 9:16 screen gives 1.78 and keeps the root's own width.
    if (uiCamera && root && 1.0f / uiCamera->aspect() < kWideScreenRatio) root->SetManualWidth(kWideLayoutWidth);
}

void GameMenu::Start() {
    if (screenTouch && uiCamera && barPosition) {
        // The bar's height on screen becomes the touch layer's bottomRange, measured through the
        // interface camera because the bar is placed in that camera's world.
        screenTouch->bottomRange = uiCamera->WorldToScreenPoint(barPosition->position()).y;
    }
}

void GameMenu::ShowMessage(const std::string& text) { message->Show(text); }

void GameMenu::DisplayPlayer(int color) { playerLabel->ShowPlayer(color); }

void GameMenu::EnableTurnButton(DelayedButton& delayed, engine::GameObject* button, bool state,
                                const char* showOperation, double delay) {
    if (!state) {
        delayed.Hide(button);
        return;
    }
    // The request is queued before the call is scheduled, so the run finds its entry. One button
    // uses one fixed delay, which keeps its runs in request order.
    delayed.Request();
    Invoke(showOperation, delay);
}

void GameMenu::FinishedButtonEnable(bool state) {
    EnableTurnButton(finishDelay_, FinishButton, state, "FinishedButtonEnableDelay", kFinishDelay);
}

void GameMenu::UndoButtonEnable(bool state) {
    EnableTurnButton(undoDelay_, UndoButton, state, "UndoButtonEnableDelay", kUndoDelay);
}

void GameMenu::PassButtonEnable(bool state) {
    EnableTurnButton(passDelay_, PassButton, state, "PassButtonEnableDelay", kPassDelay);
}

void GameMenu::ControlButtonEnable() {
    // Scheduled at the opening: it neither brings the bar back over the results nor undoes
    // what an open panel did to the Options button.
    if (shownPanel_ == Panel::Results) return;
    // Recorded even while the quit question hides the Options button, so that BackFromQuitMenu
    // knows to bring it back.
    controlsShown_ = true;
    if (Full3DView()) SetShown(homeViewButton, true);
    if (shownPanel_ != Panel::Quit) SetShown(optionButton, true);
}

void GameMenu::OnOptionsChanged() {
    if (SoundControl::share) SoundControl::share->ApplySettings();
    if (viewCamera) viewCamera->UseFull3DView(Full3DView());
    if (controlsShown_ && shownPanel_ != Panel::Results) SetShown(homeViewButton, Full3DView());
}

// The one place that changes shownPanel_, which keeps the panel state and the two touch flags in
// step.
void GameMenu::ShowPanel(Panel panel) {
    shownPanel_ = panel;
    screenTouch->isHeldByPanel = panel != Panel::None;
    screenTouch->isTouchEnable = panel == Panel::None;
}

void GameMenu::LoadGameCompleteMenu(int numberOfPlayer) {
    ShowPanel(Panel::Results);
    if (optionMenu) SetShown(&optionMenu->gameObject(), false);
    if (quitMenu) SetShown(&quitMenu->gameObject(), false);
    SetShown(optionButton, false);
    SetShown(homeViewButton, false);
    SetShown(&gameCompleteMenu->gameObject(), true);
    // Sizing sets the line the rows hang from, so results are added only after this call.
    gameCompleteMenu->SetNumberOfPlayer(numberOfPlayer);
}

void GameMenu::OnClickFinishedButton() { centre->PlayerEndTurn(); }

void GameMenu::OnClickUndoButton() { centre->UndoMovement(); }

void GameMenu::OnClickPassButton() {
    if (!centre->isBallMoving()) centre->RemotePlayerPassTurn();
}

void GameMenu::HomeView() {
    // Besides the 3D view this needs touch enabled, so the view does not move while a panel is
    // open.
    if (Full3DView() && screenTouch->isTouchEnable) viewCamera->GoToHomeViewPoint();
}

void GameMenu::LoadOptionMenu() {
    // The Options button is a toggle: a second press closes the panel.
    if (shownPanel_ == Panel::Options) return BackFromOptionMenu();
    if (shownPanel_ != Panel::None) return;
    ShowPanel(Panel::Options);
    optionMenu->Popup();
}

void GameMenu::BackFromOptionMenu() {
    if (shownPanel_ != Panel::Options) return;
    ShowPanel(Panel::None);
    optionMenu->GoDown();
}

void GameMenu::LoadQuitMenu() {
    // The quit question opens only from the options panel, and BackFromQuitMenu returns there, not
    // to the board.
    if (shownPanel_ != Panel::Options) return;
    ShowPanel(Panel::Quit);
    SetShown(optionButton, false);
    quitMenu->Popup();
    optionMenu->GoDown();
}

void GameMenu::ConfirmQuitGame() { engine::Engine::Get().scenes().Load("MainMenu"); }

void GameMenu::BackFromQuitMenu() {
    if (shownPanel_ != Panel::Quit) return;
    ShowPanel(Panel::Options);
    SetShown(optionButton, controlsShown_);
    optionMenu->Popup();
    quitMenu->GoDown();
}

void GameMenu::OnClickEscButton() {
    switch (shownPanel_) {
        case Panel::None: LoadOptionMenu(); break;
        case Panel::Options: LoadQuitMenu(); break;
        case Panel::Quit: ConfirmQuitGame(); break;
        // The results are final: Escape does what their own button does.
        case Panel::Results: ConfirmQuitGame(); break;
    }
}
