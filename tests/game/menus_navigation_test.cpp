// Panel changes of the main menu: Escape and the quit confirmation, the store and web links,
// the promotion button, and the language choice.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "camera/object_on_touch.hpp"
#include "device/game_settings_file.hpp"
#include "engine/physics/colliders.hpp"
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

// Starts the menu in its constructor, so a test body can use menu() and room() from its first
// line, with the main panel up.
class NavigationTest : public MenuTest {
protected:
    NavigationTest() { Start(); }
    // Reads the panel's own active flag, which a panel that is still shrinking away may keep for a
    // moment; that is why the tests wait before asking.
    bool Shown(const MenuEffect* panel) const { return panel->gameObject().activeSelf(); }
    // The device manager corrects the screen's shape a second after the start; quick presses
    // must not straddle that.
    void SettleScreen() { Wait(1.2); }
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
    // Confirm puts currentMenu back on the main panel and requests the quit in the same press, so
    // both are read without a wait.
    EXPECT_EQ(m->currentMenu, m->mainMenu);
    EXPECT_TRUE(platform().QuitRequested());
}

TEST_F(NavigationTest, ASecondPressOnAPanelsButtonWhileItGoesDownKeepsTheNextPanelUp) {
    Press("Start");
    // Calls the handler directly, so the repeat arrives whether or not the button would still take
    // a tap.
    menu()->OnClickStartGameRoom();  // Start again, while the main panel is still shrinking away
    Wait(0.5);
    EXPECT_EQ(menu()->currentMenu, menu()->gameRoomMenu);
    EXPECT_TRUE(Shown(menu()->gameRoomMenu));
    EXPECT_FALSE(Shown(menu()->mainMenu));
}

// Quick sequences of Escape, Start, Return and Cancel, each step a moment after the last
// (a panel going down is still drawn while the next comes up).
struct PanelSequence {
    const char* name;
    std::vector<const char*> steps;  // "Escape", or a button name pressed if shown
    // Seconds waited after each step, the last one included: four steps at 0.03 take 0.12 s in
    // all.
    double gap;
};

class PanelSequences : public NavigationTest, public ::testing::WithParamInterface<PanelSequence> {
protected:
    static bool Touchable(const ObjectOnTouch* model) {
        return model->gameObject().GetComponent<engine::BoxCollider>()->enabled();
    }
};

// Runs one sequence, lets the movements end, then checks things that must agree: one active panel,
// which is currentMenu, and rooms that are out and tappable only under the rooms panel.
TEST_P(PanelSequences, LeaveExactlyOnePanelWhoseOwnObjectsAloneTakeTaps) {
    SettleScreen();
    for (const char* step : GetParam().steps) {
        // The view makes this a comparison of characters; two const char pointers would be
        // compared by address.
        if (std::string_view(step) == "Escape") {
            PressEscape();
        } else {
            PressIfShown(step);
        }
        Wait(GetParam().gap);
    }
    Wait(0.6);
    MainMenu* m = menu();
    int shown = 0;
    for (const MenuEffect* panel :
         {m->mainMenu, m->gameRoomMenu, m->roomStateMenu, m->optionMenu, m->languageMenu, m->quitGameMenu}) {
        shown += Shown(panel) ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    // With the count at 1, this also says that no panel other than currentMenu is left up.
    EXPECT_TRUE(Shown(m->currentMenu));
    // No sequence taps a room, so an open room is not an expected end and one flag serves all six
    // rooms.
    const bool roomsUp = m->currentMenu == m->gameRoomMenu;
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(room(r)->transform().position() != room(r)->hiddenPosition, roomsUp) << r;
        EXPECT_EQ(Touchable(room(r)->board), roomsUp) << r;
    }
    if (m->currentMenu == m->mainMenu) {
        // Where a room of the rooms panel would stand, beside the main card.
        const glm::vec3 shownAt{room(0)->hiddenPosition.x, 0.0f, room(0)->hiddenPosition.z};
        // Moves only the model and leaves its collider as it was. A collider still on would let
        // the tap open the room and change currentMenu, which the check below would catch.
        room(0)->transform().SetPosition(shownAt);
        Tap(room(0)->board);
        room(0)->Hidden();
        Wait(0.3);
        EXPECT_EQ(m->currentMenu, m->mainMenu);
    }
}

// The last argument names each case after its name field; googletest needs those names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelSequences,
    ::testing::Values(PanelSequence{"EscapeAsTheRoomsComeUpThenCancel", {"Start", "Escape", "Cancel"}, 0.05},
                      PanelSequence{"StartOnTheCardGoingDownThenCancel", {"Escape", "Start", "Cancel"}, 0.03},
                      PanelSequence{"StartThenReturnAtOnce", {"Start", "Return", "Escape", "Cancel"}, 0.03},
                      PanelSequence{"EscapeTwiceThenStart", {"Escape", "Escape", "Start", "Return"}, 0.05},
                      PanelSequence{"CancelThenStartAtOnce", {"Escape", "Cancel", "Start", "Escape"}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, ARoomReturnedFromAtOnceLeavesTheRoomsPanelWhole) {
    SettleScreen();
    Press("Start");
    Wait(0.3);
    Tap(room(2)->board);
    // Stops here if the room did not open, because Return exists on more than one panel and the
    // next press would then test something else.
    ASSERT_EQ(menu()->currentMenu, menu()->roomStateMenu);
    Press("Return");  // the open room's, within the rooms panel's going down
    Wait(0.5);
    EXPECT_EQ(menu()->currentMenu, menu()->gameRoomMenu);
    EXPECT_TRUE(Shown(menu()->gameRoomMenu));
    EXPECT_FALSE(Shown(menu()->roomStateMenu));
    Press("Return");
    Wait(0.3);
    EXPECT_EQ(menu()->currentMenu, menu()->mainMenu);
}

TEST_F(NavigationTest, TheLanguagePanelMarksTheLanguageInUse) {
    // The languages whose button shows its "Current" mark.
    const auto marked = [] {
        std::vector<int> on;
        int k = 0;
        // Indices follow the order of this list: 0 for English, 1 for ChineseT and 2 for ChineseS.
        // A button or mark that is not found counts as unmarked, and k still moves on so the later
        // indices stay right.
        for (const char* button : {"English", "ChineseT", "ChineseS"}) {
            const engine::GameObject* object =
                engine::GameObject::Find(std::string("UI Root/MainMenuUI/Language Panel/Card/") + button);
            const engine::Transform* mark = object ? object->transform().Find("Current") : nullptr;
            if (mark && mark->gameObject().activeInHierarchy()) on.push_back(k);
            ++k;
        }
        return on;
    };
    Press("Language");
    Wait(0.3);
    EXPECT_EQ(marked(), std::vector<int>{0});
    Press("ChineseS");
    Wait(0.3);
    // Choosing a language goes back to the main panel, so the language panel has to be opened
    // again to see the mark move.
    Press("Language");
    Wait(0.3);
    EXPECT_EQ(marked(), std::vector<int>{2});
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
    // A negative index would become a huge number in the cast below, so the test has to stop here.
    ASSERT_GE(promotion->index, 0);
    const auto& row = promotion->gameLink[static_cast<std::size_t>(promotion->index)];
    // row[0] is the sprite name of the promoted app and row[1] its package; the game must not
    // promote itself.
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
    // 0.15 s after the return is short of the 0.2 s delay; the next wait makes it 0.25 s, past it.
    EXPECT_FALSE(promotion->activeSelf());
    Wait(0.1);
    EXPECT_TRUE(promotion->activeSelf());
    EXPECT_TRUE(picture->isActiveAndEnabled());

    // A panel opened before the fifth of a second is up keeps it away.
    m->OnClickGameOption();
    Wait(0.3);
    m->OnClickReturnFromOptionMenu();
    Wait(0.1);
    // Opens at 0.1 s, inside the delay. By the check 0.4 s have passed since the return, so a show
    // that was still pending would have come.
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
    // The same room object is kept through all three choices, since a language change relabels the
    // rooms in place.
    ConfigGameRoom* second = room(1);
    EXPECT_EQ(second->roomLabel->text(), "房間 2");
    ASSERT_NE(second->roomLabel->font(), nullptr);
    EXPECT_EQ(second->roomLabel->font()->Name(), "ChineseT-SDF");
    // Compares the font objects themselves: the seat label must share the room label's font, not
    // merely have one of the same name.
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
