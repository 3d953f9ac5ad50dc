#pragma once
// What the soak and monkey runs check after every frame while a match is on show: the match's
// bookkeeping (match_invariants.hpp) and that it moves on. A match moves on when a turn ends,
// a seat finishes or a result is listed; while a computer seat is to move, the opening is
// under way or the closing lists the results, that must happen within a bound of game time.
// A person's turn has no bound: a person may think as long as they like.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/object.hpp"

class BoardControl;

class MatchWatch {
public:
    static constexpr double kDefaultTurnLimitSeconds = 60.0;

    explicit MatchWatch(double turnLimitSeconds = kDefaultTurnLimitSeconds) : turnLimit_(turnLimitSeconds) {}

    // Looks at the scene after a frame: what broke, or nothing (also when no match is on show).
    std::optional<std::string> AfterFrame();

    // The match on show, if any; found again after each scene load.
    BoardControl* match();
    // Whether the match on show has listed every seat in its results.
    bool MatchOver();
    // Turns that have begun in the matches watched so far.
    int turns() const { return turns_; }
    // Matches whose first seat was drawn while watched.
    int matchesStarted() const { return matchesStarted_; }

private:
    // What changes whenever the match moves on.
    struct Progress {
        const void* seat = nullptr;
        int seatTurns = -1;
        int completed = 0;
        size_t results = 0;
        bool operator==(const Progress&) const = default;
    };

    static Progress ProgressOf(const BoardControl& match);
    std::optional<std::string> CheckPace(const BoardControl& match, double now);
    std::string WhoIsWaited(const BoardControl& match) const;

    double turnLimit_;
    int sceneLoads_ = -1;
    engine::ObjectRef matchObject_;
    BoardControl* match_ = nullptr;
    uint64_t foundAtFrame_ = 0;
    Progress progress_;
    double progressAt_ = 0.0;
    int turns_ = 0;
    int matchesStarted_ = 0;
};
