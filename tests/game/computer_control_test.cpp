/*
 * Measures how many frames the computer player's search takes by running it as a coroutine and
 * noting the frame in which it ends. The fixture keeps the board map and the list of balls in
 * step, since the search is given both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/computer_control.hpp"
#include "board/lattice_board.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

using GameDefine::Location;

namespace {

// A seat-0 computer with nine balls in its base corner and one already on its target tip.
class ComputerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.time().targetFrameRate = 30;
        map.CreateEmptyBoard(lattice.board());
        ai = engine::GameObject::Create("Computer")->AddComponent<ComputerControl>();
        ai->ConfigBoard(lattice.board(), map);
        const auto& base = lattice.board().BaseArea(0);
        // Starts at 1, leaving the first base hole empty: nine balls here and one on the target
        // tip make ten.
        for (int k = 1; k < 10; ++k) Place(base[static_cast<size_t>(k)]);
        Place(lattice.board().TargetArea(0)[0]);
    }
    void Place(Location at) {
        map.AddBallOnBoard(at);
        balls.push_back(at);
    }

    engine::Engine engine;
    GameDefine::LatticeBoard lattice;
    GameDefine::BoardMapData map;
    ComputerControl* ai = nullptr;
    std::vector<Location> balls;
};

// Takes the balls by value, because the coroutine goes on after the call that started it has
// returned. The frame counter's address must stay valid until the search ends.
engine::Task SearchAndNote(ComputerControl* ai, std::vector<Location> balls, uint64_t* endFrame) {
    co_await ai->FindSolution(0, std::move(balls), GameDefine::ComputerLevel::strong);
    *endFrame = engine::Engine::Get().time().frameCount;
}

TEST_F(ComputerControlTest, ASeatsSearchTakesOneFramePerBallOffTheTipPlusTheFirst) {
    engine.StepFixed();
    const uint64_t start = engine.time().frameCount;
    uint64_t end = 0;
    ai->StartCoroutine(SearchAndNote(ai, balls, &end));
    // Twice the ten frames expected. If the search had not finished, end would still be 0 and the
    // check below would fail.
    engine.RunFrames(20);
    EXPECT_EQ(end - start, 1u + 9u);  // the ball on the tip is skipped without a frame
    ASSERT_FALSE(ai->isNoFoundSolution());
    EXPECT_EQ(ai->finalSolution().size(), 1u);
}

}  // namespace
