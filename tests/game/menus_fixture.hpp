#pragma once
// The "MainMenu" scene run headless, as the program runs it: the string table and build
// settings from the assets folder, a settings store that outlives restarts, and presses, taps
// and keys through the real input path. The menu is built by the real wiring, from plain looks
// (buttons of plain sprites by the game's names and places, rooms of boxes at the game's room
// places, no pictures and no fonts but those the menu itself loads), or from the game's own
// art for tests about the real scene; "GameScene" is the game's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/input/keys.hpp"
#include "engine/platform/null_platform.hpp"

class ConfigGameRoom;
class MainMenu;
class ObjectOnTouch;

namespace menutest {

enum class MenuArt { Plain, Real };

class MenuTest : public ::testing::Test {
protected:
    explicit MenuTest(MenuArt art = MenuArt::Plain);
    ~MenuTest() override;

    // A new run of the program (new engine, same store) on this screen and system language,
    // loaded into "MainMenu".
    void Start(engine::platform::Size screen = {1080, 1920},
               engine::platform::SystemLanguage language = engine::platform::SystemLanguage::Other);
    void Wait(double seconds);

    // A mouse click at a screen point: pressed in one frame, released in the next.
    void Click(glm::vec2 screen);
    // Clicks the shown button whose object is named `name`; fails the test when none is shown.
    void Press(std::string_view name);
    // Clicks it when one is shown; false (and no click) otherwise.
    bool PressIfShown(std::string_view name);
    // Clicks where a room's model is drawn through the menu camera.
    void Tap(const ObjectOnTouch* model);
    void PressEscape();
    // A real key press: down in one frame, up in the next.
    void PressKey(engine::input::Key key);
    // Opens the rooms panel and then room `index` (its board tapped), and waits for it to zoom in.
    void OpenRoom(int index);

    MainMenu* menu() const;
    ConfigGameRoom* room(int index) const;
    engine::Engine& engine() { return *engine_; }
    engine::platform::NullPlatform& platform() { return *platform_; }
    // The text of the named string-table key in the current language.
    static std::string Text(std::string_view key);

private:
    MenuArt art_;
    std::unique_ptr<engine::Engine> engine_;
    engine::platform::NullPlatform* platform_ = nullptr;
};

}  // namespace menutest
