// The main menu's start: settings, language on the first and later runs, first-run seating
// and the fitting of the menu camera to the screen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "camera/object_on_touch.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/renderable.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus_fixture.hpp"
#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"
#include "menus/title_control.hpp"
#include "support/fault_vfs.hpp"

namespace {

using engine::platform::SystemLanguage;
using menutest::MenuTest;

using StartTest = MenuTest;

// The seats each room is given on the first run.
constexpr std::array<std::array<int, 6>, 6> presets{{{0, 4, 4, 1, 4, 4},
                                                     {0, 4, 4, 0, 4, 4},
                                                     {4, 2, 4, 0, 4, 2},
                                                     {0, 4, 0, 4, 0, 4},
                                                     {0, 1, 4, 1, 0, 4},
                                                     {0, 1, 3, 0, 1, 3}}};

std::array<int, 6> Stored(int room) {
    std::array<int, 6> codes{};
    for (int seat = 0; seat < 6; ++seat) {
        codes[static_cast<std::size_t>(seat)] =
            engine::Prefs::Get().GetInt("Rm-" + std::to_string(room) + "P" + std::to_string(seat), -9);
    }
    return codes;
}

TEST_F(StartTest, AFirstRunOnATraditionalChineseSystemTakesItsLanguageAndStoresThePresets) {
    Start({1080, 1920}, SystemLanguage::TraditionalChinese);
    MainMenu* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->language, 1);
    EXPECT_EQ(engine::Localization::Shared().language(), "Chinese-T");
    EXPECT_EQ(m->title->currentTitle, 1);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(m->title->title[t]->activeSelf(), t == 1) << t;
    EXPECT_EQ(engine::Prefs::Get().GetInt("Initialized", 0), 1);
    EXPECT_EQ(engine::Prefs::Get().GetInt("GameLanguage", -1), 1);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(Stored(r), presets[static_cast<std::size_t>(r)]) << "room " << r;
        EXPECT_EQ(room(r)->players, presets[static_cast<std::size_t>(r)]) << "room " << r;
    }
    // Room 1's empty seats wear the empty material, its occupied ones the other.
    for (int seat = 0; seat < 6; ++seat) {
        const auto* renderer = room(0)->corner[static_cast<std::size_t>(seat)]->gameObject().GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(renderer->material, presets[0][static_cast<std::size_t>(seat)] == 4 ? room(0)->unselectMaterial
                                                                                       : room(0)->selectMaterial);
    }
    EXPECT_EQ(m->currentMenu, m->mainMenu);
}

// What is wrong with a store left by a first run that chose Traditional Chinese from the
// system and then Simplified Chinese on the panel; empty when it holds a whole state.
std::string CheckWhole(engine::KeyValueStore& store) {
    std::string problems;
    const bool initialized = store.GetInt("Initialized", 0) == 1;
    for (int r = 0; r < 6; ++r) {
        for (int seat = 0; seat < 6; ++seat) {
            const std::string key = "Rm-" + std::to_string(r) + "P" + std::to_string(seat);
            const int expected = initialized ? presets[static_cast<std::size_t>(r)][static_cast<std::size_t>(seat)] : -1;
            if (store.GetInt(key, -1) != expected) problems += key + " is " + std::to_string(store.GetInt(key, -1)) + "; ";
        }
    }
    const int chosen = store.GetInt("GameLanguage", -1);
    const std::string name = store.GetString("Language", "none");
    const bool pair = (chosen == -1 && name == "none" && !initialized) || (chosen == 1 && name == "Chinese-T") ||
                      (chosen == 2 && name == "Chinese-S");
    if (!pair) problems += "the languages are " + std::to_string(chosen) + " and " + name + "; ";
    return problems;
}

// A run killed on entering any one of its syncs leaves the first run's settings, and the
// language pair, all old or all new.
TEST_F(StartTest, AKillAtAnySyncLeavesTheFirstRunAndTheLanguageWhole) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("sternhalma-menu-kill-" + std::to_string(getpid()));
    bool finished = false;
    int sync = 1;
    for (; !finished && sync < 400; ++sync) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const pid_t child = fork();
        if (child == 0) {
            engine::prefs_test::FaultVfs faults;
            faults.KillAtSync(sync);
            engine::Prefs::Install(engine::KeyValueStore::Open(folder / "settings.sqlite"));
            // The program's own handler: the interface's language goes to the store.
            engine::Localization::Shared().SetLanguageChangedHandler(
                [](const std::string& language) { engine::Prefs::Get().SetString("Language", language); });
            Start({1080, 1920}, SystemLanguage::TraditionalChinese);
            Press("Language");
            Wait(0.3);
            Press("ChineseS");
            _exit(menu()->language == 2 ? 0 : 3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        finished = WIFEXITED(status);
        EXPECT_TRUE(finished ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == SIGKILL) << "sync " << sync;
        auto store = engine::KeyValueStore::Open(folder / "settings.sqlite");
        EXPECT_EQ(CheckWhole(*store), "") << "killed at sync " << sync;
    }
    fs::remove_all(folder);
    std::printf("first run and language change killed at each of their %d syncs\n", sync - 2);
    EXPECT_TRUE(finished) << "the run still syncs after " << sync << " syncs";
}

TEST_F(StartTest, ASecondRunKeepsTheSeatingAndTheChosenLanguage) {
    Start();
    EXPECT_EQ(menu()->language, 0);
    Press("Language");
    Wait(0.3);
    Press("ChineseS");
    Wait(0.3);
    OpenRoom(0);
    Tap(room(0)->corner[1]);  // empty -> human
    Press("Return");          // the seating is stored on the way out
    Wait(0.3);

    engine::Localization::Shared().SetLanguage("English");  // a later run never sets it itself
    Start({1080, 1920}, SystemLanguage::TraditionalChinese);
    EXPECT_EQ(menu()->language, 2);
    EXPECT_EQ(menu()->title->currentTitle, 2);
    EXPECT_EQ(engine::Localization::Shared().language(), "English");
    EXPECT_EQ(room(0)->players, (std::array<int, 6>{0, 0, 4, 1, 4, 4}));
    EXPECT_EQ(room(1)->players, (std::array<int, 6>{0, 4, 4, 0, 4, 4}));

    // A stored language other than 1 or 2 reads as English.
    engine::Prefs::Get().SetInt("GameLanguage", 7);
    Start();
    EXPECT_EQ(menu()->language, 0);
}

struct Screen {
    engine::platform::Size size;
    int layoutWidth;
    float horizontalView;
};

TEST_F(StartTest, WideScreensGetTheWideLayoutAndTheWiderView) {
    for (const Screen& s : {Screen{{1536, 2048}, 1100, 75.0f}, Screen{{1080, 1920}, 1080, 63.0f},
                            Screen{{768, 1024}, 1100, 75.0f}, Screen{{1000, 1410}, 1080, 63.0f}}) {
        Start(s.size);
        const MainMenu* m = menu();
        EXPECT_EQ(m->root->manualWidth, s.layoutWidth) << s.size.width;
        EXPECT_FLOAT_EQ(m->hFieldOfView, s.horizontalView) << s.size.width;
        // The fitted vertical view shows exactly that horizontal view at the screen's shape.
        const float aspect = static_cast<float>(s.size.width) / static_cast<float>(s.size.height);
        const float halfWidth = std::tan(m->mainCam->fieldOfView() * 0.5f * 3.14159265f / 180.0f) * aspect;
        EXPECT_NEAR(std::atan(halfWidth) * 2.0f * 180.0f / 3.14159265f, s.horizontalView, 1e-3f) << s.size.width;
    }
}

// A phone turned sideways: the wide layout, and a view 1.3 times as high as a square screen's,
// so that an open room fits between the words above it and Play below.
TEST_F(StartTest, AScreenWiderThanTallShowsMoreThanASquaresHeight) {
    Start({1688, 780});
    const MainMenu* m = menu();
    EXPECT_EQ(m->root->manualWidth, 1100);
    const float halfHeight = std::tan(m->mainCam->fieldOfView() * 0.5f * 3.14159265f / 180.0f);
    EXPECT_NEAR(halfHeight, std::tan(75.0f * 0.5f * 3.14159265f / 180.0f) * 1.3f, 1e-4f);
}

}  // namespace
