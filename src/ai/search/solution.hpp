#pragma once
// One candidate path of one ball: its start hole, every hole it stops on, and three distances.
#include <cstdint>
#include <string>
#include <vector>

#include "board/game_define.hpp"

class Solution {
public:
    // A distance not measured yet (equal to the map's out-of-range distance).
    static constexpr int32_t unmeasuredDistance = 1000;

    std::vector<GameDefine::Location> path;
    int32_t jumpDistance = 0;                          // start hole to last hole
    int32_t targetDistance = unmeasuredDistance;       // targetLocation to last hole
    int32_t originalDistance = 0;                      // targetLocation to start hole
    GameDefine::Location targetLocation;

    // A root path holding only the start hole.
    Solution(GameDefine::Location initialValue, GameDefine::Location targetLocation);
    // Becomes a path that goes on from the previous one: its own copy of the holes, the same
    // target and original distance, and the two other distances not measured yet. The path keeps
    // its storage, so a reused Solution copies without allocating once it has grown; paths are a
    // few holes long, so copying hole by hole costs less than the general vector copy.
    void ContinueFrom(const Solution& previous) {
        path.clear();
        for (const GameDefine::Location& location : previous.path) {
            path.push_back(location);
        }
        originalDistance = previous.originalDistance;
        targetLocation = previous.targetLocation;
        jumpDistance = 0;
        targetDistance = unmeasuredDistance;
    }

    void AddPath(GameDefine::Location location) { path.push_back(location); }

    std::vector<GameDefine::Location> jumpPath() const { return path; }
    GameDefine::Location startLocation() const { return path.front(); }
    GameDefine::Location lastLocation() const { return path.back(); }
    // Strictly nearer to the target than before the move.
    bool isMoveForward() const { return targetDistance < originalDistance; }

    // "(i,y)->" per hole, then " Step : n\nJumpLength : j , TargetDistance : t"; "Null" without holes.
    std::string ToString() const;
};
