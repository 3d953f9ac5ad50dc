#include "ai/search/computer_search.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

using GameDefine::ComputerLevel;
using GameDefine::Location;

ComputerSearch::ComputerSearch(RandomRange randomRange, DeepCornerQuery isPlayerBallFillTheDeepCorner,
                               LineWriter writeLine)
    : randomRange_(std::move(randomRange)),
      isPlayerBallFillTheDeepCorner_(std::move(isPlayerBallFillTheDeepCorner)),
      writeLine_(std::move(writeLine)) {}

void ComputerSearch::ConfigBoard(const GameDefine::Board& board, const GameDefine::BoardMapData& boardMap) {
    board_ = &board;
    boardMap_ = &boardMap;
    map_ = GameDefine::BoardMapData();
    checkedMap_ = GameDefine::BoardMapData();
    // Forces a full copy for the next ball: the revision of a newly given map could equal the one
    // copied before.
    mapsInStep_ = false;
}

void ComputerSearch::BeginSeatSearch(int32_t playerID) {
    playerID_ = playerID;
    // The jump rule holds for a whole turn: it is read once for all the seat's balls.
    longJump_ = boardMap_ == nullptr || boardMap_->LongJumpEnabled();
    finalSolution_.clear();
    forwardSolution_.clear();
    backwardSolution_.clear();
    storeUsed_ = 0;
}

Location ComputerSearch::TargetTip() const {
    assert(board_ != nullptr);
    return board_->TargetArea(playerID_)[0];
}

// Forced inline (here, FindFirstMoves and KeepNearest): SearchBall runs each once per ball, and a
// ball in the opening has only one or two destinations, so the calls themselves would count.
[[gnu::always_inline]] inline void ComputerSearch::PrepareMaps(Location ballLocation, bool onGrid, Cell ball) {
    assert(boardMap_ != nullptr);
    if (mapsInStep_ && boardMap_->revision() == copiedRevision_) {
        // The live map is as it was for the last ball: undo that ball's changes instead of copying.
        map_.AddBallInHoleCell(searchedBall_);
        for (const Cell landing : landings_) {
            checkedMap_.DeleteBallInHoleCell(landing);
        }
    } else {
        checkedMap_.CopyBoardMap(*boardMap_);
        map_.CopyBoardMap(*boardMap_);
        copiedRevision_ = boardMap_->revision();
    }
    landings_.clear();
    // The moving ball must not block itself; in checkedMap_ its start stays occupied, so no chain
    // can end where it began. Undoing puts a ball back, so it needs a ball to have been there.
    mapsInStep_ = onGrid && map_.hasBallInCell(ball);
    if (mapsInStep_) {
        searchedBall_ = ball;
        map_.DeleteBallInHoleCell(ball);
    } else {
        map_.DeleteBallOnBoard(ballLocation);
    }
}

Solution& ComputerSearch::NextFreeSolution() {
    if (storeUsed_ == storeSize_) [[unlikely]] {
        GrowStore();
    }
    return *store_[storeUsed_++];
}

void ComputerSearch::GrowStore() {
    store_.push_back(std::make_unique<Solution>(Location{}, Location{}));
    storeSize_ = store_.size();
}

// The filter's first pass, one candidate at a time: the nearest distance and the shortest jump
// among the candidates at it that get nearer (forward).
[[gnu::always_inline]] inline void ComputerSearch::NearestCandidates::Count(const Solution& solution) {
    // A nearer candidate voids the jumps counted so far. For forward candidates with target
    // distances 5, 4, 4 and jump distances 1, 3, 2, the second drops the 1 and stores 3, and the
    // third lowers it to 2.
    if (solution.targetDistance < distance) {
        distance = solution.targetDistance;
        shortestForwardJump = Solution::unmeasuredDistance;
    }
    if (solution.targetDistance == distance && solution.isMoveForward()) {
        shortestForwardJump = std::min(shortestForwardJump, solution.jumpDistance);
    }
}

// Forced inline (here, Claim and Descend): the search runs them for every destination it lists.
[[gnu::always_inline]] inline ComputerSearch::SolutionPtr ComputerSearch::AddCandidate(const Solution& previous,
                                                                                      Cell to) {
    Solution& candidate = NextFreeSolution();
    candidate.ContinueFrom(previous, GameDefine::BoardMapData::LocationOf(to));
    candidate.jumpDistance = fromBall_.ToCell(to);
    candidate.targetDistance = fromTarget_.ToCell(to);
    foundSolution_.push_back(&candidate);
    nearest_.Count(candidate);
    return &candidate;
}

[[gnu::always_inline]] inline void ComputerSearch::FindFirstMoves(Location ballLocation, Location targetLocation,
                                                                  Cell ball) {
    // Steps are listed first, then the jump chains; steps set no visited marks, so the two are
    // listed independently.
    GameDefine::FixedList<Cell, GameDefine::BoardMapData::maxDestinations> steps;
    GameDefine::FixedList<Cell, GameDefine::BoardMapData::maxDestinations> landings;
    map_.ForEachMoveFromCell(
        ball, longJump_, [&steps](Cell destination) { steps.push_back(destination); },
        [&landings](Cell landing) { landings.push_back(landing); });
    // Many balls, in the opening most, cannot move at all: for them nothing is measured.
    if (steps.empty() && landings.empty()) {
        return;
    }
    root_.path.clear();
    root_.path.push_back(ballLocation);
    root_.targetLocation = targetLocation;
    root_.jumpDistance = 0;
    root_.targetDistance = Solution::unmeasuredDistance;
    // Every path of this ball starts at the ball and aims at the target: both measure from there.
    fromBall_ = GameDefine::BoardMapData::DistancesFrom(map_, ball);
    fromTarget_ = GameDefine::BoardMapData::DistancesFrom(map_, targetLocation);
    root_.originalDistance = fromTarget_.ToCell(ball);
    for (const Cell step : steps) {
        AddCandidate(root_, step);
    }
    NewSolutions newOnes;
    for (const Cell landing : landings) {
        Claim(root_, landing, newOnes);
    }
    Descend(newOnes);
}

// Claims every open landing from this hole before going deeper into any of them. If B and C can
// both be reached from here, C gets the path straight from here even when B also leads to C. The
// ball's start is still marked in checkedMap_, so a chain cannot return to it.
void ComputerSearch::FindJumpPosition(const Reached& previous) {
    NewSolutions newOnes;
    map_.ForEachJumpLandingFromCell(previous.cell, longJump_,
                                    [&](Cell landing) { Claim(*previous.solution, landing, newOnes); });
    Descend(newOnes);
}

[[gnu::always_inline]] inline void ComputerSearch::Claim(const Solution& previous, Cell landing,
                                                         NewSolutions& newOnes) {
    // The first path found to a hole is the one kept. Each claim fills one more cell, which is
    // what ends the recursion when jumps form a loop.
    if (!checkedMap_.hasBallInCell(landing)) {
        checkedMap_.AddBallInHoleCell(landing);
        landings_.push_back(landing);
        newOnes.push_back({AddCandidate(previous, landing), landing});
    }
}

[[gnu::always_inline]] inline void ComputerSearch::Descend(const NewSolutions& newOnes) {
    for (const Reached& next : newOnes) {
        FindJumpPosition(next);
    }
}

void ComputerSearch::FindTheNearestTargetSolution(const SolutionList& pool) {
    NearestCandidates nearest;
    for (const SolutionPtr& solution : pool) {
        nearest.Count(*solution);
    }
    KeepNearest(pool, nearest);
}

[[gnu::always_inline]] inline void ComputerSearch::KeepNearest(const SolutionList& pool,
                                                               const NearestCandidates& nearest) {
    // The second pass keeps the forward ones with the shortest jump and sends the others at the
    // nearest distance backward.
    for (const SolutionPtr& solution : pool) {
        // The nearest distance is that of one ball, so after several balls the lists can mix
        // candidates with different target distances.
        if (solution->targetDistance != nearest.distance) {
            continue;
        }
        if (!solution->isMoveForward()) {
            backwardSolution_.push_back(solution);
        } else if (solution->jumpDistance == nearest.shortestForwardJump) {
            forwardSolution_.push_back(solution);
        }
    }
}

void ComputerSearch::SearchBall(Location ballLocation, Location targetLocation) {
    // Beyond one cell of the grid a location has no cell number, and a ball there no moves.
    const bool onGrid = GameDefine::BoardMapData::NextToGrid(ballLocation);
    const Cell ball = onGrid ? GameDefine::BoardMapData::CellNumberOf(ballLocation) : 0;
    PrepareMaps(ballLocation, onGrid, ball);
    foundSolution_.clear();

    nearest_ = {};
    if (onGrid) {
        FindFirstMoves(ballLocation, targetLocation, ball);
    }
    KeepNearest(foundSolution_, nearest_);
}

void ComputerSearch::ProcessSoultion(ComputerLevel aiLevel) {
    if (forwardSolution_.size() == 1) {
        finalSolution_.push_back(forwardSolution_.front());
        return;
    }
    if (forwardSolution_.empty()) {
        ChooseBackward();
        return;
    }
    if (PlaysRandomForward(aiLevel)) {
        finalSolution_.push_back(DrawWhere(forwardSolution_, [](const Solution&) { return true; }));
        return;
    }
    // The longest jump and how many reach it, in one pass.
    int32_t longest = forwardSolution_.front()->jumpDistance;
    std::ptrdiff_t atLongest = 0;
    for (const SolutionPtr& solution : forwardSolution_) {
        if (solution->jumpDistance > longest) {
            longest = solution->jumpDistance;
            atLongest = 1;
        } else if (solution->jumpDistance == longest) {
            ++atLongest;
        }
    }
    finalSolution_.push_back(DrawAmong(
        forwardSolution_, [longest](const Solution& s) { return s.jumpDistance == longest; }, atLongest));
}

// The upper bound of randomRange_ is exclusive, so the draws are 0, 1 or 2: given an even draw,
// normal plays at random one time in three and weak two in three. Other levels do not draw here.
bool ComputerSearch::PlaysRandomForward(ComputerLevel aiLevel) {
    switch (aiLevel) {
        case ComputerLevel::normal: return randomRange_(0, 3) == 0;
        case ComputerLevel::weak: {
            const int draw = randomRange_(0, 3);
            return draw == 1 || draw == 2;
        }
        default: return false;
    }
}

// Tries three rules in order: a ball that began 2 from its target, unless the deep corner is
// filled; a move that keeps its distance; a ball that began 3 away. When none fits, finalSolution_
// stays empty and the seat has no move to play.
void ComputerSearch::ChooseBackward() {
    const auto twoAway = [](const Solution& s) { return s.originalDistance == 2; };
    const auto sideways = [](const Solution& s) { return s.targetDistance == s.originalDistance; };
    const auto threeAway = [](const Solution& s) { return s.originalDistance == 3; };
    const bool anyTwoAway = std::any_of(backwardSolution_.begin(), backwardSolution_.end(),
                                        [&](SolutionPtr s) { return twoAway(*s); });
    SolutionPtr chosen = nullptr;
    if (anyTwoAway && !isPlayerBallFillTheDeepCorner_(playerID_)) {
        chosen = DrawWhere(backwardSolution_, twoAway);
    }
    if (chosen == nullptr) {
        chosen = DrawWhere(backwardSolution_, sideways);
    }
    if (chosen == nullptr) {
        chosen = DrawWhere(backwardSolution_, threeAway);
    }
    if (chosen != nullptr) {
        finalSolution_.push_back(chosen);
    }
}

template <typename Keep>
ComputerSearch::SolutionPtr ComputerSearch::DrawWhere(const SolutionList& pool, Keep keep) {
    return DrawAmong(pool, keep, std::count_if(pool.begin(), pool.end(), [&](SolutionPtr s) { return keep(*s); }));
}

template <typename Keep>
ComputerSearch::SolutionPtr ComputerSearch::DrawAmong(const SolutionList& pool, Keep keep, std::ptrdiff_t kept) {
    if (kept == 0) {
        return nullptr;
    }
    int index = randomRange_(0, static_cast<int>(kept));
    assert(index >= 0 && index < kept);
    for (SolutionPtr solution : pool) {
        if (keep(*solution) && index-- == 0) {
            return solution;
        }
    }
    return nullptr;
}

void ComputerSearch::SearchSeat(int32_t playerID, std::span<const Location> ballLocations, ComputerLevel aiLevel) {
    BeginSeatSearch(playerID);
    const Location tip = TargetTip();
    for (const Location& ball : ballLocations) {
        if (ball != tip) {
            SearchBall(ball, tip);
        }
    }
    ProcessSoultion(aiLevel);
}

void ComputerSearch::SearchLastBall(int32_t playerID, Location lastBall, int32_t lastLocationIndex) {
    assert(board_ != nullptr && lastLocationIndex >= 0 && lastLocationIndex < GameDefine::Board::areaSize);
    BeginSeatSearch(playerID);
    SearchBall(lastBall, board_->TargetArea(playerID)[static_cast<std::size_t>(lastLocationIndex)]);
    // With one ball, the forward candidates all share one jump distance, so the level could not
    // change which of them may be drawn; strong just skips the extra draw.
    ProcessSoultion(ComputerLevel::strong);
}

void ComputerSearch::DisplaySolution(const SolutionList& pool, bool hasDebugInfo) const {
    if (!hasDebugInfo || !writeLine_) {
        return;
    }
    for (const SolutionPtr& solution : pool) {
        writeLine_(solution->ToString());
    }
}
