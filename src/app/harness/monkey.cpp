/*
 * Drives the program with random commands until a set number of frames is used up or something
 * breaks. RunMonkey owns the generator, the counts, the tally and the memory watch, and passes
 * them to one RunOneStart after another. Each start builds its own engine, and its driver asks
 * MonkeySource for a command when it needs one, which the source draws from what the scene shows
 * at that moment. The draws in this code share one generator, so adding, dropping or moving a draw
 * changes what a seed leads to from there on.
 */
#include "app/harness/monkey.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <ostream>
#include <sstream>

#include "app/harness/match_watch.hpp"
#include "app/harness/scene_probe.hpp"
#include "app/harness/scene_probe_choice.hpp"
#include "app/harness/scene_probe_game.hpp"
#include "app/harness/scene_probe_menu.hpp"
#include "app/harness/soak.hpp"
#include "app/harness/soak_memory.hpp"
#include "app/harness/soak_watchdog.hpp"
#include "app/program/program_setup.hpp"
#include "content/game_scene.hpp"
#include "content/main_menu_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/core/uniform.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/ui/button.hpp"
#include "match/board_control.hpp"
#include "menus/game_state_manager.hpp"
#include "scene/ball_control.hpp"
#include "scene/create_board.hpp"

namespace {

constexpr int kRooms = 6;
// The chance that a press goes to a button that has left a match or the program, when one is on show.
constexpr float kLeavingChance = 0.1f;
constexpr int kSeats = 6;
constexpr int kEmptySeat = 4;  // the occupant code of an empty seat; 0-3 are a person and computers
// Frames after which the run's memory must hold still, and how often it is looked at then.
constexpr int kMemorySettleFrames = 20000;
constexpr int kMemoryCheckFrames = 100;

const std::string& ActiveScene() { return engine::Engine::Get().scenes().activeName(); }

// A missing point becomes an empty action, which sends Next back to draw another kind.
std::optional<script::Action> TapAt(const ScreenPoint& target) {
    if (!target.point) return std::nullopt;
    return script::TapPointCommand{*target.point};
}

}  // namespace

// ---- The source ----

script::LineResult MonkeySource::Next() {
    std::optional<script::Action> action;
    // Kinds that do not fit the scene on show are drawn again; a wait always fits.
    for (int tries = 0; tries < 8 && !action; ++tries) action = Draw();
    // Eight misses in a row end in a wait, so the driver gets a command however little the scene
    // offers.
    if (!action) action = Wait();
    return {script::Command{++line_, std::move(*action)}, {}};
}

std::optional<script::Action> MonkeySource::Draw() {
    using Kind = std::function<std::optional<script::Action>()>;
    // Weights favour the taps that lead somewhere: buttons, rooms, balls and their holes.
    const std::pair<int, Kind> kinds[] = {
        {30, [this] { return PressButton(); }},
        {10, [this] { return TapRoom(); }},
        {15, [this] { return TapBall(); }},
        {30, [this] { return TapMarkedHole(); }},
        {8, [this] { return std::optional(TapAnywhere()); }},
        {10, [this] { return std::optional(Gesture()); }},
        {1,
         [this] {
             counts_.escapes += 1;
             return std::optional<script::Action>(script::KeyCommand{engine::input::Key::Escape, std::nullopt});
         }},
        {16, [this] { return std::optional(Wait()); }},
    };
    int total = 0;
    for (const auto& kind : kinds) total += kind.first;
    // The weights are shares of their sum, here 120, so draw lies in 0 to 119. A draw of 45 passes
    // PressButton and becomes 15, passes TapRoom and becomes 5, and falls under TapBall's 15.
    int draw = Pick(total);
    for (const auto& [weight, make] : kinds) {
        if (draw < weight) return make();
        draw -= weight;
    }
    return std::nullopt;
}

std::optional<script::Action> MonkeySource::PressButton() {
    std::vector<std::string> shown;
    for (engine::GameObject* root : engine::Engine::Get().world().rootObjects()) {
        for (engine::ui::Button* button : root->GetComponentsInChildren<engine::ui::Button>()) {
            // A script names a button by its object's name without the spaces.
            std::string name = button->gameObject().name();
            // The shortened name is also the key in pressed and leaving, so buttons whose names
            // differ only in spaces share one count.
            std::erase(name, ' ');
            if (button->isActiveAndEnabled() && button->isEnabled && !name.empty()) shown.push_back(name);
        }
    }
    if (shown.empty()) return std::nullopt;
    // Buttons that have left a match or the program are drawn from apart, and seldom.
    std::vector<std::string> staying, leaving;
    for (std::string& name : shown) (counts_.leaving.count(name) ? leaving : staying).push_back(std::move(name));
    // With only leaving buttons on show one of them is pressed at once; the chance is drawn only
    // when both lists have names. The pool is never empty, since shown was not.
    const bool leave = staying.empty() || (!leaving.empty() && Uniform(0.0f, 1.0f) < kLeavingChance);
    const std::vector<std::string>& pool = leave ? leaving : staying;
    std::vector<double> weights;
    // A button not pressed yet weighs 1, one pressed four times 1/5. With just these two in the
    // pool the new one is drawn 5 times in 6.
    for (const std::string& name : pool) weights.push_back(1.0 / static_cast<double>(1 + counts_.pressed[name]));
    const std::string& chosen = pool[engine::WeightedPick(random_, weights)];
    counts_.buttons += 1;
    counts_.pressed[chosen] += 1;
    counts_.lastPressed = chosen;
    // The driver presses the topmost button of that name that is on show, where it is drawn.
    return script::PressCommand{chosen};
}

std::optional<script::Action> MonkeySource::TapRoom() {
    if (ActiveScene() != content::kMainMenuSceneName) return std::nullopt;
    const auto probe = ProbeScene(ActiveScene());
    const int room = Pick(kRooms);
    const int corner = Pick(kSeats + 1);  // the last one is the room's board
    // Draws 0 to 5 tap a seat's corner and 6 the board, so the board gets about one room tap in
    // seven. The scene was checked above, so the probe is the main menu's own.
    auto tap = TapAt(corner == kSeats ? probe->RoomBoard(room) : probe->RoomCorner(room, corner));
    // Counted only when there is a point, so that redrawn kinds leave no trace in the summary.
    if (tap) counts_.rooms += 1;
    return tap;
}

std::optional<script::Action> MonkeySource::TapBall() {
    const BoardControl* match = FindInScene<BoardControl>();
    // The seat's type is not asked, so a computer's balls are tapped during its turn as well as a
    // person's.
    if (!match || !match->currentPlayer || match->currentPlayer->balls.empty()) return std::nullopt;
    const auto& balls = match->currentPlayer->balls;
    const BallControl* ball = balls[static_cast<size_t>(Pick(static_cast<int>(balls.size())))];
    if (!ball) return std::nullopt;
    auto tap = TapAt(ProbeScene(ActiveScene())->Ball(ball->location));
    if (tap) counts_.balls += 1;
    return tap;
}

std::optional<script::Action> MonkeySource::TapMarkedHole() {
    const BoardControl* match = FindInScene<BoardControl>();
    if (!match || !match->curretNextLocation || match->curretNextLocation->nextLocation.empty()) return std::nullopt;
    const auto& holes = match->curretNextLocation->nextLocation;
    const BaseHole* hole = holes[static_cast<size_t>(Pick(static_cast<int>(holes.size())))];
    if (!hole) return std::nullopt;
    auto tap = TapAt(ProbeScene(ActiveScene())->Hole(hole->location));
    if (tap) counts_.holes += 1;
    return tap;
}

script::Action MonkeySource::TapAnywhere() {
    counts_.taps += 1;
    // Values inside braces are evaluated from left to right, so x is drawn before y with any
    // compiler.
    return script::TapPointCommand{{Uniform(0.0f, static_cast<float>(engine::Screen::width())),
                                    Uniform(0.0f, static_cast<float>(engine::Screen::height()))}};
}

script::Action MonkeySource::Gesture() {
    counts_.gestures += 1;
    const double seconds = Uniform(0.1f, 1.0f);
    switch (Pick(3)) {
        case 0: {
            const auto point = [this] {
                return glm::vec2(Uniform(0.0f, static_cast<float>(engine::Screen::width())),
                                 Uniform(0.0f, static_cast<float>(engine::Screen::height())));
            };
            const glm::vec2 from = point();
            return script::DragCommand{from, point(), seconds};
        }
        case 1: return script::PinchCommand{Uniform(0.4f, 2.5f), seconds};
        default: return script::TwistCommand{Uniform(-120.0f, 120.0f), seconds};
    }
}

script::Action MonkeySource::Wait() {
    counts_.waits += 1;
    return script::WaitCommand{Uniform(0.05f, 1.0f)};
}

float MonkeySource::Uniform(float low, float high) { return engine::UniformFloat(random_, low, high); }

// Both ends are included, so Pick(6) gives 0 to 5. The count must be at least 1, which is why
// callers turn away empty lists first.
int MonkeySource::Pick(int count) { return engine::UniformInt(random_, 0, count - 1); }

// ---- The run ----

namespace {

// Totals over the whole run; frames and starts also steer it, as the loop's bound and the choice
// of first scene.
struct MonkeyTally {
    int frames = 0;
    int starts = 0;
    int quits = 0;
    int matchScenes = 0;  // loads of the match scene
    int matchFrames = 0;  // frames with the match on show
    int matchesStarted = 0;
    int turns = 0;
};

std::string DescribeCounts(const MonkeyCounts& c) {
    std::ostringstream text;
    text << c.buttons << " buttons, " << c.rooms << " room taps, " << c.balls << " ball taps, " << c.holes
         << " hole taps, " << c.taps << " random taps, " << c.gestures << " gestures, " << c.escapes << " Escapes, "
         << c.waits << " waits; " << c.pressed.size() << " buttons pressed at least once";
    return text.str();
}

// Where a start begins: the main menu and, every other start, a match of random seats (people
// too) as the command line can start one, so that the input spends time in both scenes.
std::string FirstScene(engine::Engine& e, int start, std::mt19937_64& random) {
    // The caller has already counted this start, so the first is number 1 and opens the main menu,
    // the second a match. Without a main menu each start opens a match.
    if (e.scenes().Has(content::kMainMenuSceneName) && start % 2 == 1) return content::kMainMenuSceneName;
    std::array<int, 6> seats{};
    // Draws all six seats again when all came out empty, about once in 15625 times; a match with a
    // single seat is let through.
    do {
        for (int& seat : seats) seat = engine::UniformInt(random, 0, kEmptySeat);
    } while (std::count(seats.begin(), seats.end(), kEmptySeat) == static_cast<int>(seats.size()));
    GameStateManager::share()->ConfigPlayer(seats);
    return content::kGameSceneName;
}

// One start of the program, until the input quits it or the frames are used up. Empty when
// nothing broke, else what broke.
std::string RunOneStart(const CommandLine& options, int totalFrames, uint64_t seed, std::mt19937_64& random,
                        MonkeyCounts& counts, MonkeyTally& tally, SoakWatchdog& watchdog, SoakMemoryWatch& memory,
                        std::ostream& out) {
    // Declared before the driver and the watch, so it is destroyed after them.
    engine::Engine e;
    if (!SetUpProgram(e, options)) return "the program could not start";
    const std::string first = FirstScene(e, tally.starts, random);
    e.LoadSceneNow(first);
    std::ostringstream driverOut, driverErr;
    script::ScriptRunner driver(std::make_unique<MonkeySource>(random, counts), script::ScriptEnd::KeepRunning,
                                driverOut, driverErr);
    MatchWatch watch;
    // Read after the first load, which therefore does not look like a change of scene below; that
    // load is added to matchScenes by hand.
    int loads = e.scenes().loadCount();
    std::string scene = first;
    tally.matchScenes += first == content::kGameSceneName ? 1 : 0;
    const int firstFrame = tally.frames;
    std::string broke;
    while (tally.frames < totalFrames && !e.quitRequested()) {
        // Told before the frame is sent, so that a hang is reported under its own number, which is
        // one more than the frames done.
        watchdog.Doing("sending frame " + std::to_string(tally.frames + 1) + " of " + std::to_string(totalFrames) +
                       " (seed " + std::to_string(seed) + ") to " + e.scenes().activeName());
        driver.BeforeFrame();
        if (driver.finished()) {
            broke = "the driver stopped: " + driverErr.str();
            break;
        }
        e.StepFixed();
        // Counted before the checks, so a problem they find carries this frame's number and a
        // replay of that many frames includes it.
        tally.frames += 1;
        watchdog.Beat();
        // The load count also tells a match scene loaded again from one that stayed, which the
        // name could not.
        if (e.scenes().loadCount() != loads) {
            loads = e.scenes().loadCount();
            if (e.scenes().activeName() == content::kGameSceneName) tally.matchScenes += 1;
            if (scene == content::kGameSceneName) counts.leaving.insert(counts.lastPressed);
            // Updated last, because the test above needs the scene that was left.
            scene = e.scenes().activeName();
        }
        tally.matchFrames += watch.match() ? 1 : 0;
        if (auto problem = watch.AfterFrame()) {
            broke = *problem;
            break;
        }
        // The frames are those of the run and the watch outlives the engine, so memory left behind
        // by earlier starts is looked at too.
        if (tally.frames % kMemoryCheckFrames == 0) {
            if (auto grown = memory.After(tally.frames)) {
                broke = *grown;
                break;
            }
        }
    }
    if (!broke.empty()) broke = "in " + e.scenes().activeName() + ": " + broke;
    // A breach outranks a quit asked for in the same frame, so the start counts as failed and not
    // as quit.
    const bool quit = e.quitRequested() && broke.empty();
    tally.quits += quit ? 1 : 0;
    if (quit) counts.leaving.insert(counts.lastPressed);
    tally.matchesStarted += watch.matchesStarted();
    tally.turns += watch.turns();
    out << "monkey: start " << tally.starts << " from " << first << ": frames " << firstFrame + 1 << "-"
        << tally.frames << (quit ? ", then the input quit the program" : "") << '\n'
        << std::flush;
    e.NotifyApplicationQuit();
    return broke;
}

}  // namespace

int RunMonkey(const CommandLine& options, std::ostream& out, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    const uint64_t seed = FirstSoakSeed(options);
    const int totalFrames = options.monkeyFrames.value_or(0);
    SoakWatchdog watchdog("monkey", kSoakFrameLimitSeconds);
    std::mt19937_64 random(seed);
    // Both generators are seeded once and not again for later starts. A failure in the third start
    // is thus reached by playing the first two again, which the total frame count in the message
    // allows for.
    engine::Random::Seed(seed);
    MonkeyCounts counts;
    MonkeyTally tally;
    SoakMemoryWatch memory("frame", kMemorySettleFrames);
    while (tally.frames < totalFrames) {
        tally.starts += 1;
        const std::string broke = RunOneStart(options, totalFrames, seed, random, counts, tally, watchdog, memory, out);
        if (!broke.empty()) {
            err << "monkey: FAILED at frame " << tally.frames << " (seed " << seed << ") " << broke
                << "; replay it with --monkey " << tally.frames << " --seed " << seed << '\n';
            return 1;
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::ostringstream summary;
    summary.setf(std::ios::fixed);
    summary.precision(1);
    summary << "monkey: " << tally.frames << " frames (seed " << seed << "), " << tally.starts << " starts, "
            << tally.quits << " quits, " << tally.matchScenes << " match scenes (" << tally.matchFrames
            << " frames), " << tally.matchesStarted << " matches started, " << tally.turns << " turns, 0 violations; " << DescribeCounts(counts) << "; "
            << took.count() << " s";
    out << summary.str() << '\n' << std::flush;
    return 0;
}
