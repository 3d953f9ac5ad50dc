/*
 * Carries out script commands against the running engine, spread over its frames. A source
 * supplies commands, from a ready list or from a stream read as it arrives. Before each frame the
 * runner advances the current activity, and takes further commands as long as none needs a frame
 * to pass. Activities act by queueing input, loading a scene or asking for a screenshot, then
 * check or continue on a later call. A command that can't be carried out throws CommandFailed,
 * which the runner turns into a message, an exit code and a request to quit.
 */
#include "app/harness/script_driver.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "app/harness/json_writer.hpp"
#include "app/harness/scene_probe.hpp"
#include "app/harness/scene_probe_choice.hpp"
#include "app/harness/scene_probe_game.hpp"
#include "content/game_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "menus/game_state_manager.hpp"

namespace script {

// ---- Sources ----

LineResult ListSource::Next() {
    // An empty result tells the runner that the script is over.
    if (next_ >= commands_.size()) return {};
    LineResult result{commands_[next_++], {}};
    // Taken from the command and not counted, since the list holds no blank or comment lines.
    line_ = result.command->line;
    return result;
}

// Moves what the descriptor has into buffer_. A timeout of -1 waits until something comes, 0 only
// looks, and ended_ is set once nothing more can be read.
void StreamSource::Fill(int timeoutMs) {
    pollfd wanted{descriptor_, POLLIN, 0};
    while (!ended_) {
        const int ready = ::poll(&wanted, 1, timeoutMs);
        // A signal may interrupt the wait; that is not the end of the stream.
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return;
        char chunk[4096];
        const ssize_t got = ready < 0 ? -1 : ::read(descriptor_, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
            ended_ = true;  // the end of the stream, or a stream that cannot be read
            return;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
        timeoutMs = 0;  // take what else has come, without waiting for more
    }
}

// Removes blank and comment lines from the front of the buffer. True means Next has something to
// return: a command, a malformed line or the end of the stream. A line still without its break
// stays in the buffer and gives false until the rest arrives or the stream ends.
bool StreamSource::DropEmptyLines() {
    for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
        // Parsed only to see whether the line is empty. A line that isn't stays in the buffer, and
        // line_ stays with it, so that Next can parse and count it.
        const LineResult result = ParseScriptLine(std::string_view(buffer_).substr(0, end), line_ + 1);
        if (result.command || !result.error.empty()) return true;
        buffer_.erase(0, end + 1);
        ++line_;
    }
    return ended_;
}

// When set to wait for lines, this says yes without looking, and the blocking happens in Next,
// which holds up the frames. Otherwise it takes what has come and lets frames go on until a line
// is complete.
bool StreamSource::LineReady() {
    if (waitForLines_) return true;
    Fill(0);
    return DropEmptyLines();
}

LineResult StreamSource::Next() {
    while (!DropEmptyLines()) Fill(-1);
    const std::size_t end = buffer_.find('\n');
    if (end == std::string::npos && buffer_.empty()) return {};  // the end of the stream
    // The last line of a stream may end without a line break.
    const std::string text = buffer_.substr(0, end);
    // Takes the line break along with the line; without one, the whole buffer was the line.
    buffer_.erase(0, end == std::string::npos ? buffer_.size() : end + 1);
    LineResult result = ParseScriptLine(text, ++line_);
    if (result.command || !result.error.empty()) return result;
    // Reached when the stream's last, unbroken line is blank or a comment, which counts as the
    // end.
    return {};
}

// ---- Activities ----

namespace {

// Thrown when a command cannot be carried out.
struct CommandFailed {
    std::string message;
};

// Gestures and waits are measured on the engine's clock, so they follow its frames and not the
// wall clock.
double Now() { return engine::Engine::Get().time().time; }

void QueueInput(std::function<void(engine::input::Input&)> action) {
    engine::InputSystem::Get().Queue(std::move(action));
}

// A finger of the driver or the mouse's left button. The driver's fingers carry source ids
// far from the platform's own.
struct Pointer {
    static constexpr std::int64_t kFirstFingerId = 0x5C0000;

    static Pointer Finger(int n) { return {false, kFirstFingerId + n}; }
    static Pointer Mouse() { return {true, 0}; }

    void Down(glm::vec2 at) const {
        // Captures a copy of the pointer, because the queued action may run after this object is
        // gone.
        QueueInput([p = *this, at](engine::input::Input& in) {
            if (p.mouse) {
                // The move comes before the press, so the button goes down at the wanted point and
                // not where the mouse last was.
                in.MoveMouse(at);
                in.PressButton(engine::input::MouseButton::Left);
            } else {
                in.TouchDown(p.fingerId, at);
            }
        });
    }
    void Move(glm::vec2 to) const {
        QueueInput([p = *this, to](engine::input::Input& in) {
            if (p.mouse) {
                in.MoveMouse(to);
            } else {
                in.TouchMove(p.fingerId, to);
            }
        });
    }
    void Up(glm::vec2 at) const {
        QueueInput([p = *this, at](engine::input::Input& in) {
            if (p.mouse) {
                // Moves first for the same reason: the release has to happen at the end point.
                in.MoveMouse(at);
                in.ReleaseButton(engine::input::MouseButton::Left);
            } else {
                in.TouchUp(p.fingerId, at);
            }
        });
    }

    bool mouse = false;
    std::int64_t fingerId = 0;
};

glm::vec2 ScreenCentre() {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}

// How far the two fingers of a pinch or twist start from the screen's centre.
float FingerSpread() {
    // On a screen of 800 by 600 this is 90 pixels, so the fingers start 180 apart. Using the
    // shorter side keeps the start on screen in both orientations.
    return 0.15f * static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
}

}  // namespace

class ScriptRunner::Activity {
public:
    // Activities are destroyed through a pointer to this base.
    virtual ~Activity() = default;
    // Called before each frame until it returns true; queues the input of the coming frame.
    virtual bool Advance() = 0;
};

namespace {

using Activity = ScriptRunner::Activity;

// Pointers that go down together, follow their paths over `seconds` of game time and lift
// together. A tap is one finger that lifts where it went down, one frame later.
class Gesture : public Activity {
public:
    using Path = std::function<glm::vec2(float fraction)>;
    // The path gives the pointer's position for a fraction of the gesture: 0 is where it goes down
    // and 1 where it lifts.
    struct Stroke {
        Pointer pointer;
        Path path;
    };

    Gesture(std::vector<Stroke> strokes, double seconds) : strokes_(std::move(strokes)), seconds_(seconds) {}

    static std::unique_ptr<Activity> Tap(glm::vec2 at) {
        return std::make_unique<Gesture>(std::vector<Stroke>{{Pointer::Finger(0), [at](float) { return at; }}}, 0.0);
    }

    // The first call puts the pointers down, later calls move them, and the one that reaches the
    // end lifts them. That call still returns false, so the frame that receives the lift runs
    // before the next command starts.
    bool Advance() override {
        if (lifted_) return true;
        if (!started_) {
            started_ = true;
            start_ = Now();
            for (const Stroke& s : strokes_) s.pointer.Down(s.path(0.0f));
            return false;
        }
        const double elapsed = Now() - start_;
        // No duration means the end is reached at once, which also avoids dividing by zero. A drag
        // of 0.5 seconds is at fraction 0.4 after 0.2 seconds.
        const float fraction = seconds_ <= 0.0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed / seconds_));
        // The small tolerance keeps rounding from adding a further frame.
        lifted_ = fraction >= 1.0f - 1e-6f;
        for (const Stroke& s : strokes_) {
            if (lifted_) {
                // Lifts at exactly 1, not at the measured fraction, so the gesture ends on the
                // point asked for.
                s.pointer.Up(s.path(1.0f));
            } else {
                s.pointer.Move(s.path(fraction));
            }
        }
        return false;
    }

private:
    std::vector<Stroke> strokes_;
    double seconds_;
    double start_ = 0.0;
    bool started_ = false;
    bool lifted_ = false;
};

// Press and release are queued for separate frames, so the key is down for one frame. The modifier
// goes down before the key and comes up after it, so it is held at both moments.
class KeyPress : public Activity {
public:
    explicit KeyPress(const script::KeyCommand& command) : command_(command) {}
    bool Advance() override {
        switch (frame_++) {
            case 0:
                QueueInput([c = command_](engine::input::Input& in) {
                    if (c.modifier) in.PressKey(*c.modifier);
                    in.PressKey(c.key);
                });
                return false;
            case 1:
                QueueInput([c = command_](engine::input::Input& in) {
                    in.ReleaseKey(c.key);
                    if (c.modifier) in.ReleaseKey(*c.modifier);
                });
                return false;
            default: return true;
        }
    }

private:
    script::KeyCommand command_;
    int frame_ = 0;
};

class Wait : public Activity {
public:
    explicit Wait(double seconds) : seconds_(seconds) {}
    bool Advance() override {
        // Set once, on the first call; later calls compare against the same end.
        if (!end_) end_ = Now() + seconds_;
        // Frame times added up can fall just short of the end, and the tolerance saves an extra
        // frame. "wait 0" is over on this first call, with no frame in between.
        return Now() >= *end_ - 1e-6;
    }

private:
    double seconds_;
    std::optional<double> end_;
};

// Loads a scene at the end of the coming frame, then lets the new scene run one frame so
// that every component of it has started.
class SceneLoad : public Activity {
public:
    explicit SceneLoad(std::string scene) : scene_(std::move(scene)) {}
    bool Advance() override {
        auto& scenes = engine::Engine::Get().scenes();
        switch (frame_++) {
            case 0:
                // The count is needed because the wanted scene may already be the active one, and
                // its name alone would not show that it was loaded again.
                loadsBefore_ = scenes.loadCount();
                scenes.Load(scene_);
                return false;
            case 1:
                // One frame later a load must have happened and must have led to the wanted scene.
                if (scenes.loadCount() == loadsBefore_ || scenes.activeName() != scene_) {
                    throw CommandFailed{"the scene " + scene_ + " did not load"};
                }
                return false;
            default: return true;
        }
    }

private:
    std::string scene_;
    int frame_ = 0;
    int loadsBefore_ = 0;
};

class Screenshot : public Activity {
public:
    Screenshot(std::string file, std::ostream& err) : file_(std::move(file)), err_(err) {}
    bool Advance() override {
        if (requested_) {
            if (!std::filesystem::exists(file_)) throw CommandFailed{"the screenshot " + file_ + " was not saved"};
            return true;
        }
        auto& render = engine::RenderSystem::Get();
        // Without a window the script carries on after a message; a missing screenshot isn't a
        // failure here.
        if (!render.renderer()) {
            err_ << "sternhalma: screenshot " << file_ << " skipped: there is no window to take it from\n";
            return true;
        }
        render.RequestScreenshot(file_);
        requested_ = true;
        return false;
    }

private:
    std::string file_;
    std::ostream& err_;
    bool requested_ = false;
};

// Turns a target that isn't on screen into a failed command, with the probe's own message.
glm::vec2 Required(const ScreenPoint& target) {
    if (!target.point) throw CommandFailed{target.error};
    return *target.point;
}

// Built anew for each use, because the scene may have changed since the last command and a probe
// can hold pointers into its scene.
std::unique_ptr<SceneProbe> CurrentProbe() { return ProbeScene(engine::Engine::Get().scenes().activeName()); }

// Turns a command into the activity that carries it out over the coming frames.
struct Starter {
    std::ostream& err;

    std::unique_ptr<Activity> operator()(const SeatsCommand& c) const {
        // Checked first, so a refused command leaves the seats as they were.
        if (!engine::Engine::Get().scenes().Has(content::kGameSceneName)) {
            throw CommandFailed{std::string("this program has no scene ") + content::kGameSceneName};
        }
        // The seats are set before the load is requested, so they are in place when the new scene
        // starts.
        GameStateManager::share()->ConfigPlayer(c.codes);
        return std::make_unique<SceneLoad>(content::kGameSceneName);
    }
    std::unique_ptr<Activity> operator()(const WaitCommand& c) const { return std::make_unique<Wait>(c.seconds); }
    std::unique_ptr<Activity> operator()(const TapBallCommand& c) const {
        // The position is worked out once, as the command starts, and both the touch and the lift
        // use it.
        return Gesture::Tap(Required(CurrentProbe()->Ball(c.at)));
    }
    std::unique_ptr<Activity> operator()(const TapHoleCommand& c) const {
        return Gesture::Tap(Required(CurrentProbe()->Hole(c.at)));
    }
    std::unique_ptr<Activity> operator()(const TapRoomCommand& c) const {
        const auto probe = CurrentProbe();
        return Gesture::Tap(Required(c.corner ? probe->RoomCorner(c.room, *c.corner) : probe->RoomBoard(c.room)));
    }
    std::unique_ptr<Activity> operator()(const TapPointCommand& c) const { return Gesture::Tap(c.point); }
    std::unique_ptr<Activity> operator()(const PressCommand& c) const { return Gesture::Tap(Required(ButtonPoint(c.name))); }
    std::unique_ptr<Activity> operator()(const KeyCommand& c) const { return std::make_unique<KeyPress>(c); }
    std::unique_ptr<Activity> operator()(const DragCommand& c) const {
        // Where there is a mouse the touch layer pans with the left button held, as a player does.
        const Pointer pointer = engine::InputSystem::input().MousePresent() ? Pointer::Mouse() : Pointer::Finger(0);
        // A straight line: from (0, 0) to (100, 40), fraction 0.25 is (25, 10).
        const auto path = [from = c.from, to = c.to](float t) { return from + (to - from) * t; };
        return std::make_unique<Gesture>(std::vector<Gesture::Stroke>{{pointer, path}}, c.seconds);
    }
    std::unique_ptr<Activity> operator()(const PinchCommand& c) const {
        const glm::vec2 centre = ScreenCentre();
        const float spread = FingerSpread();
        // Captures by value, since the paths are called on later frames, after this function has
        // returned.
        const auto finger = [=](float side) {
            // The fingers lie level on either side of the centre. With a spread of 90 and a scale
            // of 2, each is 90 pixels out at the start, 135 halfway and 180 at the end.
            return [=](float t) { return centre + glm::vec2(side * spread * (1.0f + (c.scale - 1.0f) * t), 0.0f); };
        };
        return std::make_unique<Gesture>(
            std::vector<Gesture::Stroke>{{Pointer::Finger(0), finger(-1.0f)}, {Pointer::Finger(1), finger(1.0f)}},
            c.seconds);
    }
    std::unique_ptr<Activity> operator()(const TwistCommand& c) const {
        const glm::vec2 centre = ScreenCentre();
        const float spread = FingerSpread();
        const float turn = glm::radians(c.degrees);
        const auto finger = [=](float startAngle) {
            return [=](float t) {
                // The second finger starts half a turn from the first, so they stay opposite each
                // other at a constant distance. Screen y counts upward, so positive degrees turn
                // counterclockwise.
                const float a = startAngle + turn * t;
                return centre + spread * glm::vec2(std::cos(a), std::sin(a));
            };
        };
        return std::make_unique<Gesture>(std::vector<Gesture::Stroke>{{Pointer::Finger(0), finger(0.0f)},
                                                                      {Pointer::Finger(1), finger(glm::pi<float>())}},
                                         c.seconds);
    }
    std::unique_ptr<Activity> operator()(const ScreenshotCommand& c) const {
        return std::make_unique<Screenshot>(c.file, err);
    }
    // Done at once, by the runner.
    std::unique_ptr<Activity> operator()(const StateCommand&) const { return nullptr; }
    // A null activity must not reach BeforeFrame's call to Advance, so both commands are handled
    // there before Start.
    std::unique_ptr<Activity> operator()(const QuitCommand&) const { return nullptr; }
};

}  // namespace

// ---- Runner ----

ScriptRunner::ScriptRunner(std::unique_ptr<CommandSource> source, ScriptEnd atEnd, std::ostream& out, std::ostream& err)
    : source_(std::move(source)), atEnd_(atEnd), out_(out), err_(err) {}

// Defined here because Activity is complete only in this file, and destroying current_ needs its
// full type.
ScriptRunner::~ScriptRunner() = default;

// Loops until something needs a frame to pass, so several commands can finish before one frame.
void ScriptRunner::BeforeFrame() {
    while (!finished_) {
        try {
            if (!current_) {
                if (!source_->LineReady()) return;  // frames go on until the next line comes
                LineResult next = source_->Next();
                // Code 2 marks a line that can't be read and code 1 a command that failed. The
                // number comes from the source, since currentLine_ still names the command before.
                if (!next.error.empty()) return Fail(2, source_->lineNumber(), next.error);
                if (!next.command) return Finish();
                // Set before Start, which may itself throw, so the failure is reported with the
                // right line.
                currentLine_ = next.command->line;
                if (std::holds_alternative<StateCommand>(next.command->action)) {
                    WriteState();
                    // Writing the state takes no frame, so it shows the scene just as the command
                    // before left it.
                    continue;
                }
                if (std::holds_alternative<QuitCommand>(next.command->action)) {
                    engine::Engine::Get().RequestQuit();
                    finished_ = true;
                    return;
                }
                current_ = Start(*next.command);
            }
            // False means input or a request is waiting for the coming frame, so the runner stops
            // here until it has run.
            if (!current_->Advance()) return;
            current_.reset();
        } catch (const CommandFailed& failure) {
            // Covers both Start and Advance, so a command may fail as it begins or on any later
            // frame.
            return Fail(1, currentLine_, failure.message);
        }
    }
}

std::unique_ptr<ScriptRunner::Activity> ScriptRunner::Start(const Command& command) {
    // Each alternative of Action needs an overload in Starter; a new command without one does not
    // compile.
    return std::visit(Starter{err_}, command.action);
}

void ScriptRunner::WriteState() {
    auto& e = engine::Engine::Get();
    const std::string& scene = e.scenes().activeName();
    JsonWriter json;
    json.BeginObject();
    json.Key("scene").Value(scene);
    json.Key("time").Value(e.time().time, 3);
    // The probe adds its fields to the object opened above, so it must leave that object open for
    // EndObject.
    ProbeScene(scene)->WriteState(json);
    json.EndObject();
    // Written as one line and flushed, so a program reading the output can act on it while the
    // script goes on.
    out_ << json.text() << '\n' << std::flush;
}

void ScriptRunner::Fail(int code, int line, const std::string& message) {
    err_ << "sternhalma: script line " << line << ": " << message << '\n' << std::flush;
    exitCode_ = code;
    current_.reset();
    // Keeps BeforeFrame from taking more commands if further frames run before the engine stops.
    finished_ = true;
    engine::Engine::Get().RequestQuit();
}

void ScriptRunner::Finish() {
    finished_ = true;
    // With any other setting the program goes on running, and BeforeFrame does nothing from then
    // on.
    if (atEnd_ == ScriptEnd::Quit) engine::Engine::Get().RequestQuit();
}

}  // namespace script
