/*
 * SearchTest wires a ComputerSearch to a live map and to callbacks that read and write the
 * fixture's own members. Tests place balls, script the draws and the corner answer, run the
 * search, and then read its pools and what the callbacks recorded. The callbacks look at the
 * members when called, so a test may replace them between two searches.
 */
#pragma once
// A headless board, its live map and a search whose random draws and deep-corner answers are
// scripted by the test.
#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "ai/search/computer_search.hpp"
#include "board/board_map_data.hpp"
#include "board/lattice_board.hpp"

using GameDefine::ComputerLevel;
using GameDefine::Location;
using Path = std::vector<Location>;

class FixedRule : public GameDefine::JumpRuleSource {
public:
    bool LongJumpEnabled() const override { return enabled; }
    // Long jumps are on unless a test turns them off; the map keeps a pointer to this object, so a
    // change takes effect later too.
    bool enabled = true;
};

// Returns the scripted values in turn (the low end of the range once they run out) and records
// every range asked for.
struct ScriptedRandom {
    std::deque<int> values;
    std::vector<std::pair<int, int>> draws;

    // The scripted value is returned without a range check, so a script must fit the range the
    // search asks for.
    int operator()(int a, int b) {
        draws.emplace_back(a, b);
        if (values.empty()) {
            return a;
        }
        const int value = values.front();
        values.pop_front();
        return value;
    }
};

class SearchTest : public ::testing::Test {
protected:
    SearchTest()
        : search([this](int a, int b) { return random(a, b); },
                 [this](int32_t seat) {
                     askedSeats.push_back(seat);
                     return deepCornerFilled;
                 },
                 [this](const std::string& line) { lines.push_back(line); }) {
        live.CreateEmptyBoard(lattice.board());
        live.SetJumpRuleSource(&rule);
        search.ConfigBoard(lattice.board(), live);
    }

    // Adds to what is already on the board; a test that places several layouts must empty the live
    // map in between.
    void Place(const std::vector<Location>& balls) {
        for (const Location& l : balls) {
            live.AddBallOnBoard(l);
        }
    }
    void PlaceBaseArea(int seat) {
        for (const Location& l : lattice.board().BaseArea(seat)) {
            live.AddBallOnBoard(l);
        }
    }
    std::vector<Location> BaseArea(int seat) const {
        const auto& area = lattice.board().BaseArea(seat);
        return {area.begin(), area.end()};
    }

    static std::vector<Path> Paths(const ComputerSearch::SolutionList& pool) {
        std::vector<Path> paths;
        for (const auto& s : pool) {
            paths.push_back(s->path);
        }
        return paths;
    }
    // An empty path means that the seat passed.
    Path Chosen() const {
        return search.finalSolution().empty() ? Path{} : search.finalSolution().front()->path;
    }

    GameDefine::LatticeBoard lattice;
    FixedRule rule;
    GameDefine::BoardMapData live;
    ScriptedRandom random;
    bool deepCornerFilled = false;
    std::vector<int32_t> askedSeats;
    std::vector<std::string> lines;
    // Declared last, so the members its callbacks use are built before it and destroyed after it.
    ComputerSearch search;
};
