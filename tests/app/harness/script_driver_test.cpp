/*
 * Runs driver scripts against the real program and checks what the state line then says about the
 * match, panels and camera. The HumanTurn tests begin at a person's first turn and act through
 * taps, keys and gestures, with the rig stepping the frames. The ScriptRun tests look at the run
 * itself: exit codes, line numbers in errors, reading from a pipe, and quitting. Those that read
 * from a pipe build their own ScriptRunner and must call BeforeFrame ahead of each engine step.
 */
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <span>

#include <gtest/gtest.h>

#include "app/harness/scene_probe.hpp"
#include "app/harness/script_driver.hpp"
#include "match/board_control.hpp"
#include "program_rig.hpp"

namespace {

using GameDefine::Location;

// Turns locations into the "i,y" text the state line uses, so the two can be compared.
std::vector<std::string> Keys(std::span<const Location> locations) {
    std::vector<std::string> keys;
    for (const Location& l : locations) keys.push_back(l.key());
    return keys;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A person's seat against a computer, at the person's first turn.
class HumanTurn : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Run("seats human none none ai none none\nwait 3");
        // The computer may have the first move, so the fixture waits for seat 0. A failed
        // assertion here keeps the test body from running.
        ASSERT_TRUE(rig.WaitForTurnOf(0));
        rig.Run("wait 1");  // the Pass button shows 0.75 s into the turn
    }

    // Where the ball on `from` may go now: jump landings first, then single steps.
    std::vector<std::string> Destinations(Location from) {
        // Asks the match's own map rather than the marks on screen, which gives the tests an
        // independent list. Call it before the ball leaves the hole, since the answer depends on
        // where the balls stand now.
        const BoardControl* match = FindInScene<BoardControl>();
        std::vector<std::string> keys = Keys(match->map.FindNextJumpPosition(from).landings);
        for (const std::string& k : Keys(match->map.FindNextOneMovePosition(from))) keys.push_back(k);
        return keys;
    }

    ProgramRig rig;
};

TEST_F(HumanTurn, TapsSelectABallMoveItAndOfferTheTurnButtons) {
    JsonValue state = rig.State();
    EXPECT_EQ(state["scene"].asString(), "GameScene");
    EXPECT_TRUE(state["buttons"]["Pass"].asBool());
    EXPECT_FALSE(state["buttons"]["Finish"].asBool());
    EXPECT_TRUE(state["touch"].asBool());
    ASSERT_EQ(state["seats"].size(), 2u);
    EXPECT_EQ(state["seats"][0]["type"].asString(), "Human");
    EXPECT_EQ(state["seats"][1]["type"].asString(), "AI");
    EXPECT_EQ(state["seats"][1]["level"].asString(), "normal");
    EXPECT_EQ(state["seats"][0]["balls"].size(), 10u);

    rig.Run("tap ball 7,3");
    state = rig.State();
    EXPECT_EQ(state["selected"].asString(), "7,3");
    const std::vector<std::string> marked = state["marked"].strings();
    // The order of the marks carries no meaning, so both lists are sorted. Comparing whole lists
    // also catches a hole that is marked twice or missing.
    std::vector<std::string> expected = Destinations({7, 3});
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> shown = marked;
    std::sort(shown.begin(), shown.end());
    ASSERT_FALSE(marked.empty());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(state["message"].asString(), "k_playerSelectTarget");

    const std::string target = marked.front();
    // Asking in the same script, straight after the tap, catches the ball in flight. By the end of
    // the one-second wait below it has landed, and only then are the turn buttons checked.
    const auto flying = rig.Run("tap hole " + target + "\nstate");
    EXPECT_TRUE(JsonValue::Parse(flying.lines.at(0))["ballMoving"].asBool());
    rig.Run("wait 1");
    state = rig.State();
    EXPECT_EQ(state["movingCount"].asInt(), 1);
    EXPECT_FALSE(state["ballMoving"].asBool());
    EXPECT_TRUE(state["buttons"]["Finish"].asBool());
    EXPECT_TRUE(state["buttons"]["Undo"].asBool());
    EXPECT_FALSE(state["buttons"]["Pass"].asBool());
    EXPECT_EQ(state["selected"].asString(), target);
    EXPECT_TRUE(Contains(state["seats"][0]["balls"].strings(), target));
    EXPECT_FALSE(Contains(state["seats"][0]["balls"].strings(), "7,3"));

    // Undo takes back the step but not the choice of ball: the ball returns to 7,3 still selected,
    // the count falls to 0 and Finish goes away again.
    rig.Run("press Undo\nwait 1.5");
    state = rig.State();
    EXPECT_EQ(state["movingCount"].asInt(), 0);
    EXPECT_TRUE(Contains(state["seats"][0]["balls"].strings(), "7,3"));
    EXPECT_EQ(state["selected"].asString(), "7,3");
    EXPECT_EQ(state["message"].asString(), "k_playerSelecting");
    EXPECT_FALSE(state["buttons"]["Finish"].asBool());

    // A hidden button receives nothing: the tap lands where Finish would be drawn.
    const auto hidden = rig.Run("press Finish\nwait 0.5\nstate");
    // A hidden button is no script error, unlike a name that does not exist, which ends a run with
    // exit code 1. The turn staying with seat 0 shows that the press had no effect.
    EXPECT_EQ(hidden.exitCode, 0);
    EXPECT_EQ(JsonValue::Parse(hidden.lines.at(0))["current"].asInt(), 0);

    rig.Run("press Pass\nwait 1.5");
    EXPECT_EQ(rig.State()["current"].asInt(), 3);
}

TEST_F(HumanTurn, TheKeyAndTheBarButtonsOpenAndCloseThePanels) {
    rig.Run("key Escape\nwait 0.5");
    JsonValue state = rig.State();
    EXPECT_TRUE(state["panels"]["options"].asBool());
    EXPECT_FALSE(state["touch"].asBool());
    rig.Run("press Back\nwait 0.5");
    state = rig.State();
    EXPECT_FALSE(state["panels"]["options"].asBool());
    EXPECT_TRUE(state["touch"].asBool());

    // Leave swaps one panel for the other: options closes, quit opens, and the Options button
    // stays out of reach meanwhile.
    rig.Run("press Options\nwait 0.5\npress Leave\nwait 0.5");
    state = rig.State();
    EXPECT_FALSE(state["panels"]["options"].asBool());
    EXPECT_TRUE(state["panels"]["quit"].asBool());
    EXPECT_FALSE(state["buttons"]["Options"].asBool());
}

TEST_F(HumanTurn, GesturesSteerTheCameraInTheFullView) {
    const JsonValue home = rig.State()["camera"];
    rig.Run("pinch 1.6 0.5");
    const JsonValue pinched = rig.State()["camera"];
    // Spreading the fingers, a scale above 1, brings the camera closer, which means a smaller zoom
    // number.
    EXPECT_LT(pinched["zoom"].asNumber(), home["zoom"].asNumber() - 0.5);

    rig.Run("twist 40 0.5");
    const JsonValue twisted = rig.State()["camera"];
    EXPECT_GT(std::abs(twisted["angle"].asNumber() - pinched["angle"].asNumber()), 10.0);

    // After a two-finger gesture a one-pointer drag pans the board.
    rig.Run("drag 300 600 450 700 0.5");
    const JsonValue panned = rig.State()["camera"];
    // The movement on both axes is added up, so the test does not depend on how the turned camera
    // maps the drag onto the board.
    const double moved = std::abs(panned["pivot"][0].asNumber() - twisted["pivot"][0].asNumber()) +
                         std::abs(panned["pivot"][1].asNumber() - twisted["pivot"][1].asNumber());
    EXPECT_GT(moved, 0.5);

    rig.Run("press HomeView\nwait 1.5");
    const JsonValue back = rig.State()["camera"];
    EXPECT_NEAR(back["zoom"].asNumber(), home["zoom"].asNumber(), 1e-3);
    // The view needs time to travel home, hence the wait of 1.5 s; the angle is allowed half a
    // degree.
    EXPECT_NEAR(back["angle"].asNumber(), home["angle"].asNumber(), 0.5);
}

// Every camera number in the state line, or why one is missing (a NaN prints as null).
std::string CameraProblems(const JsonValue& camera) {
    std::string problems;
    for (const char* key : {"angle", "height", "zoom"}) {
        if (camera[key].isNull()) problems += std::string(key) + " is not a number; ";
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (camera["pivot"][static_cast<std::size_t>(axis)].isNull()) problems += "the pivot is not a number; ";
    }
    return problems;
}

// Gestures far beyond any screen, from the driver's fingers and its mouse, leave the camera
// with numbers within its limits, and Reset View still brings it home.
TEST_F(HumanTurn, AbsurdGesturesLeaveTheCameraWithinItsLimits) {
    const JsonValue home = rig.State()["camera"];
    // 3e38 still fits a float, whose limit is about 3.4e38, but squaring or doubling it gives
    // infinity; 1e-38 lies below the smallest normal float, about 1.18e-38. The last entry pinches
    // first, so that its drag pans the board.
    const char* const gestures[] = {
        "pinch 3e38 0.5", "pinch 1e-38 0.5", "twist 1e30 0.5", "drag 300 600 3e38 -3e38 0.5",
        "drag -3e38 3e38 300 600 0.5", "pinch 1.6 0.5\ndrag 300 600 3e38 3e38 0.5",
    };
    for (const char* gesture : gestures) {
        SCOPED_TRACE(gesture);
        rig.Run(gesture);
        const JsonValue camera = rig.State()["camera"];
        EXPECT_EQ(CameraProblems(camera), "");
        // A missing zoom has already been reported above; the guard avoids reading a number from
        // null.
        if (!camera["zoom"].isNull()) {
            EXPECT_GT(camera["zoom"].asNumber(), 0.0);
        }
        rig.Run("press HomeView\nwait 1.5");
        const JsonValue back = rig.State()["camera"];
        // This one stops the test, because the comparisons below need real numbers and the next
        // gesture must start from a sound camera.
        ASSERT_EQ(CameraProblems(back), "");
        EXPECT_NEAR(back["zoom"].asNumber(), home["zoom"].asNumber(), 1e-3);
        EXPECT_NEAR(back["angle"].asNumber(), home["angle"].asNumber(), 0.5);
        EXPECT_NEAR(back["height"].asNumber(), home["height"].asNumber(), 1e-3);
    }
}

// One rig plays both matches, so finger or gesture state left over from the first would make the
// second pinch fail. The home zoom is read anew in each match.
TEST(ScriptRun, TwoFingerGesturesWorkInEveryMatchOfARun) {
    ProgramRig rig;
    for (int match = 0; match < 2; ++match) {
        rig.Run("seats human none none none none none\nwait 3.5");
        const double home = rig.State()["camera"]["zoom"].asNumber();
        rig.Run("pinch 1.6 0.5");
        EXPECT_LT(rig.State()["camera"]["zoom"].asNumber(), home - 0.5) << "match " << match;
    }
}

TEST(ScriptRun, ACommandThatCannotBeCarriedOutStopsTheRunWithItsLine) {
    ProgramRig rig;
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"seats human none none ai none none\nwait 0.2\ntap ball 8,8\nstate", "script line 3: there is no ball on hole 8,8"},
        {"seats human none none ai none none\n\npress Nothing\nstate", "script line 3: there is no button named Nothing"},
        {"seats human none none ai none none\ntap hole 0,0", "script line 2: 0,0 is not a hole of the board"},
        {"seats human none none ai none none\ntap room 1 board", "script line 2: there is no room in the scene GameScene"},
    };
    for (const auto& c : cases) {
        const auto outcome = rig.Run(c.script);
        EXPECT_TRUE(outcome.finished);
        // Exit code 1 means a well-formed command could not be carried out; a malformed line gives
        // 2, as the next test shows.
        EXPECT_EQ(outcome.exitCode, 1) << c.script;
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        EXPECT_TRUE(outcome.lines.empty()) << "commands after the failure ran: " << c.script;
    }
}

TEST(ScriptRun, StandardInputIsReadAsTheRunGoesAndStopsAtAMalformedLine) {
    ProgramRig rig;
    const std::string text = "state\n\n# nothing\nwait 0.1\nstate\nwait later\nstate\n";
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    ASSERT_EQ(write(channel[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // With the writing end closed, a reader that gets past the last line meets the end of input
    // instead of blocking for more.
    close(channel[1]);
    std::ostringstream out, err;
    script::ScriptRunner runner(std::make_unique<script::StreamSource>(channel[0], true), script::ScriptEnd::Quit, out,
                                err);
    for (int frame = 0; frame < 100 && !runner.finished(); ++frame) {
        runner.BeforeFrame();
        rig.engine.StepFixed();
    }
    EXPECT_EQ(runner.exitCode(), 2);
    EXPECT_NE(err.str().find("script line 6: expected a number of seconds"), std::string::npos) << err.str();
    const std::string printed = out.str();
    // Lines from a stream are carried out as they are read, so both earlier states have printed. A
    // script parsed as a whole would have run nothing.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2);
    // ScriptEnd::Quit asks the program to end after a failed script too.
    EXPECT_TRUE(rig.engine.quitRequested());
}

// A window run reads standard input without waiting: frames go on while no whole line is
// there, and each line is carried out once it is complete.
TEST(ScriptRun, FramesGoOnWhileTheDriverWaitsForALine) {
    ProgramRig rig;
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    std::ostringstream out, err;
    script::ScriptRunner runner(std::make_unique<script::StreamSource>(channel[0], false),
                                script::ScriptEnd::KeepRunning, out, err);
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            runner.BeforeFrame();
            rig.engine.StepFixed();
        }
    };
    // The assertion leaves only this lambda, not the test, and compiles only because the lambda
    // returns nothing.
    const auto send = [&](const std::string& text) {
        ASSERT_EQ(write(channel[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    };
    const auto lines = [&] {
        const std::string printed = out.str();
        return std::count(printed.begin(), printed.end(), '\n');
    };
    const int first = rig.engine.time().frameCount;
    frames(10);
    EXPECT_EQ(rig.engine.time().frameCount, first + 10);
    // The comment line is complete, but "sta" is not, so the source must hold on to it and print
    // nothing over the next five frames.
    send("# a comment, then half a line\nsta");
    frames(5);
    EXPECT_EQ(lines(), 0);
    // "te" completes the held word to "state", which prints within a single frame; the wait then
    // keeps the runner busy while the next line is sent.
    send("te\nwait 0.1\n");
    frames(1);
    EXPECT_EQ(lines(), 1);
    send("state\n");
    frames(10);
    EXPECT_EQ(lines(), 2);
    // Having no line to read is not the end of the script. Only closing the writing end is, and
    // the runner notices it on the next frame.
    EXPECT_FALSE(runner.finished());
    close(channel[1]);
    frames(1);
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.exitCode(), 0) << err.str();
    EXPECT_FALSE(rig.engine.quitRequested()) << "a window run goes on after its script";
    close(channel[0]);
}

TEST(ScriptRun, QuitEndsTheProgramAndWhatFollowsIsNotRun) {
    ProgramRig rig;
    const auto outcome = rig.Run("state\nquit\nstate");
    // Quitting by command counts as success. The single line printed comes from the state before
    // quit, and the engine is only asked to end, so the rig can still be read afterwards.
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.lines.size(), 1u);
    EXPECT_TRUE(rig.engine.quitRequested());
}

}  // namespace
