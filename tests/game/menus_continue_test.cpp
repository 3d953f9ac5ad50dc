// Continue on the main panel: shown only while an interrupted match waits in the store, it
// takes the match up where its last turn began; a damaged save is dropped with one log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/saved_match.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/menus_fixture.hpp"
#include "match/board_control.hpp"
#include "match/saved_match_store.hpp"
#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"

namespace {

using GameDefine::SavedMatch;
using menutest::MenuTest;

using ContinueTest = MenuTest;

BoardControl* Match() {
    engine::GameObject* board = engine::GameObject::Find("Board");
    return board ? board->GetComponent<BoardControl>() : nullptr;
}

// The warnings and errors logged while `run` runs.
template <typename Run>
std::vector<std::string> WarningsOf(Run run) {
    std::vector<std::string> warnings;
    engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info) warnings.emplace_back(line);
    });
    run();
    engine::Log::SetSink({});
    return warnings;
}

bool ContinueShown(const MainMenu* menu) { return menu->continueButton && menu->continueButton->activeInHierarchy(); }

TEST_F(ContinueTest, AMatchLeftMidwayIsTakenUpWhereItsTurnBeganAndANewMatchReplacesIt) {
    Start();
    EXPECT_FALSE(ContinueShown(menu()));
    // Room 2 with its person made a computer: three computers play on by themselves.
    OpenRoom(2);
    Tap(room(2)->corner[3]);
    Press("Play");
    Wait(0.1);
    ASSERT_EQ(engine().scenes().activeName(), "GameScene");
    BoardControl* board = Match();
    ASSERT_NE(board, nullptr);
    // Some turns go by; the save is read at the first frame of a turn, before its seat moves.
    for (int turn = 0; turn < 3; ++turn) {
        const BoardControl::PlayerState* before = board->currentPlayer;
        const int mark = before ? before->stepCount : -1;
        for (int frame = 0; frame < 30 * 60; ++frame) {
            if (board->currentPlayer && (board->currentPlayer != before || board->currentPlayer->stepCount != mark)) break;
            engine().StepFixed();
        }
    }
    const SavedMatch atTurnStart = board->CaptureMatch();
    ASSERT_EQ(saved_match::Load(), atTurnStart);
    Wait(0.7);  // the computer is under way when the program ends

    Start();  // a new run on the same store
    ASSERT_TRUE(ContinueShown(menu()));
    Press("Continue");
    Wait(0.1);
    ASSERT_EQ(engine().scenes().activeName(), "GameScene");
    board = Match();
    ASSERT_NE(board, nullptr);
    for (int frame = 0; frame < 30 * 3 && !board->currentPlayer; ++frame) engine().StepFixed();
    ASSERT_NE(board->currentPlayer, nullptr);
    EXPECT_EQ(board->CaptureMatch(), atTurnStart);

    // A match started from a room drops the interrupted one at once, and keeps its own.
    Start();
    OpenRoom(0);
    Press("Play");
    Wait(0.1);
    EXPECT_FALSE(engine::Prefs::Get().HasKey(saved_match::kStoreKey));
    Wait(2.5);
    const auto fresh = saved_match::Load();
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->seats.size(), 2u);
    for (const auto& seat : fresh->seats) EXPECT_EQ(seat.stepCount, 0);

    // Leaving the match through its options keeps it for later.
    Wait(2.0);
    Press("Options");
    Wait(0.3);
    Press("Leave");
    Wait(0.3);
    Press("Yes");
    Wait(0.3);
    ASSERT_EQ(engine().scenes().activeName(), "MainMenu");
    EXPECT_TRUE(ContinueShown(menu()));
}

TEST_F(ContinueTest, ADamagedSaveIsDroppedWithOneLogLineAndNoContinue) {
    SavedMatch possible;
    possible.currentSeat = 0;
    GameDefine::SavedSeat seat;
    seat.info = {0, GameDefine::PlayerType::Human, GameDefine::ComputerLevel::normal};
    seat.balls = GameDefine::Board::basefixedArea[0];
    possible.seats = {seat};
    const std::string good = GameDefine::EncodeSavedMatch(possible);
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* what;
        std::string text;  // empty: the key holds an integer instead
    } cases[] = {
        {"noise", "\x01\xff garbage \n\n"},
        {"an integer where the text belongs", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"two balls on one hole", with("4,0 4,1", "4,1 4,1")},
        {"the current seat empty", with("current 0", "current 5")},
        {"finished without its balls home", with("seat 0 human normal 0 0 0", "seat 0 human normal 0 1 1")},
    };
    for (const auto& c : cases) {
        if (c.text.empty()) {
            engine::Prefs::Get().SetInt(saved_match::kStoreKey, 7);
        } else {
            engine::Prefs::Get().SetString(saved_match::kStoreKey, c.text);
        }
        const std::vector<std::string> warnings = WarningsOf([] { EXPECT_EQ(saved_match::Load(), std::nullopt); });
        EXPECT_FALSE(engine::Prefs::Get().HasKey(saved_match::kStoreKey)) << c.what;
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_NE(warnings[0].find("saved match"), std::string::npos) << c.what << ": " << warnings[0];
    }
    // The menu offers no Continue for a damaged save, and does for the same match undamaged.
    engine::Prefs::Get().SetString(saved_match::kStoreKey, cases[3].text);
    EXPECT_EQ(WarningsOf([this] { Start(); }).size(), 1u);
    EXPECT_FALSE(ContinueShown(menu()));
    engine::Prefs::Get().SetString(saved_match::kStoreKey, good);
    EXPECT_TRUE(WarningsOf([this] { Start(); }).empty());
    EXPECT_TRUE(ContinueShown(menu()));
}

}  // namespace
