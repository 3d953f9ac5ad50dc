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
#include "app/places.hpp"
#include "app/script_driver.hpp"
#include "app/settings_soak.hpp"
#include "app/soak.hpp"
#include "app/store_move.hpp"
#include "content/scenes.hpp"
#include "device/game_settings_file.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/platform/frame_pacer.hpp"
#include "engine/platform/environment.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/platform/sdl_platform.hpp"
#include "engine/platform/system_language.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/image.hpp"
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

// The window's own icon, from the picture painted at build time; a window without one when it
// cannot be read (said in the log).
void GiveWindowItsIcon(engine::platform::SdlPlatform& platform, const std::filesystem::path& icon) {
    std::error_code ignored;
    if (!std::filesystem::exists(icon, ignored)) {
        engine::Log::Warning(engine::Log::Format("window icon: no ", icon.string()));
        return;
    }
    if (const auto picture = engine::render::LoadPng(icon.string())) {
        platform.SetIcon(picture->Width(), picture->Height(), picture->Bytes());
    }
}

// Platform, input, physics, tweens, drawing and sound, in the order they act in a frame.
bool InstallSystems(engine::Engine& e, const CommandLine& options, const ProgramFiles& files) {
    std::unique_ptr<engine::platform::Platform> platform;
    if (options.headless) {
        // No window and no sound, but the same system: a first run still speaks its language.
        auto null = std::make_unique<engine::platform::NullPlatform>();
        null->SetSystemLanguage(engine::platform::DetectSystemLanguage());
        platform = std::move(null);
    } else {
        auto window = engine::platform::SdlPlatform::Create({});  // logs why it failed
        if (!window) {
            std::fprintf(stderr, "sternhalma: to run without a window, start it with --headless\n");
            return false;
        }
        GiveWindowItsIcon(*window, files.icon);
        platform = std::move(window);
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

// The places of this run. Simulations and soak runs leave the player's files alone unless
// given a folder of their own. --data-dir holds the store and, beside it, the caches, so that
// a run given its own folder touches nothing else. Otherwise the user's XDG places, after
// moving a store left at the earlier place; on Android, SDL's folder for the app's data. Never
// a folder that the environment alone makes up (a relative one, the root): the store stays in
// memory then.
ProgramPlaces ChoosePlaces(const CommandLine& options) {
    if (options.dataDir) {
        const std::filesystem::path folder = *options.dataDir;
        return {.data = folder, .cache = folder};
    }
    if (options.simulate || options.soak || options.monkeyFrames || options.soakSettings) return {};
    const UserPlaces user = UserPlacesFrom(engine::platform::ProcessEnvironment);
    if (!user.data.empty()) {
        const bool moved = MoveEarlierStore(user.earlier, user.data);
        return {.data = moved ? user.data : user.earlier, .cache = user.cache};
    }
#if defined(__ANDROID__)
    if (char* pref = SDL_GetPrefPath("brasskit", "sternhalma")) {
        const std::filesystem::path folder = pref;
        SDL_free(pref);
        return {.data = folder, .cache = folder};
    }
#endif
    engine::Log::Warning("settings: no folder to keep them in (HOME is not set); they last for this run only");
    return {};
}

// What is wrong with a --simulate command line; empty when nothing is.
std::string SimulationUsageProblem(const CommandLine& options) {
    if (options.script) return "--simulate and --script cannot be used together";
    if (!options.seats) return "--simulate needs --seats";
    return SimulationProblem(*options.seats);
}

int Run(engine::Engine& e, const CommandLine& options, std::unique_ptr<script::CommandSource> script) {
    if (options.simulate) return RunSimulation(SimulationFrom(options), std::cout, std::cerr);
    if (!LoadFirstScene(e, options)) return 2;
    if (!script) {
        RunLoop(e, options, nullptr);
        return 0;
    }
    script::ScriptRunner runner(std::move(script), AfterScript(options), std::cout, std::cerr);
    RunLoop(e, options, [&runner] { runner.BeforeFrame(); });
    return runner.exitCode();
}

}  // namespace

ProgramPlaces OpenSettingsStore(const CommandLine& options) {
    ProgramPlaces places = ChoosePlaces(options);
    places.store = engine::DefaultStorePath(std::nullopt, places.data);
    engine::Prefs::Install(places.store.empty() ? engine::KeyValueStore::OpenInMemory()
                                                : engine::KeyValueStore::Open(places.store));
    return places;
}

std::optional<ProgramPlaces> SetUpProgram(engine::Engine& e, const CommandLine& options) {
    const ProgramFiles files = FindProgramFiles();
    if (!HoldsProgramData(files.assets)) {
        std::fprintf(stderr, "sternhalma: the game's data files are missing (no strings.csv in %s)\n",
                     files.assets.string().c_str());
        return std::nullopt;
    }
    if (!InstallSystems(e, options, files)) return std::nullopt;
    // Built fonts and painted pictures are kept, so later starts skip making them again.
    const ProgramPlaces places = OpenSettingsStore(options);
    // What the build made ahead of time spares a first start building its fonts and pictures.
    if (!files.prebuilt.empty()) {
        engine::RenderSystem::Get().fonts().SetSeedFolder(files.prebuilt / "fonts");
        engine::RenderSystem::Get().pictures().SetSeedFolder(files.prebuilt / "pictures");
    }
    if (!places.cache.empty()) {
        engine::RenderSystem::Get().fonts().SetCacheFolder(places.cache / "fonts");
        engine::RenderSystem::Get().pictures().SetFolder(places.cache / "pictures");
    }
    const auto& assets = files.assets;
    engine::Log::Info(engine::Log::Format("assets: ", assets.string()));
    LoadStringTable(assets);
    AddTableCharactersToFonts();
    GameSettingsFile::Install(BuildSettings::Load(assets / "config.ini"));

    if (options.captureTools) e.AddSystem(std::make_unique<tools::CaptureToolsSystem>());
    content::RegisterScenes(e.scenes(), {assets});
    return places;
}

bool LoadFirstScene(engine::Engine& e, const CommandLine& options) {
    if (options.seats) GameStateManager::share()->ConfigPlayer(*options.seats);
    const std::string first = options.scene.value_or("MainMenu");
    if (!e.scenes().Has(first)) {
        std::fputs(UsageErrorLine("no scene named " + first).c_str(), stderr);
        return false;
    }
    e.LoadSceneNow(first);
    return true;
}

int RunApplication(const CommandLine& given) {
    CommandLine options = given;
    // What the program does goes to standard error only when asked for; trouble always does.
    engine::Log::SetMinimumLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (options.simulate) {
        if (const std::string problem = SimulationUsageProblem(options); !problem.empty()) {
            std::fputs(UsageErrorLine(problem).c_str(), stderr);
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
