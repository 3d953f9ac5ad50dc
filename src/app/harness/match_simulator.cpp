/*
 * Plays matches between computer seats in the real game scene and reports how they went. For each
 * match, PlayMatch seeds the random source, stores the seats and rule, loads the scene, and then
 * steps the engine in fixed frames until the match ends, passes the turn limit or breaks.
 * RunSimulation prints a line per match and stops at the first broken one with exit code 1, so the
 * summary covers ended and stalled matches alone. Stalled matches still give exit code 0.
 */
#include "app/harness/match_simulator.hpp"

#include <chrono>
#include <map>
#include <numeric>
#include <ostream>
#include <sstream>

#include "app/harness/scene_probe.hpp"
#include "app/harness/scene_probe_game.hpp"
#include "content/game_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "match/board_control.hpp"
#include "match/match_invariants.hpp"
#include "menus/game_state_manager.hpp"

using GameDefine::ComputerLevel;

namespace {

// These two must agree with the codes ParseSeatWords gives for "human" and "none".
constexpr int kHumanCode = 0;
constexpr int kEmptyCode = 4;
// A match in which no turn begins for this long has hung (a computer turn takes a few seconds).
constexpr double kHangSeconds = 300.0;

// Follows the turns of one match: the seat drawn first began one turn more than its count says.
class TurnCounter {
public:
    // Turns begun by each seat so far, in seat order.
    std::vector<int> PerSeat(const BoardControl& match) {
        // The first seat seen as current is kept for the whole match, so counting has to start
        // with the match's first frames and each match needs its own counter. If that seat's
        // stepCount is 3, it has begun 4 turns.
        if (!firstColor_ && match.currentPlayer) firstColor_ = match.currentPlayer->info.color;
        std::vector<int> turns;
        for (const BoardControl::PlayerState& player : match.players) {
            const bool first = firstColor_ && player.info.color == *firstColor_;
            turns.push_back(static_cast<int>(player.stepCount) + (first ? 1 : 0));
        }
        return turns;
    }

private:
    std::optional<int> firstColor_;
};

// `turns` must be in the order of match.players and as long, since both are read by the same
// index.
void RecordSeats(const BoardControl& match, const std::vector<int>& turns, MatchOutcome& outcome) {
    outcome.seats.clear();
    for (size_t k = 0; k < match.players.size(); ++k) {
        const BoardControl::PlayerState& player = match.players[k];
        outcome.seats.push_back({player.info.color, player.info.aiLevel, turns[k], player.isCompleted});
    }
    outcome.turns = std::accumulate(turns.begin(), turns.end(), 0);
}

// The turn that has just begun past the limit is not counted.
void DropTurnPastLimit(const BoardControl& match, std::vector<int>& turns) {
    for (size_t k = 0; k < match.players.size(); ++k) {
        // currentPlayer is compared by address with the elements of players; when it matches none,
        // the counts stay as they are.
        if (&match.players[k] == match.currentPlayer) turns[k] -= 1;
    }
}

// Takes the outcome as gathered so far, so a broken match still reports its seats, turns and time.
MatchOutcome Broken(MatchOutcome outcome, std::string problem) {
    outcome.end = MatchOutcome::End::Broken;
    outcome.problem = std::move(problem);
    return outcome;
}

}  // namespace

// An empty text means the seats can be simulated. A human seat is refused wherever it stands, and
// six empty seats are refused because nobody would play.
std::string SimulationProblem(const std::array<int, 6>& seats) {
    bool anyone = false;
    for (int code : seats) {
        if (code == kHumanCode) return "--simulate plays computer seats only (strong, ai, weak or none)";
        anyone = anyone || code != kEmptyCode;
    }
    return anyone ? "" : "--simulate needs at least one computer seat";
}

MatchOutcome MatchSimulator::PlayMatch(int number) const {
    engine::Engine& e = engine::Engine::Get();
    MatchOutcome outcome;
    outcome.number = number;
    // Numbers start at 1, so the first match uses firstSeed itself: with firstSeed 40, match 3
    // gets seed 42.
    outcome.seed = settings_.firstSeed + static_cast<uint64_t>(number - 1);

    // Seeding anew for each match frees it from the random numbers earlier matches used up, which
    // is what lets one match be replayed alone by its seed.
    engine::Random::Seed(outcome.seed);
    GameStateManager* store = GameStateManager::share();
    store->ConfigPlayer(settings_.seats);
    // Left unset, the rule already in the store applies.
    if (settings_.longJump) store->SetLongJumpState(*settings_.longJump);
    e.LoadSceneNow(content::kGameSceneName);
    BoardControl* match = FindInScene<BoardControl>();
    if (!match) return Broken(outcome, "the scene holds no match");
    const engine::ObjectRef matchObject(&match->gameObject());
    const double start = e.time().time;

    TurnCounter counter;
    int turnsSeen = 0;
    double lastTurnAt = start;
    for (;;) {
        e.StepFixed();
        const double now = e.time().time;
        outcome.gameSeconds = now - start;
        // Tested right after the step and before `match` is read again, because a step may destroy
        // the scene and leave that plain pointer dangling.
        if (!matchObject) return Broken(outcome, "the match scene went away");

        std::vector<int> turns = counter.PerSeat(*match);
        // Recorded before the tests below, so that whichever one returns carries this frame's
        // figures.
        RecordSeats(*match, turns, outcome);
        // Comes before the test for the end, so a match that finishes in a broken state is
        // reported as broken.
        if (const auto breaches = CheckMatchInvariants(*match); !breaches.empty()) {
            std::ostringstream what;
            what << "at " << outcome.gameSeconds << " s of play: " << breaches.front();
            if (breaches.size() > 1) what << " (and " << breaches.size() - 1 << " more)";
            return Broken(outcome, what.str());
        }
        // The match is over once there is a result for each player. Without the second test, a
        // match with no players would pass as ended, 0 being equal to 0.
        if (match->results.size() == match->players.size() && !match->players.empty()) {
            outcome.end = MatchOutcome::End::Ended;
            return outcome;
        }
        // With a limit of 2000 this fires when turn 2001 begins, so turn 2000 is played out; the
        // new turn is then taken off and the outcome says 2000.
        if (outcome.turns > settings_.maxTurns) {
            DropTurnPastLimit(*match, turns);
            RecordSeats(*match, turns, outcome);
            outcome.end = MatchOutcome::End::Stalled;
            return outcome;
        }
        // A change in the total restarts the hang clock, which runs on game time and so does not
        // depend on how fast the machine steps.
        if (outcome.turns != turnsSeen) {
            turnsSeen = outcome.turns;
            lastTurnAt = now;
        } else if (now - lastTurnAt > kHangSeconds && !match->isAllPlayerCompleted()) {
            return Broken(outcome, "no turn began for " + std::to_string(static_cast<int>(kHangSeconds)) +
                                       " s of play");
        }
    }
}

std::string DescribeMatch(const MatchOutcome& match) {
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(1);
    line << "match " << match.number << " (seed " << match.seed << "): ";
    switch (match.end) {
        case MatchOutcome::End::Ended: line << "ended after " << match.turns << " turns"; break;
        case MatchOutcome::End::Stalled: line << "stalled at the limit of " << match.turns << " turns"; break;
        case MatchOutcome::End::Broken: line << "broken " << match.problem; break;
    }
    line << ", " << match.gameSeconds << " s of play";
    for (const SeatOutcome& seat : match.seats) {
        line << "; seat " << seat.color << " " << GameDefine::LevelName(seat.level) << " " << seat.turns << " turns "
             << (seat.finished ? "finished" : "not finished");
    }
    return line.str();
}

std::string DescribeSummary(const std::vector<MatchOutcome>& matches) {
    int ended = 0;
    int stalled = 0;
    struct Tally {
        int finishedSeats = 0;
        long finishedTurns = 0;
        int unfinishedSeats = 0;
    };
    // std::greater puts the highest level value first.
    std::map<ComputerLevel, Tally, std::greater<>> byLevel;  // strong first
    for (const MatchOutcome& match : matches) {
        ended += match.end == MatchOutcome::End::Ended ? 1 : 0;
        stalled += match.end == MatchOutcome::End::Stalled ? 1 : 0;
        for (const SeatOutcome& seat : match.seats) {
            Tally& tally = byLevel[seat.level];
            if (seat.finished) {
                tally.finishedSeats += 1;
                // Turns of unfinished seats are left out, since they would distort the mean turns
                // to finish.
                tally.finishedTurns += seat.turns;
            } else {
                tally.unfinishedSeats += 1;
            }
        }
    }
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(1);
    line << "summary: " << matches.size() << " matches, " << ended << " ended, " << stalled << " stalled";
    line << "; mean turns to finish per seat:";
    const char* separator = " ";
    for (const auto& [level, tally] : byLevel) {
        line << separator << GameDefine::LevelName(level) << " ";
        // A level with no finished seat prints "-" and avoids a division by zero. The cast keeps
        // the fraction: seats finishing in 40 and 51 turns give 45.5.
        if (tally.finishedSeats > 0) {
            line << static_cast<double>(tally.finishedTurns) / tally.finishedSeats;
        } else {
            line << "-";
        }
        line << " (" << tally.finishedSeats << " seats finished, " << tally.unfinishedSeats << " not)";
        separator = ", ";
    }
    return line.str();
}

int RunSimulation(const SimulationSettings& settings, std::ostream& out, std::ostream& err) {
    // Checked before any match is played, so a missing scene ends the run with a plain message.
    if (!engine::Engine::Get().scenes().Has(content::kGameSceneName)) {
        err << "sternhalma: this program has no scene " << content::kGameSceneName << " to simulate\n";
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const MatchSimulator simulator(settings);
    std::vector<MatchOutcome> outcomes;
    for (int number = 1; number <= settings.matches; ++number) {
        outcomes.push_back(simulator.PlayMatch(number));
        const MatchOutcome& match = outcomes.back();
        // Flushed for each match, so progress shows during a long run even when the output is
        // piped.
        out << DescribeMatch(match) << '\n' << std::flush;
        if (match.end == MatchOutcome::End::Broken) {
            err << "sternhalma: the match with seed " << match.seed << " broke: " << match.problem
                << "; replay it alone with --matches 1 --seed " << match.seed << '\n';
            return 1;
        }
    }
    out << DescribeSummary(outcomes) << '\n' << std::flush;
    // The wall-clock time goes to `err`, keeping `out` to the matches' own results.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    err << "sternhalma: simulated " << settings.matches << " matches in " << took.count() << " s\n";
    return 0;
}
