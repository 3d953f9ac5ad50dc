#pragma once
// A match between two turns, as kept across runs: every seat with its occupant, its ten balls'
// holes, its turn count, whether and in which place it finished, and the computer's end-game
// aim; the seat whose turn begins; and the long-jump rule. It is written as a short text of
// lines and read back only whole and consistent, since the text comes from a file that a
// crash, a full disk or a person may have damaged.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.hpp"
#include "board/game_define.hpp"

namespace GameDefine {

struct SavedSeat {
    PlayerInfo info;
    int32_t stepCount = 0;
    bool isCompleted = false;
    // 1 for the first seat to finish, 2 for the next, ...; 0 while the seat plays on.
    int32_t place = 0;
    // A computer seat's one ball outside its target area (an index into `balls`), -1 for none,
    // and the index of the target hole it aims at.
    int32_t lastBall = -1;
    int32_t lastTargetLocationIndex = 0;
    // The holes of the seat's ten balls, in the order of the seat's balls.
    std::array<Location, Board::areaSize> balls{};

    friend bool operator==(const SavedSeat&, const SavedSeat&) = default;
};

struct SavedMatch {
    // The occupied seats in increasing seat number.
    std::vector<SavedSeat> seats;
    // The seat number whose turn begins.
    int32_t currentSeat = 0;
    bool longJump = true;

    friend bool operator==(const SavedMatch&, const SavedMatch&) = default;
};

// More turns than any real match takes; a count above it is damage.
inline constexpr int32_t kMaxSavedStepCount = 100000;

std::string EncodeSavedMatch(const SavedMatch& match);

// The match in `text` when it is well formed and possible on the board (seats 0-5 in order,
// ten balls each on distinct holes, places and finished flags agreeing with the balls, the
// current seat occupied and unfinished, counts in range); otherwise none, with the first
// fault found in `fault`.
std::optional<SavedMatch> DecodeSavedMatch(std::string_view text, std::string& fault);

// The first reason `match` cannot be played on, or "" when it can.
std::string SavedMatchFault(const SavedMatch& match);

}  // namespace GameDefine
