#pragma once
// The automation driver's language: one command per line, blank lines and '#' comments allowed.
//
//   seats W W W W W W        seat words (human, ai, strong, weak, none), then a new "GameScene"
//   wait SECONDS             let game time pass, frame by frame
//   tap ball I,Y             tap where the ball on hole I,Y is drawn
//   tap hole I,Y             tap where the image of hole I,Y is drawn
//   tap room R board         tap the board of room R (0-5) in the main menu
//   tap room R corner S      tap the corner of seat S (0-5) of room R
//   tap X Y                  tap a screen point (pixels from the bottom-left corner)
//   press NAME               tap the button whose object is named NAME, where it is drawn
//   key NAME                 press and release a key (Escape, Space, Return, Tab, Backspace,
//                            Left, Right, Up, Down, A-Z), with Ctrl+ or Shift+ held around it
//   drag X1 Y1 X2 Y2 SECONDS one pointer from one point to the other
//   pinch SCALE SECONDS      two fingers about the screen's centre spread to SCALE times apart
//   twist DEGREES SECONDS    two fingers about the screen's centre turn by DEGREES
//   screenshot FILE          save the screen after the next frame (needs a window)
//   state                    print the scene's state as one line of JSON
//   quit                     end the program
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "board/game_define.hpp"
#include "engine/input/keys.hpp"

namespace script {

struct SeatsCommand {
    std::array<int, 6> codes{};  // occupant codes of the settings store
};
struct WaitCommand {
    double seconds = 0.0;
};
struct TapBallCommand {
    GameDefine::Location at;
};
struct TapHoleCommand {
    GameDefine::Location at;
};
struct TapRoomCommand {
    int room = 0;
    std::optional<int> corner;  // none: the room's board
};
struct TapPointCommand {
    glm::vec2 point{0.0f};
};
struct PressCommand {
    std::string name;
};
struct KeyCommand {
    engine::input::Key key = engine::input::Key::Escape;
    std::optional<engine::input::Key> modifier;  // held down around the key
};
struct DragCommand {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    double seconds = 0.0;
};
struct PinchCommand {
    float scale = 1.0f;
    double seconds = 0.0;
};
struct TwistCommand {
    float degrees = 0.0f;
    double seconds = 0.0;
};
struct ScreenshotCommand {
    std::string file;
};
struct StateCommand {};
struct QuitCommand {};

using Action = std::variant<SeatsCommand, WaitCommand, TapBallCommand, TapHoleCommand, TapRoomCommand, TapPointCommand,
                            PressCommand, KeyCommand, DragCommand, PinchCommand, TwistCommand, ScreenshotCommand,
                            StateCommand, QuitCommand>;

struct Command {
    int line = 0;  // where it stands in the script, from 1
    Action action;
};

// One line read: a command, nothing (blank or comment), or what is wrong with it.
struct LineResult {
    std::optional<Command> command;
    std::string error;  // empty when the line is good
};

LineResult ParseScriptLine(std::string_view text, int lineNumber);

// A whole script: its commands, or the first malformed line with its number.
struct ParsedScript {
    std::vector<Command> commands;
    int errorLine = 0;
    std::string error;  // empty when every line is good
};

ParsedScript ParseScript(std::string_view text);

}  // namespace script
