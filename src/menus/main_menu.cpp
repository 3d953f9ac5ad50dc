#include "menus/main_menu.hpp"

#include <algorithm>
#include <cmath>

#include "device/device_call_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/ui_root.hpp"
#include "match/saved_match_store.hpp"
#include "menus/config_game_room.hpp"
#include "menus/game_state_manager.hpp"
#include "menus/title_control.hpp"
#include "scene/menu_effect.hpp"

namespace {

constexpr const char* kInitializedKey = "Initialized";
constexpr const char* kLanguageKey = "GameLanguage";
constexpr const char* kMatchScene = "GameScene";
constexpr double kNoCPIAdDelay = 1.0;

// Degrees to half-angle radians, and radians back to degrees.
constexpr float kDegreesToHalfRadians = 114.59156f;
constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

MainMenu::MainMenu() {
    Expose("OnClickStartGameRoom", &MainMenu::OnClickStartGameRoom);
    Expose("OnClickReturnFromGameRoomMenu", &MainMenu::OnClickReturnFromGameRoomMenu);
    Expose("OnClickContinueGame", &MainMenu::OnClickContinueGame);
    Expose("OnClickReturnFromRoomStateMenu", &MainMenu::OnClickReturnFromRoomStateMenu);
    Expose("OnClickGameOption", &MainMenu::OnClickGameOption);
    Expose("OnClickReturnFromOptionMenu", &MainMenu::OnClickReturnFromOptionMenu);
    Expose("OnClickLanguageMenu", &MainMenu::OnClickLanguageMenu);
    Expose("UseEnglish", &MainMenu::UseEnglish);
    Expose("UseChineseT", &MainMenu::UseChineseT);
    Expose("UseChineseS", &MainMenu::UseChineseS);
    Expose("OnClickEscButton", &MainMenu::OnClickEscButton);
    Expose("QuitGame", &MainMenu::QuitGame);
    Expose("CanelQuitGame", &MainMenu::CanelQuitGame);
    Expose("OnClickReviewButton", &MainMenu::OnClickReviewButton);
    Expose("OnClickMoreGames", &MainMenu::OnClickMoreGames);
    Expose("ShowOtherGamesButton", &MainMenu::ShowOtherGamesButton);
    Expose("SaveGameLanguage", &MainMenu::SaveGameLanguage);
    Expose("NoCPIAd", &MainMenu::NoCPIAd);
}

void MainMenu::Awake() {
    GameStateManager::Setup();
    device = DeviceCallManager::share();
    FitCamera();
    SettleLanguage();
    UseLanguage();
    currentMenu = mainMenu;
    if (continueButton) continueButton->SetActive(saved_match::Load().has_value());
}

void MainMenu::Start() {
    if (engine::PlatformSystem::platform().RunningPlatform() == engine::platform::OperatingSystem::Android) {
        Invoke("NoCPIAd", kNoCPIAdDelay);
    }
}

void MainMenu::FitCamera() {
    if (cam && 1.0f / cam->aspect() < kWideScreenRatio) {
        if (root) root->SetManualWidth(kWideLayoutWidth);
        hFieldOfView = kWideFieldOfView;
    }
    if (mainCam) {
        // A screen wider than tall (a phone turned sideways) shows a little more than the height
        // a square one shows, so that an open room clears the words above it and Play below.
        constexpr float kLandscapeHeight = 1.3f;
        const float aspect = mainCam->aspect();
        const float across = std::min(aspect, 1.0f) / (aspect > 1.0f ? kLandscapeHeight : 1.0f);
        const float vertical =
            2.0f * std::atan(std::tan(hFieldOfView / kDegreesToHalfRadians) / across) / kRadiansPerDegree;
        mainCam->SetFieldOfView(vertical);
    }
}

void MainMenu::SettleLanguage() {
    auto& store = engine::Prefs::Get();
    if (!ResetSetting && store.GetInt(kInitializedKey, 0) != 0) {
        const int stored = store.GetInt(kLanguageKey, 0);
        language = stored == 1 || stored == 2 ? stored : 0;
        return;
    }
    switch (engine::PlatformSystem::platform().Language()) {
        case engine::platform::SystemLanguage::SimplifiedChinese: language = 2; break;
        case engine::platform::SystemLanguage::TraditionalChinese: language = 1; break;
        case engine::platform::SystemLanguage::Other: language = 0; break;
    }
    // The first run's settings land together, the mark that they are there last: a run
    // stopped half-way starts again from the beginning.
    engine::KeyValueStore::Group together(store);
    engine::Localization::Shared().SetLanguage(kLanguageNames[static_cast<std::size_t>(language)]);
    SaveGameLanguage();
    for (ConfigGameRoom* room : rooms) room->InitialSetup();
    store.SetInt(kInitializedKey, 1);
}

void MainMenu::UseLanguage() {
    if (title) title->UseTitle(language);
    for (std::size_t k = 0; k < languageMarks.size(); ++k) {
        if (languageMarks[k]) languageMarks[k]->SetActive(static_cast<int>(k) == language);
    }
    for (ConfigGameRoom* room : rooms) room->ChangeLanguage(language);
}

void MainMenu::SaveGameLanguage() {
    auto& store = engine::Prefs::Get();
    store.SetInt(kLanguageKey, language);
    store.Save();
}

void MainMenu::SwitchToMenu(MenuEffect* nextMenu) {
    // The rooms belong to the rooms and room panels; every other panel stands alone.
    if (nextMenu != gameRoomMenu && nextMenu != roomStateMenu) {
        for (ConfigGameRoom* room : rooms) room->Hidden();
    }
    if (nextMenu) nextMenu->Popup();
    // A panel asked for again while it is current (a second Escape or a double tap on Cancel
    // while the quit panel is still going down) must not be sent away behind itself.
    if (currentMenu && currentMenu != nextMenu) currentMenu->GoDown();
    currentMenu = nextMenu;
    if (nextMenu == mainMenu) {
        Invoke("ShowOtherGamesButton", kOtherGamesDelay);
    } else if (otherGames) {
        otherGames->SetActive(false);
    }
}

void MainMenu::ShowOtherGamesButton() {
    // The call is never cancelled: a panel opened within the delay keeps the button away.
    if (otherGames && currentMenu == mainMenu) otherGames->SetActive(true);
}

bool MainMenu::IsCurrent(const MenuEffect* panel) const { return panel && currentMenu == panel; }

void MainMenu::OnClickStartGameRoom() {
    if (!IsCurrent(mainMenu)) return;
    SwitchToMenu(gameRoomMenu);
    for (ConfigGameRoom* room : rooms) room->ShowUp();
}

void MainMenu::OnClickReturnFromGameRoomMenu() {
    if (IsCurrent(gameRoomMenu)) SwitchToMenu(mainMenu);
}

void MainMenu::EnterRoomStateMenu(ConfigGameRoom* openRoom) {
    SwitchToMenu(roomStateMenu);
    for (ConfigGameRoom* room : rooms) {
        if (room != openRoom) room->Hidden();
    }
}

void MainMenu::OnClickReturnFromRoomStateMenu() {
    if (!IsCurrent(roomStateMenu)) return;
    SwitchToMenu(gameRoomMenu);
    for (ConfigGameRoom* room : rooms) room->ShowUp();
}

void MainMenu::StartPlayGame(ConfigGameRoom* room) {
    GameStateManager::share()->ConfigPlayer(room->players);
    engine::Engine::Get().scenes().Load(kMatchScene);
}

void MainMenu::OnClickGameOption() {
    if (IsCurrent(mainMenu)) SwitchToMenu(optionMenu);
}

void MainMenu::OnClickReturnFromOptionMenu() {
    if (IsCurrent(optionMenu) || IsCurrent(languageMenu)) SwitchToMenu(mainMenu);
}

void MainMenu::OnClickLanguageMenu() {
    if (IsCurrent(mainMenu)) SwitchToMenu(languageMenu);
}

void MainMenu::OnClickContinueGame() {
    if (!IsCurrent(mainMenu)) return;
    const auto match = saved_match::Load();
    if (!match) {
        if (continueButton) continueButton->SetActive(false);
        return;
    }
    GameStateManager::share()->ResumeMatch(*match);
    engine::Engine::Get().scenes().Load(kMatchScene);
}

void MainMenu::UseEnglish() { ChooseLanguage(0); }
void MainMenu::UseChineseT() { ChooseLanguage(1); }
void MainMenu::UseChineseS() { ChooseLanguage(2); }

void MainMenu::ChooseLanguage(int number) {
    if (!IsCurrent(languageMenu)) return;
    language = number;
    {
        // The interface's language and the menu's are stored as one change.
        engine::KeyValueStore::Group together(engine::Prefs::Get());
        engine::Localization::Shared().SetLanguage(kLanguageNames[static_cast<std::size_t>(number)]);
        SaveGameLanguage();
    }
    UseLanguage();
    SwitchToMenu(mainMenu);
}

void MainMenu::OnClickEscButton() {
    // The current panel decides, not what is still on screen: a panel going down is still
    // drawn for a moment after another took its place.
    if (IsCurrent(quitGameMenu)) {
        SwitchToMenu(mainMenu);
    } else if (IsCurrent(mainMenu)) {
        SwitchToMenu(quitGameMenu);
    }
}

void MainMenu::QuitGame() {
    if (!IsCurrent(quitGameMenu)) return;
    SwitchToMenu(mainMenu);
    device->ApplicationExit();
}

void MainMenu::CanelQuitGame() {
    if (IsCurrent(quitGameMenu)) SwitchToMenu(mainMenu);
}

void MainMenu::OnClickReviewButton() { device->WriteReview(); }
void MainMenu::OnClickMoreGames() { device->OpenAllOtherGameLinks(); }

void MainMenu::NoCPIAd() {
    if (language == 2) device->NoCPIAd();
}
