/*
 * Checks how single script lines and whole scripts turn into commands, without running any. A line
 * gives one of three results: a command, an error text, or neither when it is blank or a comment.
 * The tests cover each in turn, then how a script numbers its commands by line and gives up at the
 * first malformed one. Parsed unwraps the command type a test expects.
 */
#include <gtest/gtest.h>

#include "app/harness/script_commands.hpp"

namespace {

using namespace script;
using engine::input::Key;

// Reads a line that must hold a command of type T. On a mismatch it reports the line and returns
// an empty T, so the test goes on to its other checks instead of ending in an exception from
// std::get. T must therefore be default constructible.
template <typename T>
T Parsed(const std::string& line) {
    const LineResult r = ParseScriptLine(line, 1);
    EXPECT_EQ(r.error, "") << line;
    EXPECT_TRUE(r.command.has_value()) << line;
    EXPECT_TRUE(r.command && std::holds_alternative<T>(r.command->action)) << line;
    return r.command && std::holds_alternative<T>(r.command->action) ? std::get<T>(r.command->action) : T{};
}

TEST(ScriptLine, ReadsEveryCommand) {
    // The words map to codes as human 0, ai 1, strong 2, weak 3 and none 4, in seat order. The
    // next row shows that commas separate them as well as blanks do.
    EXPECT_EQ(Parsed<SeatsCommand>("seats human none none ai none none").codes, (std::array<int, 6>{0, 4, 4, 1, 4, 4}));
    EXPECT_EQ(Parsed<SeatsCommand>("seats strong,weak,none,none,none,human").codes,
              (std::array<int, 6>{2, 3, 4, 4, 4, 0}));
    EXPECT_DOUBLE_EQ(Parsed<WaitCommand>("wait 1.25").seconds, 1.25);
    EXPECT_EQ(Parsed<TapBallCommand>("tap ball 4,3").at, GameDefine::Location(4, 3));
    EXPECT_EQ(Parsed<TapHoleCommand>("  tap   hole 12,16  ").at, GameDefine::Location(12, 16));
    EXPECT_EQ(Parsed<TapPointCommand>("tap 100 250.5").point, glm::vec2(100.0f, 250.5f));
    const auto board = Parsed<TapRoomCommand>("tap room 5 board");
    EXPECT_EQ(board.room, 5);
    // An absent corner is what tells a tap on the room's board from a tap on one of its seats.
    EXPECT_FALSE(board.corner.has_value());
    const auto corner = Parsed<TapRoomCommand>("tap room 2 corner 4");
    EXPECT_EQ(corner.room, 2);
    EXPECT_EQ(corner.corner, 4);
    EXPECT_EQ(Parsed<PressCommand>("press HomeView").name, "HomeView");
    EXPECT_EQ(Parsed<KeyCommand>("key Escape").key, Key::Escape);
    EXPECT_EQ(Parsed<KeyCommand>("key C").key, Key::C);
    const struct {
        const char* line;
        Key key;
        std::optional<Key> held;
    } keys[] = {
        {"key Left", Key::Left, std::nullopt},   {"key Right", Key::Right, std::nullopt},
        {"key Up", Key::Up, std::nullopt},       {"key Down", Key::Down, std::nullopt},
        {"key Tab", Key::Tab, std::nullopt},     {"key Backspace", Key::Backspace, std::nullopt},
        {"key Ctrl+Z", Key::Z, Key::LeftControl}, {"key Shift+Tab", Key::Tab, Key::LeftShift},
        {"key Return", Key::Return, std::nullopt},
    };
    // Ctrl and Shift become the left-hand keys, held as a modifier beside the main key; a key
    // named alone leaves the modifier empty.
    for (const auto& k : keys) {
        const auto parsed = Parsed<KeyCommand>(k.line);
        EXPECT_EQ(parsed.key, k.key) << k.line;
        EXPECT_EQ(parsed.modifier, k.held) << k.line;
    }
    const auto drag = Parsed<DragCommand>("drag 10 20 30 40 0.5");
    EXPECT_EQ(drag.from, glm::vec2(10, 20));
    EXPECT_EQ(drag.to, glm::vec2(30, 40));
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
    EXPECT_FLOAT_EQ(Parsed<PinchCommand>("pinch 1.5 0.4").scale, 1.5f);
    EXPECT_FLOAT_EQ(Parsed<TwistCommand>("twist -45 1").degrees, -45.0f);
    // The file name is the rest of the line, blanks included, unlike a button name, which must be
    // a single word.
    EXPECT_EQ(Parsed<ScreenshotCommand>("screenshot out/with space.png").file, "out/with space.png");
    // The results are dropped because Parsed itself checks the type. The first line also shows
    // that a comment may follow a command.
    Parsed<StateCommand>("state # comment after a blank");
    Parsed<QuitCommand>("quit");
}

TEST(ScriptLine, BlankAndCommentLinesHoldNoCommand) {
    // The lone carriage return is what an empty line leaves when a file with CR LF endings is
    // split at the line feeds.
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
        const LineResult r = ParseScriptLine(line, 3);
        EXPECT_EQ(r.error, "") << line;
        EXPECT_FALSE(r.command.has_value()) << line;
    }
}

TEST(ScriptLine, MalformedLinesSayWhatIsWrong) {
    // Each row names only a part of the message. Command and key names are case-sensitive, hence
    // the rows for Wait and left. "tap ball 4;3" has the right number of words but a bad hole,
    // while the blank in "tap ball 4, 3" makes one word too many, so it gets the usage text
    // instead.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "wait needs SECONDS"},
        {"wait -1", "seconds (0 or more), got '-1'"},
        {"wait soon", "got 'soon'"},
        {"wait 1 2", "wait needs SECONDS"},
        {"seats human none", "six seat words"},
        {"seats human none none robot none none", "six seat words"},
        {"seats none none none none none none", "at least one occupied seat"},
        {"tap", "tap needs"},
        {"tap ball", "tap needs"},
        {"tap ball 4;3", "a hole as I,Y"},
        {"tap ball 4, 3", "tap needs"},
        {"tap hole x,3", "a hole as I,Y"},
        {"tap 10", "tap needs"},
        {"tap 10 up", "screen y"},
        {"tap room 6 board", "a room number 0-5, got '6'"},
        {"tap room 1 corner 9", "a seat number 0-5, got '9'"},
        {"tap room 1 table", "tap needs"},
        {"press", "press needs one button NAME"},
        {"press Home View", "press needs one button NAME"},
        {"key", "key needs one key name"},
        {"key F13", "a key name"},
        {"key Ctrl+", "a key name"},
        {"key Ctrl+F13", "got 'Ctrl+F13'"},
        {"key Alt+Z", "a key name"},
        {"key left", "a key name"},
        {"drag 1 2 3 4", "drag needs X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 four 1", "y2, got 'four'"},
        {"pinch 0 1", "a scale above 0"},
        {"pinch 2", "pinch needs SCALE SECONDS"},
        {"twist 90 -1", "seconds (0 or more)"},
        {"screenshot", "screenshot needs a FILE"},
        {"state now", "state takes nothing"},
        {"quit 0", "quit takes nothing"},
        {"wait nan", "got 'nan'"},
    };
    for (const auto& c : cases) {
        const LineResult r = ParseScriptLine(c.line, 1);
        EXPECT_FALSE(r.command.has_value()) << c.line;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.line << " -> " << r.error;
    }
}

TEST(Script, NumbersCommandsByTheirLines) {
    const ParsedScript s = ParseScript("# start\nseats human none none ai none none\n\nwait 2\r\nstate\n");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_EQ(s.commands[2].line, 5);
}

TEST(Script, StopsAtTheFirstMalformedLine) {
    const ParsedScript s = ParseScript("state\nwait 1\n\ntap ball 99\nwait x\n");
    EXPECT_EQ(s.errorLine, 4);
    EXPECT_NE(s.error.find("I,Y"), std::string::npos);
    EXPECT_TRUE(s.commands.empty());
}

}  // namespace
