// The rooms: seats cycled through the real pick path, stored seating, presets, the movements,
// and play into the match and back as often as the player likes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/object_on_touch.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/menus_fixture.hpp"
#include "menus/config_game_room.hpp"
#include "menus/game_state_manager.hpp"
#include "menus/main_menu.hpp"
#include "menus/room_state_menu.hpp"
#include "scene/game_menu.hpp"

namespace {

using GameDefine::ComputerLevel;
using GameDefine::PlayerType;
using menutest::MenuTest;

class RoomsTest : public MenuTest {
protected:
    // The material a corner model is drawn with; comparing it with selectMaterial and
    // unselectMaterial tells an occupied seat from an empty one.
    const std::shared_ptr<engine::render::Material>& MaterialOf(int r, int seat) {
        return room(r)->corner[static_cast<std::size_t>(seat)]->gameObject().GetComponent<engine::MeshRenderer>()->material;
    }
    // A tap can reach a model only while this collider is on, so it says what the player can
    // press.
    static bool Touchable(const ObjectOnTouch* model) {
        return model->gameObject().GetComponent<engine::BoxCollider>()->enabled();
    }
};

TEST_F(RoomsTest, FiveTapsOnACornerBringTheSeatBackToItsFirstOccupant) {
    Start();
    ConfigGameRoom* first = room(0);
    EXPECT_FALSE(Touchable(first->corner[1]));
    OpenRoom(0);
    EXPECT_EQ(menu()->currentMenu, menu()->roomStateMenu);
    EXPECT_EQ(first->transform().position(), ConfigGameRoom::kOpenPosition);
    // Opening swaps what takes taps: the corners come on and the board goes off, so a tap on a
    // seat cannot open the room again.
    EXPECT_TRUE(Touchable(first->corner[1]));
    EXPECT_FALSE(Touchable(first->board));
    EXPECT_FALSE(first->background[0]->activeSelf());
    EXPECT_EQ(first->label[0]->text(), "HUMAN");

    const std::vector<std::pair<int, std::string>> cycle{
        {0, "HUMAN"}, {1, "AI"}, {2, "AI\nStrong"}, {3, "AI\nWeak"}, {4, "NONE"}};
    for (const auto& [code, text] : cycle) {
        // Seat 1 starts at 4 (empty) in the first room's preset, so the first tap wraps to 0 and
        // the fifth, from 3, ends at 4 again.
        Tap(first->corner[1]);
        EXPECT_EQ(first->players[1], code);
        EXPECT_EQ(first->label[1]->text(), text);
        EXPECT_EQ(MaterialOf(0, 1), code == 4 ? first->unselectMaterial : first->selectMaterial) << code;
    }
    EXPECT_EQ(engine::Prefs::Get().GetInt("Rm-0P1", -1), 4);  // stored only when the room is left

    Press("Return");
    EXPECT_EQ(first->label[1]->text(), "");
    EXPECT_FALSE(Touchable(first->corner[1]));
    Wait(0.3);
    EXPECT_EQ(menu()->currentMenu, menu()->gameRoomMenu);
    // A room's place on the table is its hidden position with the height set to 0.
    const glm::vec3 slot = first->hiddenPosition;
    EXPECT_EQ(first->transform().position(), glm::vec3(slot.x, 0.0f, slot.z));
    EXPECT_TRUE(Touchable(first->board));
    EXPECT_TRUE(first->background[0]->activeSelf());
}

TEST_F(RoomsTest, RoomsSlideInWithTheRoomsPanelAndHideWithTheMainOne) {
    Start();
    const glm::vec3 hidden = room(3)->hiddenPosition;
    EXPECT_LT(hidden.y, -10.0f);
    EXPECT_EQ(room(3)->transform().position(), hidden);
    Press("Start");
    Wait(0.1);
    EXPECT_FALSE(Touchable(room(3)->board));  // only once it has arrived
    // Leaving before the slide has ended must not let the rooms arrive after all.
    Press("Return");
    // Long enough for the slide begun by Start to have ended, so an arrival that was not cancelled
    // would show.
    Wait(0.5);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(room(r)->transform().position(), room(r)->hiddenPosition) << r;
        EXPECT_FALSE(Touchable(room(r)->board)) << r;
    }

    Press("Start");
    Wait(0.3);
    Tap(room(3)->board);
    Wait(0.3);
    for (int r = 0; r < 6; ++r) {
        // Opening room 3 sends the other five back to their hidden positions.
        EXPECT_EQ(room(r)->transform().position(), r == 3 ? ConfigGameRoom::kOpenPosition : room(r)->hiddenPosition) << r;
    }
}

TEST_F(RoomsTest, StoredCodesOutOfRangeReadAsHuman) {
    auto& store = engine::Prefs::Get();
    // Marks the store as already set up, so Start() keeps the codes written below instead of
    // storing the first-run presets over them.
    store.SetInt("Initialized", 1);
    const std::array<int, 6> stored{7, -1, 4, 3, 5, 2};
    for (int seat = 0; seat < 6; ++seat) store.SetInt("Rm-0P" + std::to_string(seat), stored[static_cast<std::size_t>(seat)]);
    Start();
    // Codes 0 to 4 are kept and others become 0: 7, -1 and 5 turn to 0, while 4, 3 and 2 stay.
    EXPECT_EQ(room(0)->players, (std::array<int, 6>{0, 0, 4, 3, 0, 2}));
    EXPECT_EQ(MaterialOf(0, 0), room(0)->selectMaterial);
    EXPECT_EQ(MaterialOf(0, 2), room(0)->unselectMaterial);
    EXPECT_EQ(room(1)->players, (std::array<int, 6>{0, 0, 0, 0, 0, 0}));  // nothing stored: all human
}

TEST_F(RoomsTest, ARoomWithEverySeatEmptyCannotStart) {
    auto& store = engine::Prefs::Get();
    store.SetInt("Initialized", 1);
    for (int seat = 0; seat < 6; ++seat) store.SetInt("Rm-2P" + std::to_string(seat), 4);
    Start();
    // Gives the match a known seating, with seat 1 as a computer. Had Play passed on the room's
    // empty seats, seat 1 would no longer be AI below.
    GameStateManager::share()->ConfigPlayer({0, 1, 2, 3, 4, 0});
    OpenRoom(2);
    EXPECT_FALSE(room(2)->hasPlayer());
    Press("Play");
    Wait(0.2);
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
    EXPECT_FALSE(engine().scenes().loadPending());
    EXPECT_EQ(GameStateManager::share()->players[1].type, PlayerType::AI);  // untouched
    EXPECT_EQ(menu()->currentMenu, menu()->roomStateMenu);
}

TEST_F(RoomsTest, RoomIndicesWithoutAPresetGetTheFirstRoomsOne) {
    for (int index : {0, 6, 11}) EXPECT_EQ(ConfigGameRoom::Preset(index), (std::array<int, 6>{0, 4, 4, 1, 4, 4})) << index;
    Start();
    engine::GameObject* object = engine::GameObject::Create("Room 7");
    auto* extra = object->AddComponent<ConfigGameRoom>();
    // The index goes in before InitialSetup, because the store keys and the preset depend on it:
    // seat 3 is stored as Rm-6P3 with the 1 from {0, 4, 4, 1, 4, 4}.
    extra->roomIndex = 6;
    extra->InitialSetup();
    EXPECT_EQ(extra->savedName(3), "Rm-6P3");
    EXPECT_EQ(engine::Prefs::Get().GetInt("Rm-6P3", -1), 1);
    EXPECT_EQ(engine::Prefs::Get().GetInt("Rm-6P0", -1), 0);
    EXPECT_EQ(extra->RoomName(), "Room 7");
}

// What the engine holds that a scene could leak.
struct Census {
    size_t objects, tweens, sequences, delayedCalls, cameras, uiRoots;
    // Compares field by field, so a difference in a single count makes two censuses unequal.
    bool operator==(const Census&) const = default;
};

Census Count(engine::Engine& e) {
    return {e.world().objectCount(),          engine::TweenSystem::Get().activeCount(),
            e.scheduler().runningCount(),      e.scheduler().pendingInvokeCount(),
            engine::RenderSystem::Get().cameras().size(), engine::ui::UISystem::Get().roots().size()};
}

TEST_F(RoomsTest, PlayStartsTheMatchWithTheRoomsSeatingAndTheMatchReturnsAsOftenAsWanted) {
    Start();
    // Each round moves seat 2 of room 5 on by one: empty, then a person, a computer, a strong one.
    const std::array<std::pair<PlayerType, ComputerLevel>, 3> seat2{
        {{PlayerType::Human, ComputerLevel::normal}, {PlayerType::AI, ComputerLevel::normal},
         {PlayerType::AI, ComputerLevel::strong}}};
    std::vector<Census> census;
    for (int round = 0; round < 3; ++round) {
        OpenRoom(4);
        // Seat 2 of this room is 4 in the preset. The tap makes it 0, Play stores it, and the next
        // round's tap goes on from there, so the stored code equals the round number.
        Tap(room(4)->corner[2]);
        Press("Play");
        Wait(0.1);
        ASSERT_EQ(engine().scenes().activeName(), "GameScene") << round;
        EXPECT_EQ(engine::Prefs::Get().GetInt("Rm-4P2", -1), round);
        const auto& players = GameStateManager::share()->players;
        EXPECT_EQ(players[2].type, seat2[static_cast<std::size_t>(round)].first) << round;
        EXPECT_EQ(players[2].aiLevel, seat2[static_cast<std::size_t>(round)].second) << round;
        EXPECT_EQ(players[0].type, PlayerType::Human);
        EXPECT_EQ(players[1].type, PlayerType::AI);
        EXPECT_EQ(players[1].aiLevel, ComputerLevel::normal);
        EXPECT_EQ(players[5].type, PlayerType::None);
        Wait(1.0);

        engine::GameObject* gameMenu = engine::GameObject::Find("UI Root/GameMenuUI");
        ASSERT_NE(gameMenu, nullptr);
        // Leaves the match without going through its menu's buttons; the wait covers the loading
        // of the main menu.
        gameMenu->GetComponent<GameMenu>()->ConfirmQuitGame();
        Wait(0.5);
        ASSERT_EQ(engine().scenes().activeName(), "MainMenu");
        ASSERT_NE(menu(), nullptr);
        EXPECT_EQ(menu()->currentMenu, menu()->mainMenu);
        census.push_back(Count(engine()));
    }
    // The first return is the baseline, so what is set up once and then kept does not count; only
    // a change from one match to the next fails.
    EXPECT_EQ(census[1], census[0]);
    EXPECT_EQ(census[2], census[0]);
}

}  // namespace
