/*
 * Starts a path from a single hole and turns a path and its distances into text.
 */
#include "ai/search/solution.hpp"

Solution::Solution(GameDefine::Location initialValue, GameDefine::Location targetLocation)
    : path{initialValue}, targetLocation(targetLocation) {}

std::string Solution::ToString() const {
    if (path.empty()) {
        return "Null";
    }
    std::string text;
    for (const GameDefine::Location& location : path) {
        text += location.ToString() + "->";
    }
    // The start hole is no step, so three holes give 2; the early return keeps this unsigned
    // subtraction from wrapping.
    text += " Step : " + std::to_string(path.size() - 1);
    text += "\nJumpLength : " + std::to_string(jumpDistance);
    text += " , TargetDistance : " + std::to_string(targetDistance);
    return text;
}
