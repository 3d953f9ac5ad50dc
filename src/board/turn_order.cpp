/*
 * Finds the next unfinished seat by stepping round the table at most once.
 */
#include "board/turn_order.hpp"

namespace GameDefine {

int32_t NextSeatToPlay(std::span<const bool> finished, int32_t current) {
    const auto count = static_cast<int32_t>(finished.size());
    int32_t next = current;
    // With four seats, current 2 and seat 3 finished, `next` becomes 3, then 0. With no seats the
    // loop is skipped, which avoids a modulo by zero.
    for (int32_t tries = 0; tries < count; ++tries) {
        next = (next + 1) % count;
        if (!finished[static_cast<std::size_t>(next)]) break;
    }
    return next;
}

}  // namespace GameDefine
