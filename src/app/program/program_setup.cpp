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
#include "engine/ui/label.hpp"
#include "engine/ui/localization.hpp"
#include "menus/config_game_room.hpp"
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

// The fonts of this run: kept in the cache, read from what the build made where the cache lacks
// them, holding every character of the string table in all three languages and of the rooms'
// seat words (which the main menu's registration adds too), so that the fonts read ahead are
// the ones the scenes ask for.
engine::render::FontLibrary RunFonts(const ProgramFiles& files, const ProgramPlaces& places) {
    engine::render::FontLibrary fonts;
    if (!files.prebuilt.empty()) fonts.SetSeedFolder(files.prebuilt / "fonts");
    if (!places.cache.empty()) fonts.SetCacheFolder(places.cache / "fonts");
    const auto& table = engine::Localization::Shared();
    for (const auto& key : table.keys()) {
        for (const auto& language : table.languages()) {
            if (const std::string* text = table.Find(key, language)) fonts.AddCharacters(*text);
        }
    }
    fonts.AddCharacters(ConfigGameRoom::AllTexts());
    return fonts;
}

// The regular and the bold font of `language`.
std::vector<std::string> LanguageFonts(const std::string& language) {
    return {engine::ui::FontForLanguage(language, false), engine::ui::FontForLanguage(language, true)};
}

}  // namespace

std::optional<ProgramPlaces> SetUpProgram(engine::Engine& e, const CommandLine& options) {
    const ProgramFiles files = FindProgramFiles();
    if (!HoldsProgramData(files.assets)) {
        std::fprintf(stderr, "sternhalma: the game's data files are missing (no strings.csv in %s)\n",
                     files.assets.string().c_str());
        return std::nullopt;
    }
    const auto& assets = files.assets;
    // Built fonts and painted pictures are kept, so later starts skip making them again.
    const ProgramPlaces places = OpenSettingsStore(options);
    LoadStringTable(assets);
    engine::render::FontLibrary fonts = RunFonts(files, places);
    // The stored fonts of the language in use are read while the window and its context are
    // made; the other languages' fonts are read when first shown.
    if (!options.headless) fonts.StartReadingStored(LanguageFonts(engine::Localization::Shared().language()));
    if (!InstallSystems(e, options, files, places, std::move(fonts))) return std::nullopt;
    // What the build made ahead of time spares a first start painting its pictures.
    if (!files.prebuilt.empty()) engine::RenderSystem::Get().pictures().SetSeedFolder(files.prebuilt / "pictures");
    if (!places.cache.empty()) engine::RenderSystem::Get().pictures().SetFolder(places.cache / "pictures");
    engine::Log::Info(engine::Log::Format("assets: ", assets.string()));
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
