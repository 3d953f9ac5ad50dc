#include "game/menus_fixture.hpp"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "camera/object_on_touch.hpp"
#include "camera/simple_touch_control.hpp"
#include "content/scenes.hpp"
#include "device/game_settings_file.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"

namespace menutest {
namespace {

std::filesystem::path Assets() {
    const char* assets = std::getenv("STERNHALMA_ASSETS");
    return assets ? assets : STERNHALMA_SOURCE_ASSETS;
}

void Collect(engine::Transform& t, std::string_view name, std::vector<engine::ui::Button*>& out) {
    if (t.gameObject().name() == name) {
        if (auto* b = t.gameObject().GetComponent<engine::ui::Button>(); b && b->isActiveAndEnabled()) out.push_back(b);
    }
    for (engine::Transform* child : t.children()) Collect(*child, name, out);
}

}  // namespace

MenuTest::MenuTest() {
    engine::Prefs::Install(engine::KeyValueStore::OpenInMemory());
    GameSettingsFile::Install(BuildSettings::Load(Assets() / "config.ini"));
    // The language survives runs in the store, as the program keeps it.
    auto table = std::make_unique<engine::Localization>("English");
    table->Load(Assets() / "strings.csv");
    engine::Localization::Install(std::move(table));
}

MenuTest::~MenuTest() {
    engine_.reset();
    engine::Localization::Install(nullptr);
    GameSettingsFile::Install({});
    engine::Prefs::Install(nullptr);
}

void MenuTest::Start(engine::platform::Size screen, engine::platform::SystemLanguage language) {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    auto owned = std::make_unique<engine::platform::NullPlatform>();
    platform_ = owned.get();
    platform_->SetScreenSize(screen);
    platform_->SetSystemLanguage(language);
    engine_->AddSystem(std::make_unique<engine::PlatformSystem>(std::move(owned)));
    engine::InputSystem::Get();
    engine::TweenSystem::Get();
    engine::RenderSystem::Get();
    content::RegisterScenes(engine_->scenes(), {Assets()});
    engine_->LoadSceneNow("MainMenu");
    engine_->StepFixed();
}

void MenuTest::Wait(double seconds) { engine_->RunSeconds(seconds); }

void MenuTest::Click(glm::vec2 screen) {
    engine::InputSystem::Get().Queue([screen](engine::input::Input& in) {
        in.MoveMouse(screen);
        in.PressButton(engine::input::MouseButton::Left);
    });
    engine_->StepFixed();
    engine::InputSystem::Get().Queue([](engine::input::Input& in) { in.ReleaseButton(engine::input::MouseButton::Left); });
    engine_->StepFixed();
}

void MenuTest::Press(std::string_view name) { ASSERT_TRUE(PressIfShown(name)) << "no button " << name << " is shown"; }

bool MenuTest::PressIfShown(std::string_view name) {
    std::vector<engine::ui::Button*> shown;
    for (engine::GameObject* root : engine_->world().rootObjects()) Collect(root->transform(), name, shown);
    if (shown.empty()) return false;
    engine::ui::Button* button = shown.back();
    auto* root = button->gameObject().GetComponentInParent<engine::ui::UIRoot>();
    const auto rect = button->HitRect();
    if (!root || !rect) return false;
    const glm::vec3 world = button->transform().TransformPoint({(rect->min + rect->max) * 0.5f, 0.0f});
    Click(glm::vec2(root->camera()->WorldToScreenPoint(world)));
    return true;
}

void MenuTest::Tap(const ObjectOnTouch* model) {
    const engine::Camera* camera = engine::GameObject::Find("Menu Camera")->GetComponent<SimpleTouchControl>()->cam;
    Click(glm::vec2(camera->WorldToScreenPoint(model->transform().position())));
}

void MenuTest::PressEscape() { PressKey(engine::input::Key::Escape); }

void MenuTest::PressKey(engine::input::Key key) {
    engine::InputSystem::Get().Queue([key](engine::input::Input& in) { in.PressKey(key); });
    engine_->StepFixed();
    engine::InputSystem::Get().Queue([key](engine::input::Input& in) { in.ReleaseKey(key); });
    engine_->StepFixed();
}

void MenuTest::OpenRoom(int index) {
    Press("Start");
    Wait(0.3);
    Tap(room(index)->board);
    Wait(0.3);
}

MainMenu* MenuTest::menu() const {
    engine::GameObject* object = engine::GameObject::Find("UI Root/MainMenuUI");
    return object ? object->GetComponent<MainMenu>() : nullptr;
}

ConfigGameRoom* MenuTest::room(int index) const {
    engine::GameObject* object = engine::GameObject::Find("Rooms/Room" + std::to_string(index));
    return object ? object->GetComponent<ConfigGameRoom>() : nullptr;
}

std::string MenuTest::Text(std::string_view key) { return engine::Localization::Shared().Get(key); }

}  // namespace menutest
