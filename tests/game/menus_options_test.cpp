// The options panel: captions by switch state and the four toggles, stored inverted.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/localized_label.hpp"
#include "game/menus_fixture.hpp"
#include "menus/game_state_manager.hpp"
#include "menus/main_menu.hpp"
#include "menus/main_option_menu.hpp"
#include "scene/menu_effect.hpp"

namespace {

using menutest::MenuTest;

class OptionsTest : public MenuTest {
protected:
    // Needs the main panel up, as it goes through its Options button.
    MainOptionMenu* OpenOptions() {
        Press("Options");
        Wait(0.3);
        return menu()->optionMenu->gameObject().GetComponent<MainOptionMenu>();
    }
    // Gathers the caption keys in the order music, sound, view, rule, so that one comparison
    // covers all four.
    static std::array<std::string, 4> Keys(const MainOptionMenu* o) {
        return {o->MusicKey->key, o->SoundKey->key, o->ViewKey->key, o->ruleKey->key};
    }
};

TEST_F(OptionsTest, AFreshInstallShowsEverySwitchOn) {
    Start();
    const MainOptionMenu* options = OpenOptions();
    EXPECT_EQ(Keys(options), (std::array<std::string, 4>{"k_musicOn", "k_soundOn", "k_3dViewOn", "k_longJump"}));
    EXPECT_EQ(options->MusicKey->label()->text(), Text("k_musicOn"));
}

TEST_F(OptionsTest, EachToggleFlipsAndStoresItsSwitchAndTheCaptionsFollowTheStoreAfterARestart) {
    Start();
    const MainOptionMenu* options = OpenOptions();
    Press("LongJump");
    // The store holds 1 for off and 0 for on: the first press on a fresh install writes 1 and
    // makes LongJumpState() false, the second writes 0 again.
    EXPECT_EQ(engine::Prefs::Get().GetInt("LongJumpState", -1), 1);
    EXPECT_FALSE(GameStateManager::share()->LongJumpState());
    EXPECT_EQ(options->ruleKey->key, "k_noLongJump");
    EXPECT_EQ(options->ruleKey->label()->text(), Text("k_noLongJump"));
    Press("LongJump");
    EXPECT_EQ(engine::Prefs::Get().GetInt("LongJumpState", -1), 0);
    EXPECT_EQ(options->ruleKey->key, "k_longJump");

    Press("Music");
    Press("Sound");
    Press("View");
    // The rule was pressed twice and so is on again, while the other three were pressed once and
    // are off.
    EXPECT_EQ(Keys(options), (std::array<std::string, 4>{"k_musicOff", "k_soundOff", "k_3dViewOff", "k_longJump"}));
    for (const char* key : {"MuiscState", "SoundState", "Full3DViewState"}) EXPECT_EQ(engine::Prefs::Get().GetInt(key, -1), 1) << key;

    // Starting again without clearing the store stands for a restart; the panel is fetched anew,
    // as the earlier pointer belongs to the earlier menu.
    Start();
    EXPECT_EQ(Keys(OpenOptions()), (std::array<std::string, 4>{"k_musicOff", "k_soundOff", "k_3dViewOff", "k_longJump"}));
}

}  // namespace
