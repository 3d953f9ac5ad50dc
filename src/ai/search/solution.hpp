#pragma once
// One candidate path of one ball: its start hole, every hole it stops on, and three distances.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/search/solution_path.hpp"
#include "board/game_define.hpp"

class Solution {
public:
    // A distance not measured yet (equal to the map's out-of-range distance).
    static constexpr int32_t unmeasuredDistance = 1000;

    SolutionPath path;
    int32_t jumpDistance = 0;                          // start hole to last hole
    int32_t targetDistance = unmeasuredDistance;       // targetLocation to last hole
    int32_t originalDistance = 0;                      // targetLocation to start hole
    GameDefine::Location targetLocation;

    // A root path holding only the start hole.
    Solution(GameDefine::Location initialValue, GameDefine::Location targetLocation);
    // Becomes a path that goes on from the previous one: its own copy of the holes, the same
    // target and original distance, and the two other distances not measured yet. The path keeps
    // its storage, so a reused Solution copies without allocating once it has grown.
    void ContinueFrom(const Solution& previous) { CopyFrom(previous, 0); }
    // The same followed by AddPath(next), with the path sized once for both.
    void ContinueFrom(const Solution& previous, GameDefine::Location next) { *CopyFrom(previous, 1) = next; }

    void AddPath(GameDefine::Location location) { path.push_back(location); }

    std::vector<GameDefine::Location> jumpPath() const { return path; }
    GameDefine::Location startLocation() const { return path.front(); }
    GameDefine::Location lastLocation() const { return path.back(); }
    // Strictly nearer to the target than before the move.
    bool isMoveForward() const { return targetDistance < originalDistance; }

    // "(i,y)->" per hole, then " Step : n\nJumpLength : j , TargetDistance : t"; "Null" without holes.
    std::string ToString() const;

private:
    // Copies the previous path into this one with `extra` unset holes after it, and returns the
    // first of them.
    GameDefine::Location* CopyFrom(const Solution& previous, std::size_t extra) {
        GameDefine::Location* added = path.CopyOf(previous.path, extra);
        originalDistance = previous.originalDistance;
        targetLocation = previous.targetLocation;
        jumpDistance = 0;
        targetDistance = unmeasuredDistance;
        return added;
    }
};
