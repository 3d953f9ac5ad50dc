// Two people share the device and play a whole match through the driver's taps and presses,
// up to the results panel. The moves are chosen by the computer player's search, standing in
// for the people; everything else takes the player's path.
#include <algorithm>

#include <gtest/gtest.h>

#include "ai/search/computer_search.hpp"
#include "app/harness/scene_probe.hpp"
#include "engine/core/random.hpp"
#include "match/board_control.hpp"
#include "program_rig.hpp"
#include "scene/ball_control.hpp"

namespace {

using GameDefine::Location;

// The path a strong computer would play for the seat to move, as "i,y" keys; empty to pass.
std::vector<std::string> ChoosePath(const BoardControl& match) {
    const BoardControl::PlayerState& seat = *match.currentPlayer;
    ComputerSearch search(&engine::Random::Range, [&match](int32_t) { return match.isPlayerBallFillTheDeepCorner(); });
    search.ConfigBoard(match.board, match.map);
    const auto& target = match.board.TargetArea(seat.info.color);
    std::vector<Location> balls;
    const BallControl* outside = nullptr;
    int home = 0;
    for (const BallControl* ball : seat.balls) {
        balls.push_back(ball->location);
        const bool inTarget = std::find(target.begin(), target.end(), ball->location) != target.end();
        home += inTarget ? 1 : 0;
        if (!inTarget) outside = ball;
    }
    if (home == 9 && match.isPlayerBallFillTheDeepCorner()) {
        // The last ball aims at the first target hole none of the seat's balls holds.
        int free = 0;
        while (std::find(balls.begin(), balls.end(), target[static_cast<size_t>(free)]) != balls.end()) ++free;
        search.SearchLastBall(seat.info.color, outside->location, free);
    } else {
        search.SearchSeat(seat.info.color, balls, GameDefine::ComputerLevel::strong);
    }
    std::vector<std::string> path;
    if (!search.isNoFoundSolution()) {
        for (const Location& l : search.finalSolution().front()->jumpPath()) path.push_back(l.key());
    }
    return path;
}

// Waits in small steps until `done` holds for the state; false if it never does.
template <typename Done>
bool WaitUntil(ProgramRig& rig, Done done, int tries = 100) {
    for (int k = 0; k < tries; ++k) {
        if (done(rig.State())) return true;
        rig.Run("wait 0.1");
    }
    return false;
}

TEST(HotSeat, TwoPeoplePlayAMatchToTheResultsPanel) {
    ProgramRig rig(21);
    rig.Run("seats human none none human none none\nwait 3");
    const BoardControl* match = FindInScene<BoardControl>();
    ASSERT_NE(match, nullptr);

    int turns = 0;
    for (; turns < 400; ++turns) {
        const bool ready = WaitUntil(rig, [](const JsonValue& s) {
            return s["panels"]["results"].asBool() || s["buttons"]["Pass"].asBool();
        });
        ASSERT_TRUE(ready) << "turn " << turns << " never offered its buttons";
        if (rig.State()["panels"]["results"].asBool()) break;
        const int mover = match->currentPlayer->info.color;

        const std::vector<std::string> path = ChoosePath(*match);
        if (path.empty()) {
            rig.Run("press Pass\nwait 1.2");
            continue;
        }
        rig.Run("tap ball " + path[0]);
        ASSERT_EQ(rig.State()["selected"].asString(), path[0]);
        for (size_t k = 1; k < path.size(); ++k) {
            const std::vector<std::string> marked = rig.State()["marked"].strings();
            ASSERT_NE(std::find(marked.begin(), marked.end(), path[k]), marked.end()) << path[k] << " is not marked";
            rig.Run("tap hole " + path[k]);
            ASSERT_TRUE(WaitUntil(rig, [](const JsonValue& s) { return !s["ballMoving"].asBool(); }));
        }
        if (match->currentPlayer->isCompleted) {
            // A person's finishing move ends the turn by itself.
            ASSERT_TRUE(WaitUntil(rig, [mover](const JsonValue& s) {
                return s["current"].asInt() != mover || s["message"].asString() == "k_allPlayerCompleted";
            }));
            continue;
        }
        ASSERT_TRUE(WaitUntil(rig, [](const JsonValue& s) { return s["buttons"]["Finish"].asBool(); }));
        rig.Run("press Finish\nwait 0.1");
        // The turn passes to the other person, or comes back once that one has finished.
        const int other = mover == 0 ? 3 : 0;
        const bool otherDone = match->players[mover == 0 ? 1 : 0].isCompleted;
        EXPECT_EQ(rig.State()["current"].asInt(), otherDone ? mover : other);
    }
    ASSERT_LT(turns, 400) << "the match did not end";

    rig.Run("wait 2");  // the rows come in at half-second steps
    const JsonValue state = rig.State();
    EXPECT_TRUE(state["panels"]["results"].asBool());
    EXPECT_FALSE(state["touch"].asBool());
    EXPECT_EQ(state["current"].asInt(), -1);
    ASSERT_EQ(state["results"].size(), 2u);
    EXPECT_EQ(state["results"][0]["color"].asInt(), 0);
    EXPECT_EQ(state["results"][1]["color"].asInt(), 3);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_TRUE(state["seats"][k]["completed"].asBool());
        EXPECT_EQ(state["results"][k]["steps"].asInt(), state["seats"][k]["stepCount"].asInt());
    }
    const int steps = state["results"][0]["steps"].asInt() + state["results"][1]["steps"].asInt();
    EXPECT_EQ(steps + 1, turns);  // the seat drawn first began one turn more than it counts

    rig.Run("press OK\nwait 0.5");
    EXPECT_EQ(rig.State()["scene"].asString(), "MainMenu");
}

}  // namespace
