// The main menu from the keyboard through real key presses: the focus over the current
// panel's buttons, the rooms and the open room's corners, Enter and Space pressing them, and
// the quit question answered by Enter.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <SDL_events.h>

#include "camera/object_on_touch.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/key_focus.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus_fixture.hpp"
#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"
#include "scene/menu_effect.hpp"

namespace {

using engine::input::Key;
using menutest::MenuTest;

class MenuKeys : public MenuTest {
protected:
    MenuKeys() { Start(); }
    engine::ui::KeyFocus& Focus() const { return *menu()->gameObject().GetComponent<engine::ui::KeyFocus>(); }
    // The focused button's object name, or "" for a model or nothing.
    std::string FocusedButton() const {
        for (engine::ui::Button* b : menu()->root->gameObject().GetComponentsInChildren<engine::ui::Button>()) {
            if (b == Focus().focused()) return b->gameObject().name();
        }
        return "";
    }
    // Tabs until `wanted` is focused; false when a round of Tabs never reaches it.
    bool TabTo(const void* wanted) {
        for (int k = 0; k < 24; ++k) {
            PressKey(Key::Tab);
            if (Focus().focused() == wanted) return true;
        }
        return false;
    }
    std::set<std::string> ButtonsTabbed(int presses) {
        std::set<std::string> names;
        for (int k = 0; k < presses; ++k) {
            PressKey(Key::Tab);
            names.insert(FocusedButton());
        }
        return names;
    }
};

TEST_F(MenuKeys, TheFirstKeyFocusesTheTopButtonAndEnterPressesIt) {
    EXPECT_EQ(Focus().focused(), nullptr);
    PressKey(Key::Down);
    EXPECT_EQ(FocusedButton(), "Start");
    EXPECT_TRUE(Focus().ringShown());
    PressKey(Key::Down);  // the row under the wide button, not the Quit button below it
    EXPECT_EQ(FocusedButton(), "Options");
    PressKey(Key::Right);
    EXPECT_EQ(FocusedButton(), "Language");
    PressKey(Key::Return);
    Wait(0.3);
    EXPECT_EQ(menu()->currentMenu, menu()->languageMenu);
}

// Keys typed faster than the frames come, as SDL's events of a single frame: each Tab moves
// the focus one step, as the same Tabs a frame apart do.
TEST_F(MenuKeys, TabsTypedWithinOneFrameEachMoveTheFocus) {
    const auto typeInOneFrame = [this](int tabs) {
        for (int k = 0; k < tabs; ++k) {
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event event{};
                event.type = type;
                event.key.keysym.sym = SDLK_TAB;
                platform().PostEvent(event);
            }
        }
        for (int frame = 0; frame < tabs + 1; ++frame) engine().StepFixed();
        return FocusedButton();
    };
    std::vector<std::string> typed;
    std::vector<std::string> apart;
    for (int tabs = 1; tabs <= 3; ++tabs) {
        Start();
        PressKey(Key::Down);
        typed.push_back(typeInOneFrame(tabs));
        Start();
        PressKey(Key::Down);
        for (int k = 0; k < tabs; ++k) PressKey(Key::Tab);
        apart.push_back(FocusedButton());
    }
    EXPECT_EQ(typed, apart);
    EXPECT_EQ(std::set<std::string>(apart.begin(), apart.end()).size(), 3u) << "each Tab reaches another button";
}

TEST_F(MenuKeys, EveryPanelOffersOnlyItsOwnButtons) {
    MainMenu* m = menu();
    const struct {
        const char* open;  // the main panel's button that opens it
        MenuEffect* MainMenu::*panel;
        std::set<std::string> buttons;
    } cases[] = {
        {"Options", &MainMenu::optionMenu, {"Music", "Sound", "View", "LongJump", "Return"}},
        {"Language", &MainMenu::languageMenu, {"English", "ChineseT", "ChineseS", "Return"}},
        {"Quit", &MainMenu::quitGameMenu, {"Cancel", "Confirm"}},
    };
    for (const auto& c : cases) {
        Press(c.open);
        Wait(0.3);
        ASSERT_EQ(m->currentMenu, m->*c.panel) << c.open;
        EXPECT_EQ(ButtonsTabbed(12), c.buttons) << c.open;
        m->SwitchToMenu(m->mainMenu);
        Wait(0.3);
    }
}

TEST_F(MenuKeys, ArrowsReachTheRoomsAndTheOpenRoomsCornersWhichEnterAndSpacePress) {
    MainMenu* m = menu();
    Press("Start");
    Wait(0.5);
    ASSERT_TRUE(TabTo(room(2)->board));
    PressKey(Key::Return);
    Wait(0.5);
    ASSERT_EQ(m->currentMenu, m->roomStateMenu);
    EXPECT_EQ(room(2)->transform().position(), ConfigGameRoom::kOpenPosition);
    // The corners of the open room only, and the panel's buttons.
    std::set<const void*> corners;
    for (int k = 0; k < 12; ++k) {
        PressKey(Key::Tab);
        for (int other = 0; other < 6; ++other) {
            for (ObjectOnTouch* corner : room(other)->corner) {
                if (corner == Focus().focused()) {
                    EXPECT_EQ(other, 2);
                    corners.insert(corner);
                }
            }
        }
    }
    EXPECT_EQ(corners.size(), 6u);
    const int before = room(2)->players[1];
    ASSERT_TRUE(TabTo(room(2)->corner[1]));
    PressKey(Key::Space);
    EXPECT_EQ(room(2)->players[1], (before + 1) % (ConfigGameRoom::kEmptySeat + 1));
    // An arrow from a corner goes to another corner or button, never nowhere.
    PressKey(Key::Up);
    EXPECT_NE(Focus().focused(), nullptr);
}

TEST_F(MenuKeys, EnterConfirmsTheQuitQuestionAndEscapeStillCancelsIt) {
    MainMenu* m = menu();
    PressEscape();
    Wait(0.3);
    ASSERT_EQ(m->currentMenu, m->quitGameMenu);
    PressEscape();
    Wait(0.3);
    EXPECT_EQ(m->currentMenu, m->mainMenu);
    EXPECT_FALSE(platform().QuitRequested());
    // Enter with nothing focused on the main panel does nothing.
    PressKey(Key::Return);
    EXPECT_EQ(m->currentMenu, m->mainMenu);
    PressEscape();
    Wait(0.3);
    PressKey(Key::Return);
    EXPECT_TRUE(platform().QuitRequested());
}

}  // namespace
