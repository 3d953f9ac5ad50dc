#pragma once
// The automation driver: runs script commands (script_commands.hpp) in order between frames.
// The frame loop calls BeforeFrame before every frame; the driver then carries out every
// command due, up to the first one that needs frames to pass (a wait, a tap, a gesture, a
// scene load, a screenshot), whose input it queues for the coming frame. Input goes in as
// real input (touches, mouse, keys) at the start of the frame, so it takes the path a
// player's does: gesture recogniser, interface, touch layer, picker, input hub.
//
// Exit codes: 0 when every command ran, 2 for a malformed line, 1 for a command that could not
// be carried out (no ball on that hole, no button of that name, a screenshot not saved ...).
// Each failure is one line on the error stream with the script's line number.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/harness/script_commands.hpp"

namespace script {

// Where commands come from: a script read in whole, or a stream read line by line as the run
// goes (standard input, so another program can drive the game and read its state lines).
class CommandSource {
public:
    virtual ~CommandSource() = default;
    // Whether Next can answer now without waiting for input; a source that waits says yes.
    virtual bool LineReady() { return true; }
    // The next command; nothing at the end. A malformed line comes back as its error.
    virtual LineResult Next() = 0;
    // The number of the line read last.
    virtual int lineNumber() const = 0;
};

class ListSource : public CommandSource {
public:
    explicit ListSource(std::vector<Command> commands) : commands_(std::move(commands)) {}
    LineResult Next() override;
    int lineNumber() const override { return line_; }

private:
    std::vector<Command> commands_;
    size_t next_ = 0;
    int line_ = 0;
};

// Lines from a file descriptor (not closed here). A source that waits for lines stops the
// frames until the next one comes (headless runs, which run in fixed frames); one that does
// not lets the frames go on, drawing and playing, until a whole line is there (window runs).
class StreamSource : public CommandSource {
public:
    StreamSource(int descriptor, bool waitForLines) : descriptor_(descriptor), waitForLines_(waitForLines) {}
    bool LineReady() override;
    LineResult Next() override;
    int lineNumber() const override { return line_; }

private:
    // Reads what has come, waiting up to `timeoutMs` for the first bytes (-1: for ever).
    void Fill(int timeoutMs);
    // Drops blank and comment lines at the front; true when a line with a command or an
    // error, or the end of the stream, is next.
    bool DropEmptyLines();

    int descriptor_;
    bool waitForLines_;
    std::string buffer_;
    bool ended_ = false;
    int line_ = 0;
};

// What happens after the last command.
enum class ScriptEnd {
    Quit,         // the program ends (headless runs without a frame count)
    KeepRunning,  // the program goes on as usual
};

class ScriptRunner {
public:
    ScriptRunner(std::unique_ptr<CommandSource> source, ScriptEnd atEnd, std::ostream& out, std::ostream& err);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the commands due before the next frame.
    void BeforeFrame();

    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }

    // A command under way across frames.
    class Activity;

private:
    std::unique_ptr<Activity> Start(const Command& command);
    void WriteState();
    void Fail(int code, int line, const std::string& message);
    void Finish();

    std::unique_ptr<CommandSource> source_;
    ScriptEnd atEnd_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<Activity> current_;
    int currentLine_ = 0;
    bool finished_ = false;
    int exitCode_ = 0;
};

}  // namespace script
