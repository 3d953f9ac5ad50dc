#pragma once
// The occupancy grid of the board (-1 no hole, 0 empty, 1 ball) and the move generation on it:
// single steps, jumps (plain or long) and step distances.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/board.hpp"
#include "board/game_define.hpp"
#include "board/jump_rule_source.hpp"

namespace GameDefine {

class BoardMapData {
public:
    static constexpr int32_t boardSize = 17;
    // The length given to a route that leaves the board.
    static constexpr int32_t outOfRangeDistance = 1000;
    static constexpr int32_t noHole = -1;
    static constexpr int32_t emptyHole = 0;
    static constexpr int32_t ballOnHole = 1;
    // For each axis, the other two in a fixed order.
    static constexpr std::array<std::array<Direction, 2>, 3> checkDirection = {{
        {Direction::directionK, Direction::directionJ},
        {Direction::directionX, Direction::directionJ},
        {Direction::directionX, Direction::directionK},
    }};

    using Grid = std::array<std::array<int32_t, boardSize>, boardSize>;  // indexed [i][y]

    // Landings of one-hop jumps and, entry by entry, the ball each one jumps over.
    struct JumpPositions {
        std::vector<Location> landings;
        std::vector<Location> bridges;
    };

    // A new map has no holes until CreateEmptyBoard or CopyBoardMap fills it.
    BoardMapData();

    const Grid& data() const { return grid_; }

    // Every hole of the board empty, every other cell -1. The board must hold all its holes.
    void CreateEmptyBoard(const Board& board);
    // This map becomes an independent copy of the other: its grid and its jump rule source.
    void CopyBoardMap(const BoardMapData& other);

    bool isOnBoard(const Location& location) const;
    // False outside the grid.
    bool hasBallOnBoard(const Location& location) const;
    // The writers do not test for a hole (a scratch grid of marks may use any cell); writes
    // outside the grid are ignored.
    void AddBallOnBoard(const Location& location);
    void DeleteBallOnBoard(const Location& location);
    void MoveBallOnBoard(const Location& from, const Location& to);

    // Single steps between two holes; 0 when they are the same or either is not on the board.
    int32_t DistanceBetween(const Location& a, const Location& b) const;
    // One-hop jumps of the ball at the location, in the order X-, X+, K-, K+, J-, J+.
    JumpPositions FindNextJumpPosition(const Location& location) const;
    // Empty neighbouring holes, in the order X-, X+, K-, K+, J-, J+.
    std::vector<Location> FindNextOneMovePosition(const Location& location) const;

    // The long-jump rule comes from this source, read at every jump search; without one long
    // jumps are allowed. The source must outlive the map and its copies.
    void SetJumpRuleSource(const JumpRuleSource* source) { jumpRuleSource_ = source; }
    bool LongJumpEnabled() const { return jumpRuleSource_ == nullptr || jumpRuleSource_->LongJumpEnabled(); }

private:
    static constexpr std::array<Direction, 3> axes = {Direction::directionX, Direction::directionK,
                                                      Direction::directionJ};
    static constexpr std::array<int32_t, 2> senses = {-1, +1};

    static bool InGrid(const Location& location) {
        return location.i >= 0 && location.i < boardSize && location.y >= 0 && location.y < boardSize;
    }
    int32_t& Cell(const Location& location) { return grid_[location.i][location.y]; }
    int32_t Cell(const Location& location) const { return grid_[location.i][location.y]; }

    // Length of the route from a along `first` until a line of another axis leads to b.
    int32_t TwoLegDistance(const Location& a, const Location& b, Direction first) const;
    struct Hop {
        Location landing;
        Location bridge;
    };
    // The hop from `start` along axis d in the given sense, if there is one.
    std::optional<Hop> FindJumpAlong(const Location& start, Direction d, int32_t sense, bool longJump) const;

    Grid grid_;
    const JumpRuleSource* jumpRuleSource_ = nullptr;
};

}  // namespace GameDefine
