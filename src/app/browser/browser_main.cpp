// The program's entry in the browser. A page must never block its thread, so the browser calls
// one frame at a time (Engine::Step) from its animation callback; runs that play to their end
// at once (--simulate, --soak, --monkey, --headless) run as on the desktop, e.g. under node.
// The page (web/site/game.js) mounts the settings folder on IndexedDB before this starts and
// saves it whenever the store's file has changed in a frame.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/browser/browser_driver.hpp"
#include "app/program/assets.hpp"
#include "app/program/command_line.hpp"
#include "app/program/program_setup.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/render_system.hpp"

namespace {

// What the store's file looked like after the last frame, to see that a frame wrote to it.
struct FileStamp {
    long long size = -1;
    long long modified = -1;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& file) {
    struct stat info {};
    if (file.empty() || stat(file.c_str(), &info) != 0) return {};
    return {static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

struct BrowserGame {
    engine::Engine engine;
    BrowserDriver driver;
    std::string store;
    FileStamp storeStamp;
    double lastFrame = 0.0;
    double nextFrame = 0.0;
    int frames = 0;
};

BrowserGame& Game() {
    static auto game = std::make_unique<BrowserGame>();
    return *game;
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
    }
    if (const FileStamp stamp = StampOf(g.store); !(stamp == g.storeStamp)) {
        g.storeStamp = stamp;
        EM_ASM({ Module.persistStore(); });
    }
    if (g.engine.quitRequested()) {
        g.engine.NotifyApplicationQuit();
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.gameEnded) Module.gameEnded(); });
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void sternhalma_drive(int id, const char* line) { Game().driver.Submit(id, line); }

extern "C" EMSCRIPTEN_KEEPALIVE int sternhalma_frame_count() { return Game().frames; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* sternhalma_locate(const char* line) {
    static std::string answer;  // read by the page before the next call
    answer = BrowserDriver::Locate(line);
    return answer.c_str();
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
    // The settings live in the folder the page keeps on IndexedDB; what the program builds for
    // itself is made again at each visit rather than stored there.
    setenv("XDG_DATA_HOME", "/libsdl", 0);
    setenv("XDG_CACHE_HOME", "/tmp/cache", 0);
    BrowserGame& g = Game();
    const auto places = SetUpProgram(g.engine, options);
    if (!places) return 1;
    engine::RenderSystem::Get().fonts().SetBuiltFolder(FindProgramFiles().assets / "fonts");
    g.store = places->store.string();
    g.storeStamp = StampOf(g.store);
    if (!LoadFirstScene(g.engine, options)) return 2;
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
