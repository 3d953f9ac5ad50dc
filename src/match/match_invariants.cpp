/*
 * Rebuilds from the balls themselves what the board should look like and reports each disagreement
 * as a line of text. The seats are checked first; then one tally of balls per cell is built and
 * handed to the two remaining checks, which compare it with the board's holes and the stored map.
 * A breach does not stop the later checks, so one call can return several lines.
 */
#include "match/match_invariants.hpp"

#include <map>
#include <utility>

#include "match/board_control.hpp"
#include "scene/ball_control.hpp"

using GameDefine::BoardMapData;
using GameDefine::Location;

namespace {

using Occupancy = std::map<std::pair<int, int>, int>;  // balls standing on each cell

// Null entries are not counted, so a list of the right length with one null in it is still a
// breach.
void CheckSeats(const BoardControl& match, std::vector<std::string>& breaches) {
    for (const BoardControl::PlayerState& player : match.players) {
        int balls = 0;
        for (const BallControl* ball : player.balls) balls += ball ? 1 : 0;
        if (balls != GameDefine::Board::areaSize) {
            breaches.push_back("seat " + std::to_string(player.info.color) + " has " + std::to_string(balls) +
                               " balls");
        }
    }
}

void Count(const BallControl* ball, Occupancy& standing) {
    // A new cell starts at 0 before the addition, so a cell is in the tally only with a count of
    // at least 1. CheckMap relies on this when it asks only whether the key exists.
    if (ball) standing[{ball->location.i, ball->location.y}] += 1;
}

Occupancy CountBalls(const BoardControl& match) {
    Occupancy standing;
    for (const BoardControl::PlayerState& player : match.players) {
        for (const BallControl* ball : player.balls) Count(ball, standing);
    }
    for (const BallControl* ball : match.captureBalls) Count(ball, standing);
    return standing;
}

void CheckStanding(const BoardControl& match, const Occupancy& standing, std::vector<std::string>& breaches) {
    for (const auto& [cell, count] : standing) {
        const Location at(cell.first, cell.second);
        if (!match.board.GetHole(at)) breaches.push_back("a ball stands off the board at " + at.key());
        if (count > 1) breaches.push_back(std::to_string(count) + " balls stand on hole " + at.key());
    }
}

void CheckMap(const BoardControl& match, const Occupancy& standing, std::vector<std::string>& breaches) {
    const BoardMapData::Grid& grid = match.map.data();
    for (int i = 0; i < BoardMapData::boardSize; ++i) {
        for (int y = 0; y < BoardMapData::boardSize; ++y) {
            const Location at(i, y);
            int expected = BoardMapData::noHole;
            if (match.board.GetHole(at)) {
                // Two balls on one hole still expect a plain ballOnHole here; the doubling is
                // reported by CheckStanding alone.
                expected = standing.count({i, y}) ? BoardMapData::ballOnHole : BoardMapData::emptyHole;
            }
            const int shown = grid[static_cast<size_t>(i)][static_cast<size_t>(y)];
            if (shown != expected) {
                breaches.push_back("the map holds " + std::to_string(shown) + " at " + at.key() + " where " +
                                   std::to_string(expected) + " belongs");
            }
        }
    }
}

}  // namespace

std::vector<std::string> CheckMatchInvariants(const BoardControl& match) {
    std::vector<std::string> breaches;
    CheckSeats(match, breaches);
    const Occupancy standing = CountBalls(match);
    CheckStanding(match, standing, breaches);
    CheckMap(match, standing, breaches);
    return breaches;
}
