#pragma once
// The fixed star layout: the registered hole objects, the six base areas and each seat's target.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/board_hole.hpp"
#include "board/game_define.hpp"

namespace GameDefine {

class Board {
public:
    static constexpr int32_t seatCount = 6;
    static constexpr int32_t areaSize = 10;
    // Ten holes of one corner: the tip first, then the rows of two, three and four.
    using Area = std::array<Location, areaSize>;

    static constexpr std::array<Area, seatCount> basefixedArea = {{
        {{{4, 0}, {4, 1}, {5, 1}, {4, 2}, {5, 2}, {6, 2}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
        {{{0, 4}, {1, 5}, {1, 4}, {2, 6}, {2, 5}, {2, 4}, {3, 7}, {3, 6}, {3, 5}, {3, 4}}},
        {{{4, 12}, {4, 11}, {5, 12}, {4, 10}, {5, 11}, {6, 12}, {4, 9}, {5, 10}, {6, 11}, {7, 12}}},
        {{{12, 16}, {11, 15}, {12, 15}, {10, 14}, {11, 14}, {12, 14}, {9, 13}, {10, 13}, {11, 13}, {12, 13}}},
        {{{16, 12}, {15, 12}, {15, 11}, {14, 12}, {14, 11}, {14, 10}, {13, 12}, {13, 11}, {13, 10}, {13, 9}}},
        {{{12, 4}, {11, 4}, {12, 5}, {10, 4}, {11, 5}, {12, 6}, {9, 4}, {10, 5}, {11, 6}, {12, 7}}},
    }};
    // For each seat, the base area it must fill: the corner opposite its own.
    static constexpr std::array<int32_t, seatCount> OppositeArea = {3, 4, 5, 0, 1, 2};

    Board() = default;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Registers a hole under its location's key. A null hole or a second hole on a key already
    // taken is ignored (false). The board keeps the pointer; the hole belongs to its owner.
    bool AddHole(BoardHole* hole);

    BoardHole* GetHole(const Location& location) const;
    bool ContainHole(const Location& location) const;
    BoardHole* GetCenterHole() const;
    int32_t TotalHole() const;

    // Seat numbers 0-5. Both return the stored arrays, so TargetArea(0) is BaseArea(3) itself.
    const Area& BaseArea(int32_t n) const;
    const Area& TargetArea(int32_t n) const;

    // The hole's position relative to the board object; the origin for a location without a hole.
    Vec3 GetHolePosition(const Location& location) const;

    // Every registered hole in registration order.
    const std::vector<BoardHole*>& allHoles() const { return holes_; }

private:
    std::vector<BoardHole*> holes_;
    std::unordered_map<std::string, std::size_t> holeIndexByKey_;
};

}  // namespace GameDefine
