#pragma once
// The automation driver for the page: the page's script hands in one driver line at a time
// (sternhalma.drive(line) in web/site/game.js) and gets the scene's state once the line is done,
// so a browser test drives the real game as the command-line driver does.
#include <deque>
#include <memory>
#include <sstream>
#include <string>

#include "app/harness/script_driver.hpp"

class BrowserDriver {
public:
    // Queues the line; its answer goes back to the page under `id`.
    void Submit(int id, const std::string& line);
    // Runs the line under way before the coming frame; answers it once it is done.
    void BeforeFrame();

    // Where a tap line ("tap ball 4,3", "tap room 0 corner 3", "press Start") would touch the
    // screen, without touching it: {"x":..,"y":..} in pixels from the bottom-left corner, or
    // {"error":".."}. Browser tests touch there with the browser's own touch events.
    static std::string Locate(const std::string& line);

private:
    struct Line {
        int id = 0;
        std::unique_ptr<script::ScriptRunner> runner;
        std::ostringstream out;
        std::ostringstream err;
    };
    static void Answer(int id, const std::string& state, int code, const std::string& error);

    std::deque<std::unique_ptr<Line>> lines_;
};
