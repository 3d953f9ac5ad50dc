/*
 * Runs the menu scene without a window and drives it the way a player would. The constructor
 * installs the preferences store, build settings and string table as shared state, and Start then
 * puts a fresh engine on top of them, so Start has to come before any press, tap, wait or lookup.
 * Presses and taps find a widget or model, project it to a screen point and queue mouse input that
 * the following frames consume. For the plain look, small builders fill parts structures with bare
 * objects, and BuildMainMenu receives those builders as a MainMenuArt.
 */
#include "game/menus_fixture.hpp"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "camera/object_on_touch.hpp"
#include "camera/simple_touch_control.hpp"
#include "content/game_scene.hpp"
#include "content/main_menu_scene.hpp"
#include "content/menu_stage.hpp"
#include "content/option_toggles.hpp"
#include "content/room_art.hpp"
#include "content/scenes.hpp"
#include "device/game_settings_file.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/material.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/plain_widgets.hpp"
#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"
#include "menus/main_menu_wiring.hpp"

namespace menutest {
namespace {

// The environment variable wins over the built-in path whenever it is set, even to an empty
// string.
std::filesystem::path Assets() {
    const char* assets = std::getenv("STERNHALMA_ASSETS");
    return assets ? assets : STERNHALMA_SOURCE_ASSETS;
}

// Walks the tree depth first, parent before children, so matches land in `out` in tree order and
// PressIfShown can take the last. The walk goes on below a match, and a button that is inactive or
// disabled is left out even if its name fits.
void Collect(engine::Transform& t, std::string_view name, std::vector<engine::ui::Button*>& out) {
    if (t.gameObject().name() == name) {
        if (auto* b = t.gameObject().GetComponent<engine::ui::Button>(); b && b->isActiveAndEnabled()) out.push_back(b);
    }
    for (engine::Transform* child : t.children()) Collect(*child, name, out);
}

using engine::GameObject;
using engine::Transform;

GameObject* MakePanel(Transform* parent, const char* name, bool shown) {
    GameObject* panel = plain::Widget(parent, name, {0.0f, 0.0f});
    panel->SetActive(shown);
    return panel;
}

// A pickable model: a box on its own object, with the renderer whose material a seat wears.
ObjectOnTouch* MakePickable(Transform* parent, const char* name, glm::vec3 position, glm::vec3 box, int index) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition(position);
    object->AddComponent<engine::MeshRenderer>();
    // The box starts disabled, so the model cannot be picked until other code enables its
    // collider.
    object->AddComponent<engine::BoxCollider>(box)->SetEnabled(false);
    auto* pickable = object->AddComponent<ObjectOnTouch>();
    // A corner carries its seat number and the board carries kBoardIndex, which is how the two
    // kinds of model are told apart.
    pickable->index = index;
    return pickable;
}

engine::TextMesh* MakeText(Transform* parent, const std::string& name) {
    return GameObject::Create(name, parent)->AddComponent<engine::TextMesh>();
}

// A room at the game's place for it: a flat board box the size of the room's mat, the six
// corners raised a little above it round its middle, and text meshes with no font.
RoomParts PlainRoom(int index, int columns, Transform* rooms) {
    RoomParts parts;
    parts.object = GameObject::Create("Room" + std::to_string(index), rooms);
    // The room starts at its hidden place in the grid, so the column count has to fit the screen
    // the menu is built for.
    parts.object->transform().SetPosition(content::menu_stage::HiddenPosition(index, columns));
    Transform* room = &parts.object->transform();
    const glm::vec2 footprint = content::room_art::Footprint();
    parts.board = MakePickable(room, "Board", {0.0f, 0.0f, 0.0f}, {footprint.x, 0.2f, footprint.y}, ConfigGameRoom::kBoardIndex);
    for (int seat = 0; seat < ConfigGameRoom::kSeatCount; ++seat) {
        // The step is a sixth of a turn in radians. Seat 0 lands at x 0, z -1.1, seat 1 at about x
        // 0.95, z -0.55, and seat 3 directly opposite seat 0 at z 1.1.
        const float angle = 1.0471976f * static_cast<float>(seat);
        const glm::vec3 at{1.1f * std::sin(angle), 0.3f, -1.1f * std::cos(angle)};
        parts.corner[static_cast<std::size_t>(seat)] = MakePickable(room, "Corner", at, {0.7f, 0.2f, 0.7f}, seat);
        parts.label[static_cast<std::size_t>(seat)] = MakeText(room, "Label" + std::to_string(seat));
    }
    parts.background = {GameObject::Create("Mat", room)};
    parts.roomLabel = MakeText(room, "Name");
    // Both materials keep their default contents, so only their identity tells a selected corner
    // from an unselected one. Each room gets its own pair.
    parts.selectMaterial = std::make_shared<engine::render::Material>();
    parts.unselectMaterial = std::make_shared<engine::render::Material>();
    return parts;
}

// The titles of all languages share one spot, so just the one at index 0 starts active; otherwise
// they would lie on top of each other.
TitleParts PlainTitle(Transform* menuUI) {
    TitleParts parts;
    parts.object = plain::Widget(menuUI, "Title", {0.0f, 700.0f});
    for (std::size_t language = 0; language < parts.titles.size(); ++language) {
        parts.titles[language] = plain::Widget(&parts.object->transform(), "Title", {0.0f, 0.0f});
        parts.titles[language]->SetActive(language == 0);
    }
    return parts;
}

// The game's panels and buttons by name, at the game's places within a 1080 by 1920 layout:
// the main card's wide Start over two rows of half-width buttons over a wide Quit, the
// promotion and the play button at the bottom, the corner Return buttons at the top left.
MainMenuParts PlainInterface(Transform* ui) {
    // Places are centres measured from the middle of the layout, so x runs from -540 to 540 and y
    // from -960 to 960. Two half-width buttons at -160 and 160 cover -315 to -5 and 5 to 315,
    // which lines up with the edges of a 630 wide button and leaves a gap of 10.
    constexpr glm::vec2 kWide{630.0f, 124.0f}, kHalf{310.0f, 100.0f}, kRound{112.0f, 112.0f};
    constexpr glm::vec2 kCorner{-440.0f, 860.0f}, kBottom{0.0f, -840.0f};
    constexpr float kLeft = -160.0f, kRight = 160.0f;
    MainMenuParts parts;
    parts.otherGames = plain::Widget(ui, "OtherGames", kBottom);
    parts.otherGames->SetActive(false);
    parts.otherGamesCaption = plain::Widget(&parts.otherGames->transform(), "Caption", {60.0f, 0.0f});
    GameObject* picture = plain::Widget(&parts.otherGames->transform(), "Picture", {-190.0f, 0.0f});
    parts.otherGamesPicture = picture->AddComponent<engine::ui::Sprite>();
    parts.otherGamesPicture->SetSize({118.0f, 118.0f});

    // The one panel that starts shown; the others are made hidden and wait for the menu to open
    // them.
    parts.mainPanel = MakePanel(ui, "Main Panel", true);
    Transform* main = &parts.mainPanel->transform();
    parts.continueButton = plain::Button(main, "Continue", {0.0f, 390.0f}, kWide);
    parts.startButton = plain::Button(main, "Start", {0.0f, 178.0f}, kWide);
    parts.optionsButton = plain::Button(main, "Options", {kLeft, 40.0f}, kHalf);
    parts.languageButton = plain::Button(main, "Language", {kRight, 40.0f}, kHalf);
    parts.reviewButton = plain::Button(main, "Review", {kLeft, -80.0f}, kHalf);
    parts.moreGamesButton = plain::Button(main, "MoreGames", {kRight, -80.0f}, kHalf);
    parts.quitButton = plain::Button(main, "Quit", {0.0f, -202.0f}, {630.0f, 92.0f});
    parts.privacyLink = plain::Button(main, "Privacy", {0.0f, -370.0f}, {320.0f, 70.0f});

    parts.roomsPanel = MakePanel(ui, "Rooms Panel", false);
    // Several panels have a button named "Return". Tests can still press it by that name because
    // hidden buttons are skipped in the search.
    parts.roomsReturnButton = plain::Button(&parts.roomsPanel->transform(), "Return", kCorner, kRound);
    parts.roomPanel = MakePanel(ui, "Room Panel", false);
    parts.roomReturnButton = plain::Button(&parts.roomPanel->transform(), "Return", kCorner, kRound);
    parts.playButton = plain::Button(&parts.roomPanel->transform(), "Play", kBottom, {520.0f, 124.0f});

    parts.optionsPanel = MakePanel(ui, "Options Panel", false);
    // The game's own four switches, as the options panel carries them.
    content::CreateOptionToggles(parts.optionsPanel, &parts.optionsPanel->transform(),
                                 {{0.0f, 170.0f}, 118.0f, {630.0f, 100.0f}});
    parts.optionsReturnButton = plain::Button(&parts.optionsPanel->transform(), "Return", {0.0f, -340.0f}, kHalf);

    parts.languagePanel = MakePanel(ui, "Language Panel", false);
    GameObject* card = plain::Widget(&parts.languagePanel->transform(), "Card", {0.0f, 0.0f});
    // The order sets the index shared by languageButtons and languageMarks, and the names are what
    // tests press.
    const char* languages[] = {"English", "ChineseT", "ChineseS"};
    for (std::size_t k = 0; k < parts.languageButtons.size(); ++k) {
        // Rows are 120 apart and 100 high: centres at 100, -20 and -140, with 20 between
        // neighbours.
        parts.languageButtons[k] =
            plain::Button(&card->transform(), languages[k], {0.0f, 100.0f - 120.0f * static_cast<float>(k)}, {630.0f, 100.0f});
        parts.languageMarks[k] = plain::Widget(&parts.languageButtons[k]->transform(), "Current", {0.0f, 0.0f});
        parts.languageMarks[k]->SetActive(false);
    }
    parts.languageReturnButton = plain::Button(&card->transform(), "Return", {0.0f, -280.0f}, kHalf);

    parts.quitPanel = MakePanel(ui, "Quit Panel", false);
    parts.quitCancelButton = plain::Button(&parts.quitPanel->transform(), "Cancel", {kLeft, -120.0f}, kHalf);
    parts.quitConfirmButton = plain::Button(&parts.quitPanel->transform(), "Confirm", {kRight, -120.0f}, kHalf);
    return parts;
}

// The menu's plain looks on the game's own camera and room places.
MainMenuArt PlainArt() {
    MainMenuArt art;
    art.camera = [] {
        const content::menu_stage::Rig rig = content::menu_stage::CreateCamera();
        return MenuCameraRig{rig.object, rig.camera};
    };
    // Start calls PlainArt from inside the scene's builder, so the screen size read here is the
    // one given to that Start. The room builder keeps its own copy of the count because it is used
    // after this function has returned.
    const int columns = content::menu_stage::GridColumns(engine::Screen::width(), engine::Screen::height());
    art.room = [columns](int index, Transform* rooms) { return PlainRoom(index, columns, rooms); };
    art.title = PlainTitle;
    art.interface = PlainInterface;
    return art;
}

}  // namespace

MenuTest::MenuTest(MenuArt art) : art_(art) {
    // Installed once for the test and not in Start, so what one run saves is found by the next.
    // Being in memory, it starts empty and leaves nothing on disk.
    engine::Prefs::Install(engine::KeyValueStore::OpenInMemory());
    GameSettingsFile::Install(BuildSettings::Load(Assets() / "config.ini"));
    // The language survives runs in the store, as the program keeps it.
    auto table = std::make_unique<engine::Localization>("English");
    table->Load(Assets() / "strings.csv");
    engine::Localization::Install(std::move(table));
}

MenuTest::~MenuTest() {
    // The engine goes first, so that its scene objects are destroyed while the string table,
    // settings and store are still installed.
    engine_.reset();
    engine::Localization::Install(nullptr);
    GameSettingsFile::Install({});
    engine::Prefs::Install(nullptr);
}

void MenuTest::Start(engine::platform::Size screen, engine::platform::SystemLanguage language) {
    // The old engine is destroyed before the new one is made; a single assignment would have both
    // alive for a moment.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    auto owned = std::make_unique<engine::platform::NullPlatform>();
    // The platform system takes ownership below, so this plain pointer is kept for tests to reach
    // the platform. It lasts as long as the current engine.
    platform_ = owned.get();
    // Screen and language are set before the scene loads, because building the menu already
    // depends on them.
    platform_->SetScreenSize(screen);
    platform_->SetSystemLanguage(language);
    engine_->AddSystem(std::make_unique<engine::PlatformSystem>(std::move(owned)));
    // The results are dropped: the calls serve to bring these systems up, after the platform and
    // before any scene object needs them.
    engine::InputSystem::Get();
    engine::TweenSystem::Get();
    engine::RenderSystem::Get();
    if (art_ == MenuArt::Real) {
        content::RegisterScenes(engine_->scenes(), {Assets()});
    } else {
        // Only the menu is plain here. The match scene is the game's own, so Play and Continue
        // lead into a real match.
        engine_->scenes().Register(content::kMainMenuSceneName, [] { BuildMainMenu(PlainArt()); });
        engine_->scenes().Register(content::kGameSceneName, content::BuildMatchScene);
    }
    engine_->LoadSceneNow("MainMenu");
    // One frame runs before the test gets control, so checks made right after Start see the menu
    // after its first update.
    engine_->StepFixed();
}

void MenuTest::Wait(double seconds) { engine_->RunSeconds(seconds); }

void MenuTest::Click(glm::vec2 screen) {
    // The move comes before the press so that the button goes down at the new point. The point is
    // captured by value since the queued function may run after this statement.
    engine::InputSystem::Get().Queue([screen](engine::input::Input& in) {
        in.MoveMouse(screen);
        in.PressButton(engine::input::MouseButton::Left);
    });
    engine_->StepFixed();
    engine::InputSystem::Get().Queue([](engine::input::Input& in) { in.ReleaseButton(engine::input::MouseButton::Left); });
    engine_->StepFixed();
}

// A fatal assertion ends only this helper: the failure is recorded, but the calling test goes on
// with its next line.
void MenuTest::Press(std::string_view name) { ASSERT_TRUE(PressIfShown(name)) << "no button " << name << " is shown"; }

bool MenuTest::PressIfShown(std::string_view name) {
    std::vector<engine::ui::Button*> shown;
    for (engine::GameObject* root : engine_->world().rootObjects()) Collect(root->transform(), name, shown);
    if (shown.empty()) return false;
    // When several shown buttons share the name, the last in tree order is clicked.
    engine::ui::Button* button = shown.back();
    auto* root = button->gameObject().GetComponentInParent<engine::ui::UIRoot>();
    const auto rect = button->HitRect();
    // A button without a UI root or a hit area counts as not shown, so Press then fails with its
    // usual message.
    if (!root || !rect) return false;
    // Aims at the middle of the hit area, not the object's origin, which matters when the area is
    // off centre. The point goes from the button's space to the world, then through its root's
    // camera to the screen.
    const glm::vec3 world = button->transform().TransformPoint({(rect->min + rect->max) * 0.5f, 0.0f});
    Click(glm::vec2(root->camera()->WorldToScreenPoint(world)));
    return true;
}

// Aims at the model's origin and does not check that anything was hit, so a tap on a hidden model
// passes silently; tests have to check the result themselves.
void MenuTest::Tap(const ObjectOnTouch* model) {
    const engine::Camera* camera = engine::GameObject::Find("Menu Camera")->GetComponent<SimpleTouchControl>()->cam;
    Click(glm::vec2(camera->WorldToScreenPoint(model->transform().position())));
}

void MenuTest::PressEscape() { PressKey(engine::input::Key::Escape); }

void MenuTest::PressKey(engine::input::Key key) {
    // Down and up are queued for separate frames, so the menu gets a frame with the key held.
    engine::InputSystem::Get().Queue([key](engine::input::Input& in) { in.PressKey(key); });
    engine_->StepFixed();
    engine::InputSystem::Get().Queue([key](engine::input::Input& in) { in.ReleaseKey(key); });
    engine_->StepFixed();
}

// Must begin on the main panel, where Start is shown. The first wait lets the rooms panel open
// before the tap, and the second lets the room reach its open place.
void MenuTest::OpenRoom(int index) {
    Press("Start");
    Wait(0.3);
    Tap(room(index)->board);
    Wait(0.3);
}

// Looked up afresh on each call because Start rebuilds the scene; a pointer kept from an earlier
// run must not be used. Null when the object is not found, as before the menu is loaded.
MainMenu* MenuTest::menu() const {
    engine::GameObject* object = engine::GameObject::Find("UI Root/MainMenuUI");
    return object ? object->GetComponent<MainMenu>() : nullptr;
}

// Relies on the object names the room builder gives, such as "Room2" under "Rooms" for index 2;
// null when there is no such room.
ConfigGameRoom* MenuTest::room(int index) const {
    engine::GameObject* object = engine::GameObject::Find("Rooms/Room" + std::to_string(index));
    return object ? object->GetComponent<ConfigGameRoom>() : nullptr;
}

std::string MenuTest::Text(std::string_view key) { return engine::Localization::Shared().Get(key); }

}  // namespace menutest
