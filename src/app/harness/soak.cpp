/*
 * Plays a series of seeded matches in one engine and stops at the first violation. RunSoak draws
 * each match from its seed, names it to the watchdog, and hands it to SoakRun::Play, which writes
 * the seating to the settings store, loads the game scene and steps frames until the match ends,
 * stalls or breaks. Each finished frame is also a beat for the watchdog. After each match that did
 * not break, the memory watch compares the process with its baseline, so growth across matches
 * shows up too.
 */
#include "app/harness/soak.hpp"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <ostream>
#include <random>
#include <sstream>

#include "app/harness/match_watch.hpp"
#include "app/harness/scene_probe_game.hpp"
#include "app/harness/scene_probe_menu.hpp"
#include "app/harness/soak_memory.hpp"
#include "app/harness/soak_watchdog.hpp"
#include "app/program/program_setup.hpp"
#include "content/game_scene.hpp"
#include "content/main_menu_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/core/uniform.hpp"
#include "match/board_control.hpp"
#include "menus/game_state_manager.hpp"

namespace {

// Occupant codes of the settings store, and their words on the command line.
constexpr std::array<const char*, 5> kSeatWords{"human", "ai", "strong", "weak", "none"};
// The codes index kSeatWords, so this must stay the position of "none".
constexpr int kEmpty = 4;
// Code 0, the human, is left out: a match with such a seat would wait for input that a soak never
// gives.
constexpr std::array<int, 3> kComputers{1, 2, 3};
// Frames the main menu runs before it hands over to the match, as a player's first taps would.
constexpr int kMenuFrames = 10;
// Matches after which the run's memory must hold still.
constexpr int kMemorySettleMatches = 20;

// Ended and Stalled are both counted and let the run go on; Broken ends the whole run with exit
// code 1.
enum class MatchEnd { Ended, Stalled, Broken };

// The figures of one match, refreshed after every frame so that they are up to date whichever way
// the match ends. The problem text is set only for Broken.
struct MatchRun {
    MatchEnd end = MatchEnd::Ended;
    int turns = 0;
    double gameSeconds = 0.0;
    uint64_t frames = 0;
    std::string problem;
};

// Plays matches one after another in the same engine, so whatever one match leaves behind is still
// there for the next. It holds references only; the engine and watchdog must outlive it.
class SoakRun {
public:
    SoakRun(engine::Engine& e, SoakWatchdog& watchdog, int maxTurns) : e_(e), watchdog_(watchdog), maxTurns_(maxTurns) {}

    // Seeding comes first, before the menu frames, so random draws made there also follow from the
    // match's seed and a replay takes the same course.
    MatchRun Play(const SoakMatch& match) {
        engine::Random::Seed(match.seed);
        if (e_.scenes().Has(content::kMainMenuSceneName)) {
            e_.LoadSceneNow(content::kMainMenuSceneName);
            for (int k = 0; k < kMenuFrames; ++k) Frame();
        }
        GameStateManager* store = GameStateManager::share();
        store->ConfigPlayer(match.seats);
        store->SetLongJumpState(match.longJump);
        // As the menu's play button does: the match is built at the end of the coming frame.
        e_.scenes().Load(content::kGameSceneName);
        Frame();

        MatchRun run;
        // Made only after the frame that builds the match, since the check below expects the watch
        // to have found it. The time and frame count start here too, leaving the menu frames out.
        MatchWatch watch;
        const double start = e_.time().time;
        const uint64_t firstFrame = e_.time().frameCount;
        if (!watch.match()) return Broken(run, "the scene " + std::string(content::kGameSceneName) + " holds no match");
        for (;;) {
            Frame();
            run.gameSeconds = e_.time().time - start;
            run.frames = e_.time().frameCount - firstFrame;
            run.turns = watch.turns();
            // Checked before MatchOver, so a violation in the very frame that ends the match still
            // counts as broken.
            if (auto broken = watch.AfterFrame()) return Broken(run, *broken);
            if (!watch.match()) return Broken(run, "the match scene went away");
            if (watch.MatchOver()) return run;
            // With a limit of 500 the match stalls when turn 501 is counted; DescribeRun takes
            // that one off again and prints "stalled past 500 turns".
            if (run.turns > maxTurns_) {
                run.end = MatchEnd::Stalled;
                return run;
            }
        }
    }

private:
    // The beat follows the step, so a step that never returns leaves the count unchanged, which is
    // what the watchdog looks for.
    void Frame() {
        e_.StepFixed();
        watchdog_.Beat();
    }

    static MatchRun Broken(MatchRun run, std::string problem) {
        run.end = MatchEnd::Broken;
        run.problem = std::move(problem);
        return run;
    }

    engine::Engine& e_;
    SoakWatchdog& watchdog_;
    int maxTurns_;
};

std::string DescribeRun(const MatchRun& run) {
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(1);
    switch (run.end) {
        case MatchEnd::Ended: line << "ended after " << run.turns << " turns"; break;
        case MatchEnd::Stalled: line << "stalled past " << run.turns - 1 << " turns"; break;
        case MatchEnd::Broken: line << "BROKEN after " << run.turns << " turns: " << run.problem; break;
    }
    line << ", " << run.gameSeconds << " s of play";
    return line.str();
}

}  // namespace

// The order of the draws is part of what a seed means: shuffle, number of seats, levels, long
// jumps. Moving or adding a draw gives old seeds other matches. For example, an order starting 4,
// 1 with two seats and levels 0 and 2 sets seat 4 to code 1 and seat 1 to code 3:
// "none,weak,none,none,ai,none".
SoakMatch DrawSoakMatch(uint64_t seed) {
    std::mt19937_64 random(seed);
    SoakMatch match;
    match.seed = seed;
    match.seats.fill(kEmpty);
    std::array<int, 6> order{};
    std::iota(order.begin(), order.end(), 0);
    engine::UniformShuffle(random, order);
    const int seated = engine::UniformInt(random, 1, 6);
    for (int k = 0; k < seated; ++k) {
        const int level = engine::UniformInt(random, 0, static_cast<int>(kComputers.size()) - 1);
        match.seats[static_cast<size_t>(order[static_cast<size_t>(k)])] = kComputers[static_cast<size_t>(level)];
    }
    match.longJump = engine::UniformInt(random, 0, 1) == 1;
    return match;
}

std::string DescribeSoakMatch(const SoakMatch& match) {
    std::string text = "seats ";
    for (size_t seat = 0; seat < match.seats.size(); ++seat) {
        text += (seat ? "," : "") + std::string(kSeatWords[static_cast<size_t>(match.seats[seat])]);
    }
    return text + ", long jumps " + (match.longJump ? "on" : "off");
}

uint64_t FirstSoakSeed(const CommandLine& options) {
    // Kept below 2^53 so that the seed reads back the same wherever it is pasted.
    return options.seed.value_or(std::random_device{}() & 0xFFFFFFFFu);
}

int RunSoak(const CommandLine& options, std::ostream& out, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    // Declared before the engine so that it covers set-up and, being destroyed after it, the
    // engine's teardown. No frame beats during set-up, so all of that must fit in one frame limit.
    SoakWatchdog watchdog("soak", kSoakFrameLimitSeconds);
    engine::Engine e;
    if (!SetUpProgram(e, options)) return 1;
    if (!e.scenes().Has(content::kGameSceneName)) {
        err << "soak: this program has no scene " << content::kGameSceneName << '\n';
        return 1;
    }
    const uint64_t firstSeed = FirstSoakSeed(options);
    SoakRun soak(e, watchdog, options.maxTurns);
    SoakMemoryWatch memory("match", kMemorySettleMatches);
    int ended = 0, stalled = 0, turns = 0;
    double gameSeconds = 0.0;
    uint64_t frames = 0;
    for (int number = 1; number <= options.matches; ++number) {
        // With first seed 100, match 3 gets seed 102, whatever the matches before it did.
        const SoakMatch match = DrawSoakMatch(firstSeed + static_cast<uint64_t>(number - 1));
        const std::string name = "match " + std::to_string(number) + " (seed " + std::to_string(match.seed) + ")";
        watchdog.Doing("playing " + name + ", " + DescribeSoakMatch(match));
        // Flushed before play starts, so the match at fault is on the output even if the process
        // dies in it.
        out << "soak: " << name << ": " << DescribeSoakMatch(match) << ": " << std::flush;
        const MatchRun run = soak.Play(match);
        out << DescribeRun(run) << '\n' << std::flush;
        turns += run.turns;
        gameSeconds += run.gameSeconds;
        frames += run.frames;
        if (run.end == MatchEnd::Broken) {
            err << "soak: FAILED: " << name << " broke: " << run.problem << "; replay it with --soak --matches 1 --seed "
                << match.seed << '\n';
            return 1;
        }
        (run.end == MatchEnd::Ended ? ended : stalled) += 1;
        // Growth can add up over many matches, so the replay line repeats the run from the first
        // seed up to this match, where a broken match is replayed alone.
        if (const auto grown = memory.After(number)) {
            err << "soak: FAILED: after " << name << ": " << *grown << "; replay the run with --soak --matches "
                << number << " --seed " << firstSeed << '\n';
            return 1;
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::ostringstream summary;
    summary.setf(std::ios::fixed);
    summary.precision(1);
    // The zero violations can be fixed text because any violation has already returned 1 above.
    summary << "soak: " << options.matches << " matches (seeds " << firstSeed << "-"
            << firstSeed + static_cast<uint64_t>(options.matches - 1) << "): " << ended << " ended, " << stalled
            << " stalled, 0 violations; " << turns << " turns, " << gameSeconds << " s of play in " << frames
            << " frames, " << took.count() << " s";
    out << summary.str() << '\n' << std::flush;
    e.NotifyApplicationQuit();
    return 0;
}
