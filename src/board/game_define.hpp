#pragma once
// Value types shared by the whole game: hole coordinates, board axes and seat descriptions.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace GameDefine {

// The three axes of the hexagonal grid; tables are indexed by these values.
enum class Direction : int32_t {
    directionX = 0,  // (i + 1, y): cells on one line share y
    directionK = 1,  // (i + 1, y + 1): cells on one line share i - y
    directionJ = 2,  // (i, y + 1): cells on one line share i
};

enum class PlayerType : int32_t { Human = 0, AI = 1, None = 2 };

// Not 0-based: a zeroed seat plays at normal strength.
enum class ComputerLevel : int32_t { weak = -1, normal = 0, strong = 1 };

// A cell of the 17 x 17 axial grid; the centre hole is (8, 8).
struct Location {
    int32_t i = 0;
    int32_t y = 0;

    constexpr Location() = default;
    constexpr Location(int32_t i_, int32_t y_) : i(i_), y(y_) {}

    // "i,y" without spaces, the lookup key of holes.
    std::string key() const;
    // "(i,y)", for diagnostics.
    std::string ToString() const;

    constexpr bool isSameLocationTo(const Location& other) const { return i == other.i && y == other.y; }

    // Moves `step` cells along axis d; never clamps and knows nothing of the board.
    constexpr Location Shift(Direction d, int32_t step) const {
        switch (d) {
            case Direction::directionX: return {i + step, y};
            case Direction::directionK: return {i + step, y + step};
            case Direction::directionJ: return {i, y + step};
        }
        return *this;
    }

    constexpr bool OnSameLine(Direction d, const Location& other) const {
        switch (d) {
            case Direction::directionX: return y == other.y;
            case Direction::directionK: return i - y == other.i - other.y;
            case Direction::directionJ: return i == other.i;
        }
        return false;
    }

    // Steps between the two along axis d; callers test OnSameLine first.
    constexpr int32_t SameLineDistance(Direction d, const Location& other) const {
        switch (d) {
            case Direction::directionX:
            case Direction::directionK: return Magnitude(i - other.i);
            case Direction::directionJ: return Magnitude(y - other.y);
        }
        return 0;
    }

    // Sign of the step along axis d that brings this location closer to the other (-1, 0, +1).
    // A K step changes i and y together, so i alone decides for directionK.
    constexpr int32_t TowardDirection(Direction d, const Location& other) const {
        switch (d) {
            case Direction::directionX:
            case Direction::directionK: return Sign(other.i - i);
            case Direction::directionJ: return Sign(other.y - y);
        }
        return 0;
    }

    friend constexpr bool operator==(const Location&, const Location&) = default;

private:
    static constexpr int32_t Magnitude(int32_t v) { return v < 0 ? -v : v; }
    static constexpr int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }
};

// Writes the ToString form.
std::ostream& operator<<(std::ostream& out, const Location& location);

// One seat of a match: `color` is the seat number 0-5, also its ball colour and home corner.
// The level's name: "weak", "normal" or "strong".
const char* LevelName(ComputerLevel level);

struct PlayerInfo {
    int32_t color = 0;
    PlayerType type = PlayerType::Human;
    ComputerLevel aiLevel = ComputerLevel::normal;  // meaningful only for PlayerType::AI

    friend bool operator==(const PlayerInfo&, const PlayerInfo&) = default;
};

}  // namespace GameDefine
