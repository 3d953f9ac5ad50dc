#pragma once
// The computer player's one-move search and its choice by strength, free of engine types.
//
// A normal turn: BeginSeatSearch(seat), then SearchBall(ball, TargetTip()) for each ball not on
// TargetTip(), then ProcessSoultion(level). The end game: SearchLastBall(seat, ball, index).
// Afterwards finalSolution() is empty (the seat passes) or holds the one path to play.
//
// The search owns every Solution it makes and reuses them, with their path storage and the
// lists, from one seat's search to the next: once they have grown to a seat's needs, searching
// allocates nothing. The lists point into that store and stay valid until the next seat search.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ai/search/solution.hpp"
#include "board/board.hpp"
#include "board/board_map_data.hpp"
#include "board/game_define.hpp"

class ComputerSearch {
public:
    using SolutionPtr = const Solution*;
    // Lists share their Solution objects: one path may sit in several lists at once.
    using SolutionList = std::vector<SolutionPtr>;
    // A uniformly drawn integer r with a <= r < b.
    using RandomRange = std::function<int(int a, int b)>;
    // Whether the target tip and the two holes behind it all hold the seat's own balls.
    using DeepCornerQuery = std::function<bool(int32_t playerID)>;
    using LineWriter = std::function<void(const std::string& line)>;

    ComputerSearch(RandomRange randomRange, DeepCornerQuery isPlayerBallFillTheDeepCorner,
                   LineWriter writeLine = {});

    // Keeps the match's layout and live map (both must outlive the search) and makes the two
    // private maps anew.
    void ConfigBoard(const GameDefine::Board& board, const GameDefine::BoardMapData& boardMap);

    // Starts a seat's search with empty pools and no final choice; earlier Solutions are reused.
    // Reads the live map's jump rule, which then holds for every ball of the seat.
    void BeginSeatSearch(int32_t playerID);
    // Hole 0 of the seat's target area; a ball standing there is not moved in a normal turn.
    GameDefine::Location TargetTip() const;
    // Lists every destination of the ball this turn, then keeps its best ones in the pools.
    void SearchBall(GameDefine::Location ballLocation, GameDefine::Location targetLocation);
    // The per-ball filter: the pool's nearest-to-target candidates go to the forward pool (the
    // shortest displacements among those that get nearer) or else to the backward pool.
    void FindTheNearestTargetSolution(const SolutionList& pool);
    // Picks at most one candidate from the pools into finalSolution.
    void ProcessSoultion(GameDefine::ComputerLevel aiLevel);
    bool isNoFoundSolution() const { return finalSolution_.empty(); }

    // A whole normal turn of a seat: every ball not on the target tip, then the choice.
    void SearchSeat(int32_t playerID, std::span<const GameDefine::Location> ballLocations,
                    GameDefine::ComputerLevel aiLevel);
    // The end game: the last ball aims at hole lastLocationIndex of the target area, chosen at
    // strong level whatever the seat's level.
    void SearchLastBall(int32_t playerID, GameDefine::Location lastBall, int32_t lastLocationIndex);

    // Writes each entry's text form, one line each, when hasDebugInfo is true.
    void DisplaySolution(const SolutionList& pool, bool hasDebugInfo) const;

    const GameDefine::Board* board() const { return board_; }
    const GameDefine::BoardMapData* boardMap() const { return boardMap_; }
    const GameDefine::BoardMapData& map() const { return map_; }
    const GameDefine::BoardMapData& checkedMap() const { return checkedMap_; }
    const SolutionList& foundSolution() const { return foundSolution_; }
    const SolutionList& forwardSolution() const { return forwardSolution_; }
    const SolutionList& backwardSolution() const { return backwardSolution_; }
    const SolutionList& finalSolution() const { return finalSolution_; }
    int32_t playerID() const { return playerID_; }

private:
    using Cell = GameDefine::BoardMapData::CellNumber;
    // Makes map_ and checkedMap_ the live map without the ball under search; `ball` is its cell
    // when the location lies within one cell of the grid (onGrid).
    void PrepareMaps(GameDefine::Location ballLocation, bool onGrid, Cell ball);
    // The ball's single steps and its jump chains, listed in that order from root_, which it
    // sets up for the ball on cell `ball` when the ball can move. The scans walk the maps by cell
    // number; each candidate gets its location when it is listed.
    void FindFirstMoves(GameDefine::Location ballLocation, GameDefine::Location targetLocation, Cell ball);
    // A listed jump and the cell it reached, from which its chain goes on.
    struct Reached {
        SolutionPtr solution;
        Cell cell;
    };
    // The jump chains that go on from the previous path.
    void FindJumpPosition(const Reached& previous);
    // Every landing of one hole is claimed before any chain descends from it, so each hole keeps
    // the first path that reached it: Claim marks and lists a landing no path has reached yet.
    using NewSolutions = GameDefine::FixedList<Reached, GameDefine::BoardMapData::maxDestinations>;
    void Claim(const Solution& previous, Cell landing, NewSolutions& newOnes);
    void Descend(const NewSolutions& newOnes);
    // A candidate that goes on from `previous` to `to`, measured on the search map and listed.
    SolutionPtr AddCandidate(const Solution& previous, Cell to);
    // What the filter's first pass finds, counted as the candidates are listed.
    struct NearestCandidates {
        int32_t distance = Solution::unmeasuredDistance;
        int32_t shortestForwardJump = Solution::unmeasuredDistance;
        void Count(const Solution& solution);
    };
    // The filter's second pass over the pool its first pass counted.
    void KeepNearest(const SolutionList& pool, const NearestCandidates& nearest);
    // A Solution of the store not in use in this seat's search.
    Solution& NextFreeSolution();
    void GrowStore();

    bool PlaysRandomForward(GameDefine::ComputerLevel aiLevel);
    void ChooseBackward();
    // Draws one of the entries of the pool that `keep` accepts (one draw over their count);
    // none, and no draw, when it accepts none.
    template <typename Keep>
    SolutionPtr DrawWhere(const SolutionList& pool, Keep keep);
    // The same when the caller has counted the `kept` entries that `keep` accepts.
    template <typename Keep>
    SolutionPtr DrawAmong(const SolutionList& pool, Keep keep, std::ptrdiff_t kept);

    RandomRange randomRange_;
    DeepCornerQuery isPlayerBallFillTheDeepCorner_;
    LineWriter writeLine_;

    const GameDefine::Board* board_ = nullptr;
    const GameDefine::BoardMapData* boardMap_ = nullptr;
    // The live map without the ball under search: all move generation and distances use it.
    GameDefine::BoardMapData map_;
    // The live map with every jump landing reached so far marked as occupied.
    GameDefine::BoardMapData checkedMap_;
    // The jump rule, read once per seat search, and distances on map_ from the ball and from its
    // target.
    bool longJump_ = true;
    GameDefine::BoardMapData::DistancesFrom fromBall_{map_, GameDefine::Location{}};
    GameDefine::BoardMapData::DistancesFrom fromTarget_{map_, GameDefine::Location{}};
    NearestCandidates nearest_;  // of the ball under search
    // What the last ball changed in the two maps, so the next ball can undo it while the live map
    // stays at copiedRevision_; mapsInStep_ is false when the maps must be copied anew.
    bool mapsInStep_ = false;
    uint64_t copiedRevision_ = 0;
    Cell searchedBall_ = 0;
    std::vector<Cell> landings_;

    // Every Solution made so far; the first storeUsed_ belong to this seat's search.
    std::vector<std::unique_ptr<Solution>> store_;
    std::size_t storeUsed_ = 0;
    std::size_t storeSize_ = 0;  // store_.size(), kept so that taking a Solution reads one number
    Solution root_{{}, {}};

    SolutionList foundSolution_;
    SolutionList forwardSolution_;
    SolutionList backwardSolution_;
    SolutionList finalSolution_;
    int32_t playerID_ = 0;
};
