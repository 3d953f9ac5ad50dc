// The program's entry in the browser. A page must never block its thread, so the browser calls
// one frame at a time (Engine::Step) from its animation callback; runs that play to their end
// at once (--simulate, --soak, --monkey, --headless) run as on the desktop, e.g. under node.
// The page (web/site/game.js) mounts the settings folder and the cache's pictures folder on
// IndexedDB before this starts, and saves each after a frame that changed it: the settings
// folder when the settings store committed, the pictures folder when pictures were stored. The build writes a
// stamp of the program's code and data into its script, which hands it over as
// STERNHALMA_BUILD_STAMP: the cached pictures are stamped with it, so a new build of the site
// paints its own. The page's own notices (a lost WebGL context) read their texts from the
// string table here.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/application.hpp"
#include "app/browser/browser_driver.hpp"
#include "app/program/assets.hpp"
#include "app/program/command_line.hpp"
#include "app/program/program_setup.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/ui/localization.hpp"

namespace {

struct BrowserGame {
    engine::Engine engine;
    BrowserDriver driver;
    // The store's commits and the pictures stored that the page has been asked to save.
    std::uint64_t savedCommits = 0;
    std::uint64_t savedPictures = 0;
    double lastFrame = 0.0;
    double nextFrame = 0.0;
    int frames = 0;
};

BrowserGame& Game() {
    static auto game = std::make_unique<BrowserGame>();
    return *game;
}

// Asks the page to save the settings folder when the store has committed since the last ask,
// and the pictures folder when pictures were stored in it.
void SaveChangedFolders(BrowserGame& g) {
    const std::uint64_t commits = engine::Prefs::Get().Commits();
    if (commits != g.savedCommits) {
        g.savedCommits = commits;
        EM_ASM({ Module.persistStore(); });
    }
    const std::uint64_t pictures = engine::RenderSystem::Get().pictures().Writes();
    if (pictures != g.savedPictures) {
        g.savedPictures = pictures;
        EM_ASM({ Module.persistCache(); });
    }
}

void Frame() {
    BrowserGame& g = Game();
    // The animation callback comes at the display's rate, the game keeps its own: a frame is due
    // a period after the last one was due (a callback a little early counts), or at once when late.
    const double now = emscripten_get_now() / 1000.0;
    const double period = 1.0 / std::max(1, g.engine.time().targetFrameRate);
    constexpr double kEarly = 0.004;
    if (g.frames > 0 && now + kEarly < g.nextFrame) return;
    const double real = g.frames == 0 ? period : now - g.lastFrame;
    g.lastFrame = now;
    g.nextFrame = std::max(g.nextFrame + period, now);
    g.driver.BeforeFrame();
    // A tab left in the background must not jump the game ahead.
    g.engine.Step(static_cast<float>(std::clamp(real, 0.0, 0.1)));
    if (g.frames++ == 0) {
        engine::Log::Info("first frame shown");
        EM_ASM({ if (Module.firstFrameShown) Module.firstFrameShown(); });
    } else {
        engine::RenderSystem::Get().pictures().KeepOneWaiting();
    }
    if (g.engine.quitRequested()) {
        g.engine.NotifyApplicationQuit();
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.gameEnded) Module.gameEnded(); });
    }
    // After the quit's own handlers, so that what they store is saved too.
    SaveChangedFolders(g);
}

// Keeps a text handed to the page until the next one; the page reads it before its next call.
const char* ToPage(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void sternhalma_drive(int id, const char* line) { Game().driver.Submit(id, line); }

extern "C" EMSCRIPTEN_KEEPALIVE int sternhalma_frame_count() { return Game().frames; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* sternhalma_locate(const char* line) {
    return ToPage(BrowserDriver::Locate(line));
}

// A text of the string table in the language the player chose.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sternhalma_text(const char* key) {
    return ToPage(engine::Localization::Shared().Get(key));
}

// The tag of that language, so that the browser draws the page's Chinese notices in the face
// of their own script.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sternhalma_language_tag() {
    const std::string& language = engine::Localization::Shared().language();
    if (language == "Chinese-T") return "zh-Hant";
    if (language == "Chinese-S") return "zh-Hans";
    return "en";
}

int main(int argc, char** argv) {
    // The program's data is packed into the page's file system at /assets.
    setenv("STERNHALMA_ASSETS", "/assets", 0);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fputs(UsageErrorLine(parsed.error).c_str(), stderr);
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help || options.version || options.simulate || options.soak || options.monkeyFrames ||
        options.soakSettings || options.headless || options.script) {
        if (options.help) std::fputs(UsageText().c_str(), stdout);
        if (options.version) std::printf("sternhalma %s\n", STERNHALMA_VERSION);
        return options.help || options.version ? 0 : RunApplication(options);
    }
    if (options.seed) engine::Random::Seed(*options.seed);
    engine::Log::SetMinimumLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    // The settings and the cache's pictures live in folders the page keeps on IndexedDB.
    setenv("XDG_DATA_HOME", "/libsdl", 0);
    setenv("XDG_CACHE_HOME", "/cache", 0);
    BrowserGame& g = Game();
    const auto places = SetUpProgram(g.engine, options);
    if (!places) return 1;
    engine::RenderSystem::Get().fonts().SetBuiltFolder(FindProgramFiles().assets / "fonts");
    auto& pictures = engine::RenderSystem::Get().pictures();
    if (const char* stamp = std::getenv("STERNHALMA_BUILD_STAMP")) pictures.SetStamp(stamp);
    // What the first frame does not show is kept after it, one picture a frame (Frame).
    pictures.SetKeepsLater(true);
    if (!LoadFirstScene(g.engine, options)) return 2;
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
