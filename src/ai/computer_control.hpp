#pragma once
// The computer player of the match scene: searches a computer seat's move over several frames
// (one frame first, then one ball per frame) and plays the chosen path hole by hole through
// the input hub. The hub and the deep-corner question are given by the scene's wiring, so the
// component needs nothing of the match but the rules and the engine.
#include <cstdint>
#include <functional>
#include <vector>

#include "ai/computer_input_hub.hpp"
#include "ai/search/computer_search.hpp"
#include "board/board.hpp"
#include "board/board_map_data.hpp"
#include "board/game_define.hpp"
#include "engine/core/component.hpp"
#include "engine/core/coroutine.hpp"

class ComputerControl : public engine::Component {
public:
    using SolutionList = ComputerSearch::SolutionList;

    ComputerControl();

    void ConfigBoard(const GameDefine::Board& board, const GameDefine::BoardMapData& boardMap);
    // A normal turn: every ball of the seat (given by its hole) not on its target tip, then the
    // choice by level.
    engine::Task FindSolution(int32_t currentPlayerID, std::vector<GameDefine::Location> balls,
                              GameDefine::ComputerLevel aiLevel);
    // The end game: the last ball aims at hole lastLocationIndex of the target area.
    engine::Task FindLastBallSolution(int32_t currentPlayerID, GameDefine::Location lastBall,
                                      int32_t lastLocationIndex);
    // Plays the first entry of finalSolution: the ball, then each hole once the ball rests.
    engine::Task MoveBall();

    bool isNoFoundSolution() const { return search_.isNoFoundSolution(); }
    const SolutionList& finalSolution() const { return search_.finalSolution(); }
    void DisplaySolution(const SolutionList& pool, bool hasDebugInfo) const {
        search_.DisplaySolution(pool, hasDebugInfo);
    }
    // The search with its pools and working maps.
    const ComputerSearch& search() const { return search_; }

    // Scene values: the hub the moves are played through, and whether the seat whose turn it is
    // has filled the tip of its target area and the two holes behind it.
    ComputerInputHub* hub = nullptr;
    std::function<bool()> isDeepCornerFilled;

private:
    ComputerSearch search_;
};
