/*
 * Runs driver lines from the page against the live game, one after another. Submit parses a line
 * and queues it with its own runner and output buffers; BeforeFrame advances the line at the head
 * and answers it when its runner finishes, so queued lines are answered in order. A line that does
 * not parse never enters the queue and is answered at once, ahead of lines still waiting. Locate
 * uses the same parser but works out a point and leaves the queue alone.
 */
#include "app/browser/browser_driver.hpp"

#include <emscripten.h>

#include <vector>

#include "app/harness/json_writer.hpp"
#include "app/harness/scene_probe.hpp"
#include "app/harness/scene_probe_choice.hpp"

namespace {

// The screen point of a tap line's target; a line that is no tap says so.
struct TapTarget {
    std::unique_ptr<SceneProbe> probe = ProbeScene(engine::Engine::Get().scenes().activeName());

    ScreenPoint operator()(const script::TapBallCommand& c) const { return probe->Ball(c.at); }
    ScreenPoint operator()(const script::TapHoleCommand& c) const { return probe->Hole(c.at); }
    ScreenPoint operator()(const script::TapRoomCommand& c) const {
        return c.corner ? probe->RoomCorner(c.room, *c.corner) : probe->RoomBoard(c.room);
    }
    ScreenPoint operator()(const script::TapPointCommand& c) const { return ScreenPoint::At(c.point); }
    ScreenPoint operator()(const script::PressCommand& c) const { return ButtonPoint(c.name); }
    // The exact overloads above win over this template, so it takes the remaining command kinds
    // and keeps std::visit complete when a new kind is added.
    template <typename Other>
    ScreenPoint operator()(const Other&) const {
        return ScreenPoint::Missing("only tap and press lines have a place on the screen");
    }
};

}  // namespace

std::string BrowserDriver::Locate(const std::string& line) {
    const script::LineResult parsed = script::ParseScriptLine(line, 1);
    const ScreenPoint target = !parsed.command ? ScreenPoint::Missing(parsed.error.empty() ? "an empty line" : parsed.error)
                                               : std::visit(TapTarget{}, parsed.command->action);
    JsonWriter json;
    json.BeginObject();
    if (target.point) {
        json.Key("x").Value(target.point->x, 2);
        json.Key("y").Value(target.point->y, 2);
    } else {
        json.Key("error").Value(target.error);
    }
    json.EndObject();
    return json.text();
}

void BrowserDriver::Submit(int id, const std::string& line) {
    script::LineResult parsed = script::ParseScriptLine(line, 1);
    if (!parsed.error.empty() || !parsed.command) {
        Answer(id, "", 2, parsed.error.empty() ? "an empty line" : parsed.error);
        return;
    }
    // The line, then the state after it (a "state" line is its own answer).
    std::vector<script::Command> commands{*parsed.command};
    if (!std::holds_alternative<script::StateCommand>(parsed.command->action)) {
        commands.push_back({1, script::StateCommand{}});
    }
    auto pending = std::make_unique<Line>();
    pending->id = id;
    // The runner's output is read later from this Line's streams. The Line sits on the heap, so
    // their addresses hold while the queue grows.
    pending->runner = std::make_unique<script::ScriptRunner>(
        std::make_unique<script::ListSource>(std::move(commands)), script::ScriptEnd::KeepRunning, pending->out,
        pending->err);
    lines_.push_back(std::move(pending));
}

void BrowserDriver::BeforeFrame() {
    while (!lines_.empty()) {
        Line& line = *lines_.front();
        line.runner->BeforeFrame();
        // An unfinished line holds back those behind it; a finished one lets the next start before
        // the same frame.
        if (!line.runner->finished()) return;
        std::string state = line.out.str();
        if (!state.empty() && state.back() == '\n') state.pop_back();
        Answer(line.id, state, line.runner->exitCode(), line.err.str());
        // Popped last, because `line` refers to the element this destroys.
        lines_.pop_front();
    }
}

// The script runs before EM_ASM returns and UTF8ToString makes its own copies, so the texts need
// to live just for this call.
void BrowserDriver::Answer(int id, const std::string& state, int code, const std::string& error) {
    // clang-format off
    EM_ASM({ Module.driverAnswered($0, UTF8ToString($1), $2, UTF8ToString($3)); },
           id, state.c_str(), code, error.c_str());
    // clang-format on
}
