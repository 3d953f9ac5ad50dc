#include "ai/search/computer_search.hpp"

#include <cassert>
#include <utility>

using GameDefine::ComputerLevel;
using GameDefine::Location;

namespace {

template <typename Keep>
ComputerSearch::SolutionList Filter(const ComputerSearch::SolutionList& pool, Keep keep) {
    ComputerSearch::SolutionList kept;
    for (const ComputerSearch::SolutionPtr& solution : pool) {
        if (keep(*solution)) {
            kept.push_back(solution);
        }
    }
    return kept;
}

}  // namespace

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
}

void ComputerSearch::BeginSeatSearch(int32_t playerID) {
    playerID_ = playerID;
    finalSolution_ = {};
    forwardSolution_ = {};
    backwardSolution_ = {};
}

Location ComputerSearch::TargetTip() const {
    assert(board_ != nullptr);
    return board_->TargetArea(playerID_)[0];
}

void ComputerSearch::SearchBall(Location ballLocation, Location targetLocation) {
    assert(boardMap_ != nullptr);
    checkedMap_.CopyBoardMap(*boardMap_);
    map_.CopyBoardMap(*boardMap_);
    // The moving ball must not block itself; in checkedMap_ its start stays occupied, so no chain
    // can end where it began.
    map_.DeleteBallOnBoard(ballLocation);
    foundSolution_ = {};

    Solution root(ballLocation, targetLocation);
    root.originalDistance = map_.DistanceBetween(targetLocation, ballLocation);
    FindOneMovePosition(root);
    FindJumpPosition(root);
    FindTheNearestTargetSolution(foundSolution_);
}

ComputerSearch::SolutionPtr ComputerSearch::AddCandidate(const Solution& previous, Location to) {
    auto candidate = std::make_shared<Solution>(Solution::ContinuedFrom(previous));
    candidate->AddPath(to);
    candidate->jumpDistance = map_.DistanceBetween(candidate->startLocation(), to);
    candidate->targetDistance = map_.DistanceBetween(candidate->targetLocation, to);
    foundSolution_.push_back(candidate);
    return candidate;
}

void ComputerSearch::FindOneMovePosition(const Solution& previous) {
    // No visited marks: steps and chains are listed independently.
    for (const Location& destination : map_.FindNextOneMovePosition(previous.startLocation())) {
        AddCandidate(previous, destination);
    }
}

void ComputerSearch::FindJumpPosition(const Solution& previous) {
    const std::vector<Location> landings = map_.FindNextJumpPosition(previous.lastLocation()).landings;
    // Claim every landing of this hole before descending, so each hole keeps the first path found.
    SolutionList newOnes;
    for (const Location& landing : landings) {
        if (checkedMap_.hasBallOnBoard(landing)) {
            continue;
        }
        checkedMap_.AddBallOnBoard(landing);
        newOnes.push_back(AddCandidate(previous, landing));
    }
    for (const SolutionPtr& next : newOnes) {
        FindJumpPosition(*next);
    }
}

void ComputerSearch::FindTheNearestTargetSolution(const SolutionList& pool) {
    if (pool.empty()) {
        return;
    }
    int32_t nearest = Solution::unmeasuredDistance;
    for (const SolutionPtr& solution : pool) {
        if (solution->targetDistance < nearest) {
            nearest = solution->targetDistance;
        }
    }
    SolutionList nearer;
    int32_t shortestJump = Solution::unmeasuredDistance;
    for (const SolutionPtr& solution : pool) {
        if (solution->targetDistance != nearest) {
            continue;
        }
        if (solution->isMoveForward()) {
            nearer.push_back(solution);
            if (solution->jumpDistance < shortestJump) {
                shortestJump = solution->jumpDistance;
            }
        } else {
            backwardSolution_.push_back(solution);
        }
    }
    for (const SolutionPtr& solution : nearer) {
        if (solution->jumpDistance == shortestJump) {
            forwardSolution_.push_back(solution);
        }
    }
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
        finalSolution_.push_back(DrawFrom(forwardSolution_));
        return;
    }
    int32_t longest = forwardSolution_.front()->jumpDistance;
    for (const SolutionPtr& solution : forwardSolution_) {
        if (solution->jumpDistance > longest) {
            longest = solution->jumpDistance;
        }
    }
    finalSolution_.push_back(
        DrawFrom(Filter(forwardSolution_, [longest](const Solution& s) { return s.jumpDistance == longest; })));
}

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

void ComputerSearch::ChooseBackward() {
    if (backwardSolution_.empty()) {
        return;
    }
    const SolutionList twoAway =
        Filter(backwardSolution_, [](const Solution& s) { return s.originalDistance == 2; });
    if (!twoAway.empty() && !isPlayerBallFillTheDeepCorner_(playerID_)) {
        finalSolution_.push_back(DrawFrom(twoAway));
        return;
    }
    const SolutionList sideways =
        Filter(backwardSolution_, [](const Solution& s) { return s.targetDistance == s.originalDistance; });
    if (!sideways.empty()) {
        finalSolution_.push_back(DrawFrom(sideways));
        return;
    }
    const SolutionList threeAway =
        Filter(backwardSolution_, [](const Solution& s) { return s.originalDistance == 3; });
    if (!threeAway.empty()) {
        finalSolution_.push_back(DrawFrom(threeAway));
    }
}

ComputerSearch::SolutionPtr ComputerSearch::DrawFrom(const SolutionList& pool) {
    const int index = randomRange_(0, static_cast<int>(pool.size()));
    assert(index >= 0 && static_cast<std::size_t>(index) < pool.size());
    return pool[static_cast<std::size_t>(index)];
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
