// Panel changes of the main menu: Escape and the quit confirmation, the store and web links,
// the promotion button, and the language choice.
#include <gtest/gtest.h>

#include "device/game_settings_file.hpp"
#include "device/other_games_button.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/renderable.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/localization.hpp"
#include "game/menus_fixture.hpp"
#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"
#include "menus/title_control.hpp"
#include "scene/menu_effect.hpp"

namespace {

using menutest::MenuTest;

class NavigationTest : public MenuTest {
protected:
    NavigationTest() { Start(); }
    bool Shown(const MenuEffect* panel) const { return panel->gameObject().activeSelf(); }
};

TEST_F(NavigationTest, EscapeOpensTheQuitConfirmationFromTheMainPanelAndClosesItAgain) {
    MainMenu* m = menu();
    PressEscape();
    EXPECT_EQ(m->currentMenu, m->quitGameMenu);
    Wait(0.3);
    EXPECT_TRUE(Shown(m->quitGameMenu));
    EXPECT_FALSE(Shown(m->mainMenu));
    PressEscape();
    Wait(0.3);
    EXPECT_EQ(m->currentMenu, m->mainMenu);
    EXPECT_TRUE(Shown(m->mainMenu));
    EXPECT_FALSE(Shown(m->quitGameMenu));

    // Anywhere else Escape does nothing.
    Press("Options");
    Wait(0.3);
    PressEscape();
    Wait(0.3);
    EXPECT_EQ(m->currentMenu, m->optionMenu);
    EXPECT_FALSE(platform().QuitRequested());
}

TEST_F(NavigationTest, QuitAsksFirstAndOnlyConfirmEndsTheApp) {
    MainMenu* m = menu();
    Press("Quit");
    Wait(0.3);
    Press("Cancel");
    Wait(0.3);
    EXPECT_EQ(m->currentMenu, m->mainMenu);
    EXPECT_FALSE(platform().QuitRequested());
    Press("Quit");
    Wait(0.3);
    Press("Confirm");
    EXPECT_EQ(m->currentMenu, m->mainMenu);
    EXPECT_TRUE(platform().QuitRequested());
}

TEST_F(NavigationTest, ASecondPressOnAPanelsButtonWhileItGoesDownKeepsTheNextPanelUp) {
    Press("Start");
    menu()->OnClickStartGameRoom();  // Start again, while the main panel is still shrinking away
    Wait(0.5);
    EXPECT_EQ(menu()->currentMenu, menu()->gameRoomMenu);
    EXPECT_TRUE(Shown(menu()->gameRoomMenu));
    EXPECT_FALSE(Shown(menu()->mainMenu));
}

TEST_F(NavigationTest, TheLinkButtonsOpenTheStorePagesAndThePrivacyPolicy) {
    const BuildSettings& settings = GameSettingsFile::Get();
    Press("Review");
    EXPECT_EQ(platform().LastOpenedUrl(), "market://details?id=" + settings.packageName);
    Press("MoreGames");
    EXPECT_EQ(platform().LastOpenedUrl(), settings.developerPage);
    Press("Privacy");
    EXPECT_EQ(platform().LastOpenedUrl(), settings.privacyPolicy);

    // The promotion opens the store page of the app whose picture it shows.
    auto* promotion = menu()->otherGames->GetComponent<OtherGamesButton>();
    Press("Picture");
    ASSERT_GE(promotion->index, 0);
    const auto& row = promotion->gameLink[static_cast<std::size_t>(promotion->index)];
    EXPECT_EQ(promotion->button->spriteName(), row[0]);
    EXPECT_NE(row[0], settings.currentGameName);
    EXPECT_EQ(platform().LastOpenedUrl(), "market://details?id=" + row[1]);
}

TEST_F(NavigationTest, TheOtherGamesButtonLeavesWithTheMainPanelAndComesBackAFifthOfASecondAfterIt) {
    MainMenu* m = menu();
    engine::GameObject* promotion = m->otherGames;
    auto* picture = promotion->GetComponent<OtherGamesButton>()->button;
    EXPECT_TRUE(promotion->activeInHierarchy());
    Press("Options");
    EXPECT_FALSE(promotion->activeSelf());
    EXPECT_FALSE(picture->isActiveAndEnabled());
    Wait(0.5);
    m->OnClickReturnFromOptionMenu();
    Wait(0.15);
    EXPECT_FALSE(promotion->activeSelf());
    Wait(0.1);
    EXPECT_TRUE(promotion->activeSelf());
    EXPECT_TRUE(picture->isActiveAndEnabled());

    // A panel opened before the fifth of a second is up keeps it away.
    m->OnClickGameOption();
    Wait(0.3);
    m->OnClickReturnFromOptionMenu();
    Wait(0.1);
    m->OnClickLanguageMenu();
    Wait(0.3);
    EXPECT_FALSE(promotion->activeSelf());
}

TEST_F(NavigationTest, ChoosingTraditionalChineseRenamesTheRoomsAndLoadsTheirFont) {
    EXPECT_EQ(room(1)->roomLabel->text(), "Room 2");
    Press("Language");
    Wait(0.3);
    EXPECT_EQ(menu()->currentMenu, menu()->languageMenu);
    Press("ChineseT");
    EXPECT_EQ(menu()->language, 1);
    EXPECT_EQ(menu()->currentMenu, menu()->mainMenu);
    EXPECT_EQ(engine::Localization::Shared().language(), "Chinese-T");
    EXPECT_EQ(engine::Prefs::Get().GetInt("GameLanguage", -1), 1);
    EXPECT_EQ(menu()->title->currentTitle, 1);
    ConfigGameRoom* second = room(1);
    EXPECT_EQ(second->roomLabel->text(), "房間 2");
    ASSERT_NE(second->roomLabel->font(), nullptr);
    EXPECT_EQ(second->roomLabel->font()->Name(), "ChineseT-SDF");
    EXPECT_EQ(second->label[3]->font(), second->roomLabel->font());

    Wait(0.3);
    Press("Language");
    Wait(0.3);
    Press("ChineseS");
    EXPECT_EQ(second->roomLabel->text(), "房间 2");
    EXPECT_EQ(second->roomLabel->font()->Name(), "ChineseS-SDF");
    Wait(0.3);
    Press("Language");
    Wait(0.3);
    Press("English");
    EXPECT_EQ(second->roomLabel->text(), "Room 2");
    EXPECT_EQ(second->roomLabel->font()->Name(), "English-SDF");
    EXPECT_EQ(engine::Prefs::Get().GetInt("GameLanguage", -1), 0);
}

}  // namespace
