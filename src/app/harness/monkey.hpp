#pragma once
// The monkey run (--monkey N): N frames of random input to the real program, headless, going
// wherever the input leads: random taps anywhere, taps on the buttons on show (pressed where
// they are drawn), on the rooms of the main menu, on balls and on marked holes of the match,
// drags, pinches, twists, waits and the Escape key. Buttons pressed less often so far are
// more likely to be pressed next, and a button that has once taken the input out of a match
// or out of the program is pressed seldom after that, so the run goes everywhere rather than
// mostly out. Every other start of the program begins in a match of random seats (people too,
// as the command line can start one) instead of the main menu. The input is made of the automation
// driver's commands, so it takes the path a player's does (script_driver.hpp). When the input
// quits the program, the program starts again on the same settings store, as a player would
// start it again, until the frames are used up.
//
// Every frame of a match is checked by a MatchWatch; a SoakWatchdog ends the run when a frame
// hangs. The run prints one line per start of the program and a summary line, and returns 0,
// or 1 when anything broke (the line names the seed; --monkey N --seed S replays the run).
#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <random>

#include "app/program/command_line.hpp"
#include "app/harness/script_driver.hpp"

// What the monkey did, by kind of input.
struct MonkeyCounts {
    long buttons = 0, rooms = 0, balls = 0, holes = 0, taps = 0, gestures = 0, escapes = 0, waits = 0;
    std::map<std::string, long> pressed;  // presses by button name
    std::string lastPressed;
    std::set<std::string> leaving;        // buttons whose press has left a match or the program
};

// An endless source of random driver commands, each drawn against the scene on show when the
// driver asks for it.
class MonkeySource : public script::CommandSource {
public:
    MonkeySource(std::mt19937_64& random, MonkeyCounts& counts) : random_(random), counts_(counts) {}

    script::LineResult Next() override;
    int lineNumber() const override { return line_; }

private:
    std::optional<script::Action> Draw();
    std::optional<script::Action> PressButton();
    std::optional<script::Action> TapRoom();
    std::optional<script::Action> TapBall();
    std::optional<script::Action> TapMarkedHole();
    script::Action TapAnywhere();
    script::Action Gesture();
    script::Action Wait();

    float Uniform(float low, float high);
    int Pick(int count);

    std::mt19937_64& random_;
    MonkeyCounts& counts_;
    int line_ = 0;
};

int RunMonkey(const CommandLine& options, std::ostream& out, std::ostream& err);
