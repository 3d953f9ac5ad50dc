/*
 * Turns holes and computer levels into text. Saved matches are written and read with the bare key
 * and the level names, so a new spelling of either changes that format.
 */
#include "board/game_define.hpp"

#include <ostream>

namespace GameDefine {

std::string Location::key() const { return std::to_string(i) + "," + std::to_string(y); }

std::string Location::ToString() const {
    std::string text = "(";
    text += key();
    text += ')';
    return text;
}

std::ostream& operator<<(std::ostream& out, const Location& location) { return out << location.ToString(); }

const char* LevelName(ComputerLevel level) {
    switch (level) {
        case ComputerLevel::weak: return "weak";
        case ComputerLevel::normal: return "normal";
        case ComputerLevel::strong: return "strong";
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return "normal";
}

}  // namespace GameDefine
