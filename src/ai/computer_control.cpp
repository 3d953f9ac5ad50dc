/*
 * Spreads a computer seat's search over engine frames and then plays the chosen path through the
 * hub. ConfigBoard comes first, then one of the two Find tasks run to its end, then MoveBall,
 * because they all work on the one search_ and MoveBall reads the finalSolution left there.
 */
#include "ai/computer_control.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

namespace {
constexpr double kPause = 0.1;  // after selecting the ball and around each hole of the path
}  // namespace

ComputerControl::ComputerControl()
    : search_(&engine::Random::Range,
              [this](int32_t /*playerID: always the seat whose turn it is*/) {
                  return isDeepCornerFilled && isDeepCornerFilled();
              },
              [](const std::string& line) { engine::Log::Info(line); }) {}

void ComputerControl::ConfigBoard(const GameDefine::Board& board, const GameDefine::BoardMapData& boardMap) {
    search_.ConfigBoard(board, boardMap);
}

// The balls come by value so that the list lives in the coroutine across its frame waits.
engine::Task ComputerControl::FindSolution(int32_t currentPlayerID, std::vector<GameDefine::Location> balls,
                                           GameDefine::ComputerLevel aiLevel) {
    co_await engine::NextFrame();
    search_.BeginSeatSearch(currentPlayerID);
    const GameDefine::Location tip = search_.TargetTip();
    for (const GameDefine::Location ball : balls) {
        if (ball == tip) continue;
        search_.SearchBall(ball, tip);
        co_await engine::NextFrame();
    }
    search_.ProcessSoultion(aiLevel);
}

engine::Task ComputerControl::FindLastBallSolution(int32_t currentPlayerID, GameDefine::Location lastBall,
                                                   int32_t lastLocationIndex) {
    co_await engine::NextFrame();
    search_.SearchLastBall(currentPlayerID, lastBall, lastLocationIndex);
}

engine::Task ComputerControl::MoveBall() {
    if (search_.finalSolution().empty()) co_return;
    // A copy, so the path stays whole during the waits even if another search starts.
    const std::vector<GameDefine::Location> path = search_.finalSolution().front()->jumpPath();
    hub->ComputerSelectBall(path[0]);
    co_await engine::Seconds(kPause);
    // Entry 0 is the ball's own hole, already used to select it.
    for (size_t i = 1; i < path.size(); ++i) {
        hub->ComputerSelectHole(path[i]);
        co_await engine::Seconds(kPause);
        while (hub->isBallMoving()) co_await engine::NextFrame();
        co_await engine::Seconds(kPause);
    }
}
