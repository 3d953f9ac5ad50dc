#include "app/program/program_setup.hpp"

#include <cstdio>
#include <memory>
#include <string>

#include "app/program/assets.hpp"
#include "app/program/systems.hpp"
#include "content/scenes.hpp"
#include "device/game_settings_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/render_system.hpp"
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

}  // namespace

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
