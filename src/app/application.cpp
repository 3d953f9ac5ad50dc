#include "app/application.hpp"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "app/assets.hpp"
#include "app/match_simulator.hpp"
#include "app/monkey.hpp"
#include "app/script_driver.hpp"
#include "app/settings_soak.hpp"
#include "app/soak.hpp"
#include "content/scenes.hpp"
#include "device/game_settings_file.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/platform/frame_pacer.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/platform/sdl_platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/audio_system.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/localization.hpp"
#include "menus/game_state_manager.hpp"
#include "tools/capture_tools_system.hpp"

namespace {

// The key under which the interface keeps the language it was last given.
constexpr const char* kInterfaceLanguageKey = "Language";

void LoadStringTable(const std::filesystem::path& assets) {
    auto& store = engine::Prefs::Get();
    auto table = std::make_unique<engine::Localization>(store.GetString(kInterfaceLanguageKey, "English"),
                                                        [](const std::string& language) {
                                                            engine::Prefs::Get().SetString(kInterfaceLanguageKey, language);
                                                            engine::Prefs::Get().Save();
                                                        });
    table->Load(assets / "strings.csv");
    engine::Localization::Install(std::move(table));
}

// Fonts built from now on hold every character of the string table, in all three languages.
void AddTableCharactersToFonts() {
    const auto& table = engine::Localization::Shared();
    auto& fonts = engine::RenderSystem::Get().fonts();
    for (const auto& key : table.keys()) {
        for (const auto& language : table.languages()) {
            if (const std::string* text = table.Find(key, language)) fonts.AddCharacters(*text);
        }
    }
}

// Platform, input, physics, tweens, drawing and sound, in the order they act in a frame.
bool InstallSystems(engine::Engine& e, const CommandLine& options) {
    std::unique_ptr<engine::platform::Platform> platform;
    if (options.headless) {
        platform = std::make_unique<engine::platform::NullPlatform>();
    } else {
        std::string error;
        platform = engine::platform::SdlPlatform::Create({}, &error);
        if (!platform) {
            std::fprintf(stderr, "sternhalma: %s\n", error.c_str());
            return false;
        }
    }
    const bool graphics = platform->HasGraphics();
    e.AddSystem(std::make_unique<engine::PlatformSystem>(std::move(platform)));
    engine::InputSystem::Get();
    engine::PhysicsSystem::Get();
    engine::TweenSystem::Get();
    std::unique_ptr<engine::render::Renderer> renderer;
    if (graphics) {
        renderer = engine::render::Renderer::Create();
        if (!renderer) {
            std::fprintf(stderr, "sternhalma: the OpenGL context cannot draw this game\n");
            return false;
        }
    }
    e.AddSystem(std::make_unique<engine::RenderSystem>(std::move(renderer)));
    e.AddSystem(std::make_unique<engine::AudioSystem>(engine::audio::OpenAudioDevice(options.headless)));
    return true;
}

// `beforeFrame`, when given, runs between frames (the automation driver's commands).
void RunLoop(engine::Engine& e, const CommandLine& options, const std::function<void()>& beforeFrame) {
    engine::platform::FramePacer pacer(e.time().targetFrameRate);
    const bool paced = !options.headless;
    for (int frame = 0; !e.quitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (beforeFrame) beforeFrame();
        if (e.quitRequested()) break;
        const bool last = options.frames && frame + 1 == *options.frames;
        if (last && options.screenshot) engine::RenderSystem::Get().RequestScreenshot(*options.screenshot);
        if (paced) {
            pacer.SetTargetFrameRate(e.time().targetFrameRate);
            const double real = pacer.WaitForNextFrame();
            // A long stall (a dragged window, a debugger) must not jump the game ahead.
            e.Step(static_cast<float>(std::clamp(real, 0.0, 0.1)) + (real == 0.0 ? e.time().FixedDelta() : 0.0f));
            // For start-up timing (scripts/bench): the first frame is on the screen now.
            if (frame == 0) engine::Log::Info("first frame shown");
        } else {
            e.StepFixed();
        }
    }
    e.NotifyApplicationQuit();
}

// The script named on the command line: a file is read and checked in whole before the game
// starts; standard input ("-") is read line by line as the run goes, a window run drawing on
// while it waits for a line. None when the file cannot be read or holds a malformed line
// (said on standard error).
std::unique_ptr<script::CommandSource> OpenScript(const std::string& name, bool headless) {
    if (name == "-") return std::make_unique<script::StreamSource>(STDIN_FILENO, headless);
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) {
        std::fprintf(stderr, "sternhalma: the script %s is a folder, not a file\n", name.c_str());
        return nullptr;
    }
    std::ifstream file(name);
    if (!file) {
        std::fprintf(stderr, "sternhalma: cannot read the script %s\n", name.c_str());
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        std::fprintf(stderr, "sternhalma: cannot read the script %s\n", name.c_str());
        return nullptr;
    }
    script::ParsedScript parsed = script::ParseScript(text.str());
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "sternhalma: script line %d: %s\n", parsed.errorLine, parsed.error.c_str());
        return nullptr;
    }
    return std::make_unique<script::ListSource>(std::move(parsed.commands));
}

// Headless runs without a frame count end with their script; others go on as usual after it.
script::ScriptEnd AfterScript(const CommandLine& options) {
    return options.headless && !options.frames ? script::ScriptEnd::Quit : script::ScriptEnd::KeepRunning;
}

SimulationSettings SimulationFrom(const CommandLine& options) {
    SimulationSettings settings;
    settings.seats = *options.seats;
    settings.matches = options.matches;
    settings.firstSeed = options.seed.value_or(std::random_device{}());
    settings.maxTurns = options.maxTurns;
    settings.longJump = options.longJump;
    return settings;
}

// What is wrong with a --simulate command line; empty when nothing is.
std::string SimulationUsageProblem(const CommandLine& options) {
    if (options.script) return "--simulate and --script cannot be used together";
    if (!options.seats) return "--simulate needs --seats";
    return SimulationProblem(*options.seats);
}

int Run(engine::Engine& e, const CommandLine& options, std::unique_ptr<script::CommandSource> script) {
    if (options.simulate) return RunSimulation(SimulationFrom(options), std::cout, std::cerr);
    if (options.seats) GameStateManager::share()->ConfigPlayer(*options.seats);
    const std::string first = options.scene.value_or("MainMenu");
    if (!e.scenes().Has(first)) {
        std::fprintf(stderr, "sternhalma: no scene named %s\n", first.c_str());
        return 2;
    }
    e.LoadSceneNow(first);
    if (!script) {
        RunLoop(e, options, nullptr);
        return 0;
    }
    script::ScriptRunner runner(std::move(script), AfterScript(options), std::cout, std::cerr);
    RunLoop(e, options, [&runner] { runner.BeforeFrame(); });
    return runner.exitCode();
}

}  // namespace

std::filesystem::path OpenSettingsStore(const CommandLine& options) {
    // Simulations and soak runs leave the player's settings alone unless given a store of their own.
    if ((options.simulate || options.soak || options.monkeyFrames || options.soakSettings) && !options.dataDir) {
        engine::Prefs::Install(engine::KeyValueStore::OpenInMemory());
        return {};
    }
    std::filesystem::path userFolder;
    if (char* pref = SDL_GetPrefPath("brasskit", "sternhalma")) {
        userFolder = pref;
        SDL_free(pref);
    }
    std::optional<std::filesystem::path> dataDir;
    if (options.dataDir) dataDir = *options.dataDir;
    const std::filesystem::path store = engine::DefaultStorePath(dataDir, userFolder);
    engine::Prefs::Install(engine::KeyValueStore::Open(store));
    return store;
}

bool SetUpProgram(engine::Engine& e, const CommandLine& options) {
    if (!InstallSystems(e, options)) return false;
    // Built fonts are kept beside the settings, so later starts skip rendering them.
    if (const auto store = OpenSettingsStore(options); !store.empty()) {
        engine::RenderSystem::Get().fonts().SetCacheFolder(store.parent_path() / "fonts");
    }
    const auto assets = AssetsFolder();
    engine::Log::Info(engine::Log::Format("assets: ", assets.string()));
    LoadStringTable(assets);
    AddTableCharactersToFonts();
    GameSettingsFile::Install(BuildSettings::Load(assets / "config.ini"));

    if (options.captureTools) e.AddSystem(std::make_unique<tools::CaptureToolsSystem>());
    content::RegisterScenes(e.scenes(), {assets});
    return true;
}

int RunApplication(const CommandLine& given) {
    CommandLine options = given;
    if (options.simulate) {
        if (const std::string problem = SimulationUsageProblem(options); !problem.empty()) {
            std::fprintf(stderr, "sternhalma: %s\n", problem.c_str());
            return 2;
        }
        options.headless = true;  // simulations never open a window
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    }
    if (options.soakSettings) return RunSettingsSoak(options, std::cout);
    if (options.soak || options.monkeyFrames) {
        options.headless = true;  // soak runs never open a window, and start engines of their own
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        return options.soak ? RunSoak(options, std::cout, std::cerr) : RunMonkey(options, std::cout, std::cerr);
    }
    if (options.screenshot && options.headless) {
        std::fprintf(stderr, "sternhalma: --screenshot needs a window; a headless run draws nothing\n");
        return 2;
    }
    if (options.screenshot && !options.frames) {
        std::fprintf(stderr, "sternhalma: --screenshot needs --frames N (the screen is saved after frame N)\n");
        return 2;
    }
    std::unique_ptr<script::CommandSource> script;
    if (options.script && !(script = OpenScript(*options.script, options.headless))) return 2;
    if (options.seed) engine::Random::Seed(*options.seed);
    engine::Engine e;
    if (!SetUpProgram(e, options)) return 1;
    return Run(e, options, std::move(script));
}
