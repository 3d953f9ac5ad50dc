#include "board/board_map_data.hpp"

#include <algorithm>

namespace GameDefine {

BoardMapData::BoardMapData() {
    for (auto& column : grid_) {
        column.fill(noHole);
    }
}

void BoardMapData::CreateEmptyBoard(const Board& board) {
    for (int32_t i = 0; i < boardSize; ++i) {
        for (int32_t y = 0; y < boardSize; ++y) {
            grid_[i][y] = board.ContainHole({i, y}) ? emptyHole : noHole;
        }
    }
}

void BoardMapData::CopyBoardMap(const BoardMapData& other) {
    grid_ = other.grid_;
    jumpRuleSource_ = other.jumpRuleSource_;
}

bool BoardMapData::isOnBoard(const Location& location) const {
    return InGrid(location) && Cell(location) != noHole;
}

bool BoardMapData::hasBallOnBoard(const Location& location) const {
    return InGrid(location) && Cell(location) == ballOnHole;
}

void BoardMapData::AddBallOnBoard(const Location& location) {
    if (InGrid(location)) {
        Cell(location) = ballOnHole;
    }
}

void BoardMapData::DeleteBallOnBoard(const Location& location) {
    if (InGrid(location)) {
        Cell(location) = emptyHole;
    }
}

void BoardMapData::MoveBallOnBoard(const Location& from, const Location& to) {
    DeleteBallOnBoard(from);
    AddBallOnBoard(to);
}

int32_t BoardMapData::DistanceBetween(const Location& a, const Location& b) const {
    if (a == b || !isOnBoard(a) || !isOnBoard(b)) {
        return 0;
    }
    for (const Direction d : axes) {
        if (a.OnSameLine(d, b)) {
            return a.SameLineDistance(d, b);
        }
    }
    int32_t shortest = outOfRangeDistance;
    for (const Direction d : axes) {
        shortest = std::min(shortest, TwoLegDistance(a, b, d));
    }
    return shortest;
}

int32_t BoardMapData::TwoLegDistance(const Location& a, const Location& b, Direction first) const {
    // a and b share no line here, so the sign is never 0 and the walk leaves the grid at the latest.
    const int32_t sense = a.TowardDirection(first, b);
    const auto& others = checkDirection[static_cast<std::size_t>(first)];
    int32_t count = 0;
    Location p = a;
    while (true) {
        p = p.Shift(first, sense);
        if (!isOnBoard(p)) {
            return outOfRangeDistance;
        }
        ++count;
        for (const Direction second : others) {
            if (p.OnSameLine(second, b)) {
                return count + p.SameLineDistance(second, b);
            }
        }
    }
}

std::optional<BoardMapData::Hop> BoardMapData::FindJumpAlong(const Location& start, Direction d, int32_t sense,
                                                             bool longJump) const {
    Location p = start;
    for (int32_t gap = 1;; ++gap) {
        p = p.Shift(d, sense);
        if (!isOnBoard(p)) {
            return std::nullopt;
        }
        if (hasBallOnBoard(p)) {
            // Land as far beyond the bridge as the start is before it, over empty holes only.
            const Location bridge = p;
            for (int32_t k = 0; k < gap; ++k) {
                p = p.Shift(d, sense);
                if (!isOnBoard(p) || hasBallOnBoard(p)) {
                    return std::nullopt;
                }
            }
            return Hop{p, bridge};
        }
        if (!longJump) {
            return std::nullopt;
        }
    }
}

BoardMapData::JumpPositions BoardMapData::FindNextJumpPosition(const Location& location) const {
    const bool longJump = LongJumpEnabled();
    JumpPositions result;
    for (const Direction d : axes) {
        for (const int32_t sense : senses) {
            if (const std::optional<Hop> hop = FindJumpAlong(location, d, sense, longJump)) {
                result.landings.push_back(hop->landing);
                result.bridges.push_back(hop->bridge);
            }
        }
    }
    return result;
}

std::vector<Location> BoardMapData::FindNextOneMovePosition(const Location& location) const {
    std::vector<Location> result;
    for (const Direction d : axes) {
        for (const int32_t sense : senses) {
            const Location next = location.Shift(d, sense);
            if (isOnBoard(next) && !hasBallOnBoard(next)) {
                result.push_back(next);
            }
        }
    }
    return result;
}

}  // namespace GameDefine
