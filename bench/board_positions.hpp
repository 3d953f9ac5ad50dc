#pragma once
// Positions the rule benchmarks share: the six-seat opening, a middle game and a crowded board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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

enum class BenchBoard { opening = 0, middle = 1, crowded = 2 };

inline const char* BenchBoardName(BenchBoard kind) {
    switch (kind) {
        case BenchBoard::opening: return "opening";
        case BenchBoard::middle: return "middle game";
        case BenchBoard::crowded: return "crowded";
    }
    return "";
}

// Six computer seats after eight rounds from the opening (long jumps on), seat by seat.
inline constexpr std::array<std::array<GameDefine::Location, 10>, 6> kMiddleGame = {{
    {{{4, 0}, {4, 1}, {5, 1}, {6, 5}, {11, 12}, {10, 6}, {4, 3}, {11, 11}, {8, 11}, {12, 10}}},
    {{{12, 14}, {2, 6}, {2, 5}, {8, 8}, {6, 9}, {2, 4}, {3, 7}, {12, 11}, {3, 5}, {9, 8}}},
    {{{12, 4}, {8, 5}, {5, 12}, {10, 4}, {11, 7}, {6, 12}, {4, 9}, {5, 10}, {7, 11}, {11, 8}}},
    {{{4, 8}, {11, 15}, {12, 15}, {6, 6}, {9, 4}, {12, 12}, {5, 7}, {10, 13}, {5, 2}, {12, 9}}},
    {{{9, 7}, {3, 4}, {15, 11}, {10, 12}, {14, 11}, {14, 10}, {13, 12}, {5, 9}, {1, 4}, {11, 9}}},
    {{{8, 10}, {7, 12}, {10, 11}, {4, 4}, {11, 5}, {12, 6}, {5, 4}, {4, 7}, {9, 12}, {12, 13}}},
}};

struct BenchPosition {
    GameDefine::LatticeBoard lattice;
    FixedJumpRule rule;
    GameDefine::BoardMapData map;
    std::vector<GameDefine::Location> balls;      // every ball on the board
    std::vector<GameDefine::Location> seatBalls;  // the ten balls of seat 3

    // opening: all six base areas full; middle: kMiddleGame; crowded: 60 balls on holes drawn
    // with a fixed seed.
    BenchPosition(BenchBoard kind, bool longJump) : rule(longJump) {
        map.CreateEmptyBoard(lattice.board());
        map.SetJumpRuleSource(&rule);
        switch (kind) {
            case BenchBoard::opening:
                for (int seat = 0; seat < 6; ++seat) {
                    const auto& area = lattice.board().BaseArea(seat);
                    balls.insert(balls.end(), area.begin(), area.end());
                }
                seatBalls.assign(lattice.board().BaseArea(3).begin(), lattice.board().BaseArea(3).end());
                break;
            case BenchBoard::middle:
                for (const auto& seat : kMiddleGame) balls.insert(balls.end(), seat.begin(), seat.end());
                seatBalls.assign(kMiddleGame[3].begin(), kMiddleGame[3].end());
                break;
            case BenchBoard::crowded: {
                for (const auto* hole : lattice.board().allHoles()) {
                    balls.push_back(hole->HoleLocation());
                }
                std::mt19937 shuffle(20240601u);
                std::shuffle(balls.begin(), balls.end(), shuffle);
                balls.resize(60);
                seatBalls.assign(balls.begin(), balls.begin() + 10);
                break;
            }
        }
        for (const auto& l : balls) {
            map.AddBallOnBoard(l);
        }
    }
};

// The benchmark arguments "board" (0 opening, 1 middle game, 2 crowded) and "long" (0 or 1).
inline void BoardsAndRules(benchmark::internal::Benchmark* b) {
    b->ArgNames({"board", "long"})->ArgsProduct({{0, 1, 2}, {0, 1}});
}
