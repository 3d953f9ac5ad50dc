/*
 * Checks the player's settings: the defaults on an empty store, how switches are saved, and how
 * occupant codes turn into seats. Each test gets a fresh store in memory, then makes an engine,
 * and only then asks for the shared manager. The store is installed outside the engine, so a test
 * can end one engine and start another to stand for a restart.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/prefs/prefs.hpp"
#include "menus/game_state_manager.hpp"

using GameDefine::ComputerLevel;
using GameDefine::PlayerType;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Install(engine::KeyValueStore::OpenInMemory()); }
    void TearDown() override { engine::Prefs::Install(nullptr); }
};

TEST_F(SettingsStoreTest, AFreshInstallHasEverySwitchOnAndThreeHumanSeats) {
    engine::Engine e;
    auto* s = GameStateManager::share();
    EXPECT_TRUE(s->MuiscState() && s->SoundState() && s->Full3DViewState() && s->LongJumpState());
    EXPECT_EQ(s->numberOfPlayer(), 3);
    for (int seat = 0; seat < 6; ++seat) {
        EXPECT_EQ(s->players[seat].color, seat);
        // Seats 0, 2 and 4 are people and the odd ones are empty, which gives the three players
        // above.
        EXPECT_EQ(s->players[seat].type, seat % 2 == 0 ? PlayerType::Human : PlayerType::None);
    }
}

TEST_F(SettingsStoreTest, SwitchesAreStoredInvertedAndReadBackAfterARestart) {
    {
        // The inner scope ends this engine, so the values read further down come from the store
        // and not from the old manager.
        engine::Engine e;
        GameStateManager::share()->SetMuiscState(false);
        GameStateManager::share()->SetLongJumpState(false);
        GameStateManager::share()->SetLongJumpState(true);
    }
    EXPECT_EQ(engine::Prefs::Get().GetInt("MuiscState", -1), 1);
    // Turned off and on again, so the last write wins: on is stored as 0 and off as 1.
    EXPECT_EQ(engine::Prefs::Get().GetInt("LongJumpState", -1), 0);
    engine::Prefs::Get().SetInt("SoundState", 7);  // any value but 0 means off
    engine::Engine e;
    auto* s = GameStateManager::share();
    EXPECT_FALSE(s->MuiscState());
    EXPECT_FALSE(s->SoundState());
    EXPECT_TRUE(s->LongJumpState());
    EXPECT_TRUE(s->LongJumpEnabled());
}

TEST_F(SettingsStoreTest, OccupantCodesBecomeSeats) {
    engine::Engine e;
    auto* s = GameStateManager::share();
    // The codes read 0 person, 1 normal, 2 strong, 3 weak and 4 empty; the unknown 9 becomes a
    // person.
    s->ConfigPlayer({2, 3, 1, 0, 4, 9});
    const std::array<std::pair<PlayerType, ComputerLevel>, 6> expected{{
        {PlayerType::AI, ComputerLevel::strong},
        {PlayerType::AI, ComputerLevel::weak},
        {PlayerType::AI, ComputerLevel::normal},
        {PlayerType::Human, ComputerLevel::normal},
        {PlayerType::None, ComputerLevel::normal},
        {PlayerType::Human, ComputerLevel::normal},
    }};
    for (int seat = 0; seat < 6; ++seat) {
        EXPECT_EQ(s->players[seat].type, expected[seat].first) << seat;
        EXPECT_EQ(s->players[seat].aiLevel, expected[seat].second) << seat;
    }
    // Only seat 4 is empty, so five of six play, and seat 3 is the first with a person.
    EXPECT_EQ(s->numberOfPlayer(), 5);
    EXPECT_EQ(s->firstHumanPlayer(), 3);

    s->ConfigPlayer({1, 4, 4, 2, 4, 4});
    // Falls back to 0 although a computer sits there, so the result alone does not prove that a
    // person plays.
    EXPECT_EQ(s->firstHumanPlayer(), 0);  // no person at the table
    s->ConfigPlayer({4, 4, 4, 4, 4, 4});
    EXPECT_EQ(s->numberOfPlayer(), 0);
}

}  // namespace
