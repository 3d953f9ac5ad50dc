/*
 * Keeps the holes in a vector in registration order, with a map from location key to vector index
 * for lookups. Nothing is ever removed, so a stored index stays valid. The seat areas come from
 * constant tables and do not depend on which holes are registered.
 */
#include "board/board.hpp"

#include <cassert>

namespace GameDefine {

bool Board::AddHole(BoardHole* hole) {
    if (hole == nullptr) {
        return false;
    }
    // The size before the push is the new hole's index, 0 for the first; a taken key changes
    // neither container.
    const auto [it, added] = holeIndexByKey_.try_emplace(hole->HoleLocation().key(), holes_.size());
    if (added) {
        holes_.push_back(hole);
    }
    return added;
}

BoardHole* Board::GetHole(const Location& location) const {
    const auto it = holeIndexByKey_.find(location.key());
    return it == holeIndexByKey_.end() ? nullptr : holes_[it->second];
}

bool Board::ContainHole(const Location& location) const { return holeIndexByKey_.contains(location.key()); }

BoardHole* Board::GetCenterHole() const { return GetHole({8, 8}); }

int32_t Board::TotalHole() const { return static_cast<int32_t>(holes_.size()); }

const Board::Area& Board::BaseArea(int32_t n) const {
    assert(n >= 0 && n < seatCount);
    return basefixedArea[static_cast<std::size_t>(n)];
}

const Board::Area& Board::TargetArea(int32_t n) const {
    assert(n >= 0 && n < seatCount);
    // For seat 1 the table gives 4, so its target is the corner whose tip is {16, 12}.
    return BaseArea(OppositeArea[static_cast<std::size_t>(n)]);
}

Vec3 Board::GetHolePosition(const Location& location) const {
    const BoardHole* hole = GetHole(location);
    return hole == nullptr ? Vec3{} : hole->LocalPosition();
}

}  // namespace GameDefine
