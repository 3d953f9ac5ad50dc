#pragma once
// The controller of the "MainMenu" scene, on the object "UI Root/MainMenuUI" (where the device
// manager sends the Escape key). When created it loads the settings store, fits the menu
// camera to the screen, settles the interface language (the system's on the first run, the
// stored choice afterwards), gives the rooms their first-run seating and shows Continue while
// an interrupted match waits in the store. It then switches the menu's panels: main, rooms,
// open room, options, language choice and quit confirmation.
//
// The buttons reach it by the names of its operations ("OnClickStartGameRoom", "UseEnglish",
// "QuitGame", ...).
#include <array>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class Camera;
class GameObject;
namespace ui {
class UIRoot;
}
}  // namespace engine
class ConfigGameRoom;
class DeviceCallManager;
class MenuEffect;
class TitleControl;

class MainMenu : public engine::Component {
public:
    // The localisation's names of the languages 0, 1 and 2.
    static constexpr std::array<const char*, 3> kLanguageNames{"English", "Chinese-T", "Chinese-S"};
    // Screens whose height over width is below this are wide.
    static constexpr float kWideScreenRatio = 1.4f;
    static constexpr int kWideLayoutWidth = 1100;
    static constexpr float kWideFieldOfView = 75.0f;
    // The other-games button comes back this long after the main panel does.
    static constexpr double kOtherGamesDelay = 0.2;

    MainMenu();
    void Awake() override;
    void Start() override;

    // Rooms.
    void OnClickStartGameRoom();
    void OnClickReturnFromGameRoomMenu();
    void EnterRoomStateMenu(ConfigGameRoom* room);
    void OnClickReturnFromRoomStateMenu();
    void StartPlayGame(ConfigGameRoom* room);
    // Takes up the interrupted match where its last turn ended.
    void OnClickContinueGame();
    // Options and language.
    void OnClickGameOption();
    void OnClickReturnFromOptionMenu();
    void OnClickLanguageMenu();
    void UseEnglish();
    void UseChineseT();
    void UseChineseS();
    // Escape: opens the quit confirmation from the main panel, closes it again.
    void OnClickEscButton();
    void QuitGame();
    void CanelQuitGame();
    // Store pages.
    void OnClickReviewButton();
    void OnClickMoreGames();
    void ShowOtherGamesButton();
    void SaveGameLanguage();
    void NoCPIAd();

    // Pops `nextMenu` up, sends the current panel down and makes `nextMenu` current; the rooms
    // are hidden unless `nextMenu` is the rooms or the room panel. A button acts only while its
    // own panel is current, so a panel on its way down takes no more presses.
    void SwitchToMenu(MenuEffect* nextMenu);
    bool IsCurrent(const MenuEffect* panel) const;
    // Shows the title, the rooms' labels and the language panel's mark in `language`.
    void UseLanguage();

    // Scene values.
    bool ResetSetting = false;
    engine::Camera* cam = nullptr;
    engine::Camera* mainCam = nullptr;
    engine::ui::UIRoot* root = nullptr;
    MenuEffect* mainMenu = nullptr;
    MenuEffect* optionMenu = nullptr;
    MenuEffect* languageMenu = nullptr;
    MenuEffect* gameRoomMenu = nullptr;
    MenuEffect* roomStateMenu = nullptr;
    MenuEffect* quitGameMenu = nullptr;
    engine::GameObject* otherGames = nullptr;
    // On the language panel, the mark beside each language's button (0, 1, 2).
    std::array<engine::GameObject*, 3> languageMarks{};
    // Shown while an interrupted match waits in the settings store.
    engine::GameObject* continueButton = nullptr;
    TitleControl* title = nullptr;
    std::vector<ConfigGameRoom*> rooms;
    float hFieldOfView = 63.0f;

    // Set by code.
    int language = 0;
    DeviceCallManager* device = nullptr;
    MenuEffect* currentMenu = nullptr;

private:
    void FitCamera();
    void SettleLanguage();
    void ChooseLanguage(int number);
};
