#pragma once
// Whose turn comes next: seats play in increasing seat order, wrapping from the last to the
// first, and a seat that has finished is passed over.
#include <cstdint>
#include <span>

namespace GameDefine {

// The index after `current` (0 <= current < finished.size()), wrapping, whose seat has not
// finished. When every seat has finished the search comes round to `current` and returns it;
// with no seats at all it returns `current` unchanged.
int32_t NextSeatToPlay(std::span<const bool> finished, int32_t current);

}  // namespace GameDefine
