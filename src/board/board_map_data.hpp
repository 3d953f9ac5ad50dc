#pragma once
// The occupancy grid of the board (-1 no hole, 0 empty, 1 ball) and the move generation on it:
// single steps, jumps (plain or long) and step distances. Neighbours lie a fixed cell offset
// away on a grid padded with cells that are never holes, distances between the star's holes
// come from a table made once per process, and results are fixed-size lists, so that searching
// moves never allocates.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "board/board.hpp"
#include "board/fixed_list.hpp"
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
    // A cell's place in the grid's padded store (see CellNumberOf).
    using CellNumber = int32_t;

    // At most one destination per axis and sense.
    static constexpr std::size_t maxDestinations = 6;
    using MovePositions = FixedList<Location, maxDestinations>;
    // Landings of one-hop jumps and, entry by entry, the ball each one jumps over.
    struct JumpPositions {
        MovePositions landings;
        MovePositions bridges;
    };

    // A new map has no holes until CreateEmptyBoard or CopyBoardMap fills it.
    BoardMapData();

    // The grid, cell by cell.
    Grid data() const;

    // Every hole of the board empty, every other cell -1. The board must hold all its holes.
    void CreateEmptyBoard(const Board& board);
    // This map becomes an independent copy of the other: its grid and its jump rule source.
    void CopyBoardMap(const BoardMapData& other);

    bool isOnBoard(const Location& location) const { return InGrid(location) && Cell(location) != noHole; }
    // False outside the grid.
    bool hasBallOnBoard(const Location& location) const { return InGrid(location) && Cell(location) == ballOnHole; }
    // The writers do not test for a hole (a scratch grid of marks may use any cell); writes
    // outside the grid are ignored.
    void AddBallOnBoard(const Location& location) { Write(location, ballOnHole); }
    void DeleteBallOnBoard(const Location& location) { Write(location, emptyHole); }
    void MoveBallOnBoard(const Location& from, const Location& to);

    // Single steps between two holes; 0 when they are the same or either is not on the board.
    int32_t DistanceBetween(const Location& a, const Location& b) const;
    // DistanceBetween(from, b) for many b, with the work for `from` done once. Valid while the
    // map's holes stay as they are.
    class DistancesFrom {
    public:
        DistancesFrom(const BoardMapData& map, const Location& from);
        // The same from a cell number, for a location NextToGrid accepts.
        DistancesFrom(const BoardMapData& map, CellNumber from);
        int32_t To(const Location& b) const;
        // The same for a hole's cell number.
        int32_t ToCell(CellNumber b) const;

    private:
        const BoardMapData* map_;
        Location from_;
        const uint8_t* row_ = nullptr;  // the star table's row of `from`; null off the star
    };
    // One-hop jumps of the ball at the location, in the order X-, X+, K-, K+, J-, J+.
    JumpPositions FindNextJumpPosition(const Location& location) const;
    // Empty neighbouring holes, in the order X-, X+, K-, K+, J-, J+.
    MovePositions FindNextOneMovePosition(const Location& location) const;
    // A hole's number in the grid's cells, for scans that go on from hole to hole without
    // locations; valid for any location within one cell of the grid (NextToGrid).
    static CellNumber CellNumberOf(const Location& location) { return IndexOf(location); }
    static Location LocationOf(CellNumber cell) { return cellLocations[cell]; }
    static constexpr bool NextToGrid(const Location& location) {
        return location.i >= -1 && location.i <= boardSize && location.y >= -1 && location.y <= boardSize;
    }
    bool hasBallInCell(CellNumber cell) const { return cells_[cell] == ballOnHole; }
    // For a cell that is a hole (one a scan listed): no range or hole test.
    void AddBallInHoleCell(CellNumber cell) { WriteHoleCell(cell, ballOnHole); }
    void DeleteBallInHoleCell(CellNumber cell) { WriteHoleCell(cell, emptyHole); }
    // One scan for a ball's first move, from a location NextToGrid accepts: calls stepped(hole)
    // for each hole FindNextOneMovePosition lists and landed(landing) for each landing
    // FindNextJumpPosition lists, each in its order (the two calls interleave sense by sense),
    // by cell number and under a jump rule the caller has read once.
    template <typename Stepped, typename Landed>
    void ForEachMoveFromCell(CellNumber start, bool longJump, Stepped stepped, Landed landed) const {
        ForEachSenseFromCell(start, longJump, stepped, [&landed](int32_t, int32_t landing) { landed(landing); });
    }
    // The same landings alone: how a jump chain goes on from the hole it reached.
    template <typename Landed>
    void ForEachJumpLandingFromCell(CellNumber start, bool longJump, Landed landed) const {
        ForEachMoveFromCell(start, longJump, [](int32_t) {}, landed);
    }

    // The long-jump rule comes from this source, read at every jump search; without one long
    // jumps are allowed. The source must outlive the map and its copies.
    void SetJumpRuleSource(const JumpRuleSource* source) {
        jumpRuleSource_ = source;
        ++revision_;
    }
    bool LongJumpEnabled() const { return jumpRuleSource_ == nullptr || jumpRuleSource_->LongJumpEnabled(); }

    // Single steps between every two holes of the star, from a hole's number to a cell's index;
    // made on first use.
    struct HoleDistances;

    // Grows with every change of this map (cells, rule source, a new board or copy), so that a
    // copy can tell whether it is still the same without comparing cells.
    uint64_t revision() const { return revision_; }

private:
    // The grid is kept with two rings of cells around it that are never holes, one byte a cell,
    // so that a walk along an axis needs no range test: neighbours are a fixed offset away.
    static constexpr std::array<Direction, 3> axes = {Direction::directionX, Direction::directionK,
                                                      Direction::directionJ};
    static constexpr int32_t ring = 2;
    static constexpr int32_t paddedSize = boardSize + 2 * ring;
    using Cells = std::array<int8_t, paddedSize * paddedSize>;

    static constexpr bool InGrid(const Location& location) {
        return location.i >= 0 && location.i < boardSize && location.y >= 0 && location.y < boardSize;
    }
    static constexpr int32_t IndexOf(const Location& location) {
        return (location.i + ring) * paddedSize + (location.y + ring);
    }
    // Cell offsets of the six senses in result order: X-, X+, K-, K+, J-, J+.
    static constexpr std::array<int32_t, maxDestinations> senseOffsets = {
        -paddedSize, paddedSize, -(paddedSize + 1), paddedSize + 1, -1, 1};
    static constexpr std::array<Location, paddedSize * paddedSize> cellLocations = [] {
        std::array<Location, paddedSize * paddedSize> made{};
        for (int32_t k = 0; k < paddedSize * paddedSize; ++k) {
            made[k] = {k / paddedSize - ring, k % paddedSize - ring};
        }
        return made;
    }();
    int8_t& Cell(const Location& location) { return cells_[IndexOf(location)]; }
    int8_t Cell(const Location& location) const { return cells_[IndexOf(location)]; }
    // A cell that was no hole and becomes one no longer fits the star's distance table.
    void Write(const Location& location, int8_t value) {
        if (InGrid(location)) {
            if (Cell(location) == noHole) {
                distances_ = nullptr;
            }
            Cell(location) = value;
            ++revision_;
        }
    }
    void WriteHoleCell(CellNumber cell, int8_t value) {
        cells_[cell] = value;
        ++revision_;
    }

    static const HoleDistances& StarDistances();
    int32_t DistanceOffTheStar(const Location& a, const Location& b) const;
    // The route walked cell by cell: straight along a shared line, else the shortest two-leg one.
    int32_t WalkedDistance(const Location& a, const Location& b) const;
    // Length of the route from a along `first` until a line of another axis leads to b.
    int32_t TwoLegDistance(const Location& a, const Location& b, Direction first) const;
    // Walks the six senses from the location in result order, with cell numbers: calls step(hole)
    // for an empty neighbour and jump(bridge, landing) for a one-hop jump. The bridge is the first
    // ball along a sense, next to the start or (with long jumps) beyond empty holes only; the
    // landing lies as far beyond it as the start before it, and it and every cell before it must
    // be empty holes.
    template <typename Step, typename Jump>
    void ForEachSense(const Location& location, bool longJump, Step step, Jump jump) const;
    template <typename Step, typename Jump>
    void ForEachSenseFromCell(CellNumber start, bool longJump, Step& step, Jump jump) const;
    // One sense, by its cell offset. The rings around the grid hold no holes, so every walk stops
    // before it leaves them.
    template <typename Step, typename Jump>
    void MoveAlong(int32_t start, int32_t offset, bool longJump, Step& step, Jump& jump) const;
    // The first cell from `from` on, along the sense, that is no empty hole.
    static const int8_t* FirstNotEmpty(const int8_t* from, int32_t offset);

    Cells cells_;
    uint64_t revision_ = 0;
    const JumpRuleSource* jumpRuleSource_ = nullptr;
    // Set while the cells on the board are exactly the star's holes; then distances are looked up.
    const HoleDistances* distances_ = nullptr;
};

struct BoardMapData::HoleDistances {
    static constexpr int32_t holeCount = 121;
    std::array<int8_t, paddedSize * paddedSize> holeNumber{};  // by cell index; -1: not a hole of the star
    static constexpr int32_t cellCount = paddedSize * paddedSize;
    // One row of cells per hole, so a distance needs no hole number for its far end; cells that
    // are no hole of the star hold 0.
    std::array<uint8_t, holeCount * cellCount> steps{};

    const uint8_t* RowOf(CellNumber from) const {
        const int32_t hole = holeNumber[from];
        return hole < 0 ? nullptr : &steps[hole * cellCount];
    }
    int32_t Between(const Location& a, const Location& b) const {
        const uint8_t* row = RowOf(IndexOf(a));
        return row == nullptr ? 0 : row[IndexOf(b)];
    }
};

template <typename Step, typename Jump>
void BoardMapData::ForEachSense(const Location& location, bool longJump, Step step, Jump jump) const {
    if (!NextToGrid(location)) {
        return;
    }
    ForEachSenseFromCell(IndexOf(location), longJump, step, jump);
}

template <typename Step, typename Jump>
[[gnu::always_inline]] inline void BoardMapData::ForEachSenseFromCell(CellNumber start, bool longJump, Step& step,
                                                                      Jump jump) const {
    // Unrolled, so that each sense's offset is a constant in its own copy of the walk.
#pragma GCC unroll 6
    for (const int32_t offset : senseOffsets) {
        MoveAlong(start, offset, longJump, step, jump);
    }
}

template <typename Step, typename Jump>
[[gnu::always_inline]] inline void BoardMapData::MoveAlong(int32_t start, int32_t offset, bool longJump, Step& step,
                                                           Jump& jump) const {
    // Most jumps hop a neighbour: the cells alone decide them.
    const int32_t next = start + offset;
    if (cells_[next] == ballOnHole) {
        if (cells_[next + offset] == emptyHole) {
            jump(next, next + offset);
        }
        return;
    }
    if (cells_[next] == noHole) {
        return;
    }
    step(next);
    if (!longJump) {
        return;
    }
    const int8_t* bridge = FirstNotEmpty(&cells_[next + offset], offset);
    if (*bridge != ballOnHole) {
        return;
    }
    const int8_t* landing = bridge + (bridge - &cells_[start]);
    for (const int8_t* p = bridge + offset; *p == emptyHole; p += offset) {
        if (p == landing) {
            jump(static_cast<int32_t>(bridge - cells_.data()), static_cast<int32_t>(landing - cells_.data()));
            return;
        }
    }
}

[[gnu::always_inline]] inline const int8_t* BoardMapData::FirstNotEmpty(const int8_t* from, int32_t offset) {
    static_assert(emptyHole == 0 && std::endian::native == std::endian::little);
    // Along a column (offset 1 or -1) the cells lie side by side: eight are read at once, and
    // the first byte that is not 0 is the first cell that is no empty hole. Every column ends
    // in the rings, so the reads stay within the grid's store.
    if (offset == 1) {
        for (;; from += 8) {
            uint64_t eight;
            std::memcpy(&eight, from, sizeof eight);
            if (eight != 0) {
                return from + std::countr_zero(eight) / 8;
            }
        }
    }
    if (offset == -1) {
        for (;; from -= 8) {
            uint64_t eight;
            std::memcpy(&eight, from - 7, sizeof eight);
            if (eight != 0) {
                return from - std::countl_zero(eight) / 8;
            }
        }
    }
    // Rows and diagonals, two cells a round.
    while (from[0] == emptyHole) {
        if (from[offset] != emptyHole) {
            return from + offset;
        }
        from += 2 * offset;
    }
    return from;
}

inline BoardMapData::DistancesFrom::DistancesFrom(const BoardMapData& map, const Location& from)
    : map_(&map), from_(from) {
    if (map.distances_ != nullptr && InGrid(from)) {
        row_ = map.distances_->RowOf(IndexOf(from));
    }
}

inline BoardMapData::DistancesFrom::DistancesFrom(const BoardMapData& map, CellNumber from)
    : map_(&map), from_(LocationOf(from)) {
    if (map.distances_ != nullptr) {
        row_ = map.distances_->RowOf(from);
    }
}

// Inline, as the search measures every candidate twice.
inline int32_t BoardMapData::DistancesFrom::To(const Location& b) const {
    if (row_ == nullptr) {
        return map_->DistanceBetween(from_, b);
    }
    return InGrid(b) ? row_[IndexOf(b)] : 0;
}

inline int32_t BoardMapData::DistancesFrom::ToCell(CellNumber b) const {
    if (row_ == nullptr) {
        return map_->DistanceBetween(from_, LocationOf(b));
    }
    return row_[b];
}

inline int32_t BoardMapData::DistanceBetween(const Location& a, const Location& b) const {
    if (distances_ == nullptr) {
        return DistanceOffTheStar(a, b);
    }
    return InGrid(a) && InGrid(b) ? distances_->Between(a, b) : 0;
}

}  // namespace GameDefine
