/*
 * Tells after a frame whether the match on show is still sound and still moving. AfterFrame gets
 * the match from match(), which searches the scene again only when the load count has changed, and
 * checks the invariants first; CheckPace runs only when none is broken. CheckPace compares a small
 * snapshot with the last one, and from the differences it restarts the clock and counts turns and
 * matches.
 */
#include "app/harness/match_watch.hpp"

#include <sstream>

#include "app/harness/scene_probe.hpp"
#include "engine/core/engine.hpp"
#include "match/board_control.hpp"
#include "match/match_invariants.hpp"

using GameDefine::ComputerLevel;
using GameDefine::PlayerType;

BoardControl* MatchWatch::match() {
    engine::Engine& e = engine::Engine::Get();
    if (e.scenes().loadCount() != sceneLoads_) {
        sceneLoads_ = e.scenes().loadCount();
        match_ = FindInScene<BoardControl>();
        matchObject_ = match_ ? &match_->gameObject() : nullptr;
        foundAtFrame_ = e.time().frameCount;
        // An empty snapshot and a fresh clock keep the old scene's seat and waiting time from
        // being carried into the new match.
        progress_ = {};
        progressAt_ = e.time().time;
    }
    if (match_ && !matchObject_) match_ = nullptr;
    return match_;
}

bool MatchWatch::MatchOver() {
    const BoardControl* shown = match();
    return shown && !shown->players.empty() && shown->results.size() == shown->players.size();
}

std::optional<std::string> MatchWatch::AfterFrame() {
    const BoardControl* shown = match();
    // A scene is built at the end of a frame; its match sets itself up in its first frame.
    if (!shown || engine::Engine::Get().time().frameCount == foundAtFrame_) return std::nullopt;
    if (const auto breaches = CheckMatchInvariants(*shown); !breaches.empty()) {
        std::string what = breaches.front();
        if (breaches.size() > 1) what += " (and " + std::to_string(breaches.size() - 1) + " more)";
        return what;
    }
    return CheckPace(*shown, engine::Engine::Get().time().time);
}

MatchWatch::Progress MatchWatch::ProgressOf(const BoardControl& match) {
    Progress p;
    p.seat = match.currentPlayer;
    p.seatTurns = match.currentPlayer ? match.currentPlayer->stepCount : -1;
    p.completed = match.completedCount;
    p.results = match.results.size();
    return p;
}

std::optional<std::string> MatchWatch::CheckPace(const BoardControl& match, double now) {
    const Progress p = ProgressOf(match);
    if (p != progress_) {
        if (p.seat && !progress_.seat) matchesStarted_ += 1;
        // A seat going from 3 to 4 steps counts as one turn, and so does a change of seat; a new
        // result alone only restarts the clock.
        if (p.seat && (p.seat != progress_.seat || p.seatTurns != progress_.seatTurns)) turns_ += 1;
        progress_ = p;
        progressAt_ = now;
        return std::nullopt;
    }
    // With a bound of 60 s and the last change at 100 s, 160 s still passes. A match with full
    // results may stay on show for good.
    if (now - progressAt_ <= turnLimit_ || MatchOver()) return std::nullopt;
    const std::string waited = WhoIsWaited(match);
    if (waited.empty()) return std::nullopt;
    std::ostringstream what;
    what << waited << " has not moved on for " << turnLimit_ << " s of play";
    return what.str();
}

// The part of the match that must move on within the bound; empty during a person's turn.
std::string MatchWatch::WhoIsWaited(const BoardControl& match) const {
    if (match.isAllPlayerCompleted()) return "the closing";
    if (!match.currentPlayer) return "the opening";
    const GameDefine::PlayerInfo& seat = match.currentPlayer->info;
    if (seat.type != PlayerType::AI) return "";
    return "the turn of seat " + std::to_string(seat.color) + " (" + GameDefine::LevelName(seat.aiLevel) + " computer)";
}
