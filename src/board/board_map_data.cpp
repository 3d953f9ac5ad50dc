/*
 * Fills the grid, measures step distances and lists the moves of one ball. When a map is filled
 * from a board, its holes are compared with the star's: on an exact match distances are later read
 * from one shared table, otherwise they are walked on request. The table itself is built by that
 * same walk, on a local map. Move searches work on cell numbers and turn them into locations only
 * for the result.
 */
#include "board/board_map_data.hpp"

#include <algorithm>
#include <vector>

#include "board/board_lattice.hpp"

namespace GameDefine {

const BoardMapData::HoleDistances& BoardMapData::StarDistances() {
    // Measured once by walking the routes on an empty star, so both ways give the same lengths.
    static const HoleDistances table = [] {
        HoleDistances made;
        made.holeNumber.fill(-1);
        BoardMapData star;
        std::vector<Location> holes;
        for (const LatticePoint& point : BoardLattice::CreationOrder()) {
            const Location l = point.location;
            // Numbers run from 0 to 120, so they fit int8_t beside the -1 that marks other cells.
            made.holeNumber[IndexOf(l)] = static_cast<int8_t>(holes.size());
            star.Cell(l) = emptyHole;
            holes.push_back(l);
        }
        for (std::size_t from = 0; from < holes.size(); ++from) {
            for (std::size_t to = 0; to < holes.size(); ++to) {
                made.steps[from * HoleDistances::cellCount + IndexOf(holes[to])] = static_cast<uint8_t>(
                    holes[from] == holes[to] ? 0 : star.WalkedDistance(holes[from], holes[to]));
            }
        }
        return made;
    }();
    return table;
}

BoardMapData::BoardMapData() { cells_.fill(noHole); }

BoardMapData::Grid BoardMapData::data() const {
    Grid grid;
    for (int32_t i = 0; i < boardSize; ++i) {
        for (int32_t y = 0; y < boardSize; ++y) {
            grid[i][y] = Cell({i, y});
        }
    }
    return grid;
}

void BoardMapData::CreateEmptyBoard(const Board& board) {
    const HoleDistances& star = StarDistances();
    bool isStar = true;
    for (int32_t i = 0; i < boardSize; ++i) {
        for (int32_t y = 0; y < boardSize; ++y) {
            const bool hole = board.ContainHole({i, y});
            Cell({i, y}) = hole ? emptyHole : noHole;
            // Must agree both ways: one missing or one extra hole rules the table out.
            isStar = isStar && hole == (star.holeNumber[IndexOf({i, y})] >= 0);
        }
    }
    distances_ = isStar ? &star : nullptr;
    ++revision_;
}

void BoardMapData::CopyBoardMap(const BoardMapData& other) {
    cells_ = other.cells_;
    // The counter is raised, not copied, so this map's revision never falls back to a value it had
    // before.
    ++revision_;
    jumpRuleSource_ = other.jumpRuleSource_;
    distances_ = other.distances_;
}

void BoardMapData::MoveBallOnBoard(const Location& from, const Location& to) {
    // Deleting first keeps the ball when both locations are the same.
    DeleteBallOnBoard(from);
    AddBallOnBoard(to);
}

int32_t BoardMapData::DistanceOffTheStar(const Location& a, const Location& b) const {
    if (a == b || !isOnBoard(a) || !isOnBoard(b)) {
        return 0;
    }
    return WalkedDistance(a, b);
}

int32_t BoardMapData::WalkedDistance(const Location& a, const Location& b) const {
    for (const Direction d : axes) {
        if (a.OnSameLine(d, b)) {
            return a.SameLineDistance(d, b);
        }
    }
    // From (4,4) to (6,5), a first leg along i reaches (5,4), one diagonal step short, giving 1 +
    // 1 = 2; one along y reaches (4,5) and needs two more, giving 3.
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
            // Larger than any real route, so the minimum drops this axis unless all three fail.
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

BoardMapData::JumpPositions BoardMapData::FindNextJumpPosition(const Location& location) const {
    JumpPositions result;
    ForEachSense(location, LongJumpEnabled(), [](int32_t) {}, [&result](int32_t bridge, int32_t landing) {
        // Both lists grow together, which keeps landing and bridge at the same index.
        result.landings.push_back(LocationOf(landing));
        result.bridges.push_back(LocationOf(bridge));
    });
    return result;
}

BoardMapData::MovePositions BoardMapData::FindNextOneMovePosition(const Location& location) const {
    MovePositions result;
    // The offsets below are not range-checked. At the extremes, (-1,-1) is cell 22 and its K-
    // neighbour cell 0; (17,17) is cell 418 and its K+ neighbour 440, the last one.
    if (!NextToGrid(location)) {
        return result;
    }
    const int32_t start = IndexOf(location);
    for (const int32_t offset : senseOffsets) {
        if (cells_[start + offset] == emptyHole) {
            result.push_back(LocationOf(start + offset));
        }
    }
    return result;
}

}  // namespace GameDefine
