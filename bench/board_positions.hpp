#pragma once
// Positions the rule benchmarks share: the six-seat opening and a crowded middle game.
#include <algorithm>
#include <random>
#include <vector>

#include "board/board_map_data.hpp"
#include "board/jump_rule_source.hpp"
#include "board/lattice_board.hpp"

class FixedJumpRule : public GameDefine::JumpRuleSource {
public:
    explicit FixedJumpRule(bool longJump) : longJump_(longJump) {}
    bool LongJumpEnabled() const override { return longJump_; }

private:
    bool longJump_;
};

struct BenchPosition {
    GameDefine::LatticeBoard lattice;
    FixedJumpRule rule;
    GameDefine::BoardMapData map;
    std::vector<GameDefine::Location> balls;      // every ball on the board
    std::vector<GameDefine::Location> seatBalls;  // the ten balls of seat 3

    // crowded: 60 balls on holes drawn with a fixed seed; otherwise all six base areas full.
    BenchPosition(bool crowded, bool longJump) : rule(longJump) {
        map.CreateEmptyBoard(lattice.board());
        map.SetJumpRuleSource(&rule);
        if (crowded) {
            for (const auto* hole : lattice.board().allHoles()) {
                balls.push_back(hole->HoleLocation());
            }
            std::mt19937 shuffle(20240601u);
            std::shuffle(balls.begin(), balls.end(), shuffle);
            balls.resize(60);
            seatBalls.assign(balls.begin(), balls.begin() + 10);
        } else {
            for (int seat = 0; seat < 6; ++seat) {
                const auto& area = lattice.board().BaseArea(seat);
                balls.insert(balls.end(), area.begin(), area.end());
            }
            const auto& own = lattice.board().BaseArea(3);
            seatBalls.assign(own.begin(), own.end());
        }
        for (const auto& l : balls) {
            map.AddBallOnBoard(l);
        }
    }
};
