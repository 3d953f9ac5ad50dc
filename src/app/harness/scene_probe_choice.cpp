/*
 * Makes a new probe for the named scene on each call.
 */
#include "app/harness/scene_probe_choice.hpp"

#include <functional>
#include <map>

#include "app/harness/scene_probe_game.hpp"
#include "app/harness/scene_probe_menu.hpp"
#include "content/game_scene.hpp"
#include "content/main_menu_scene.hpp"

std::unique_ptr<SceneProbe> ProbeScene(const std::string& sceneName) {
    using Maker = std::function<std::unique_ptr<SceneProbe>()>;
    // Holds makers and not probes, since a probe looks up its scene's objects when it is
    // constructed.
    static const std::map<std::string, Maker> probes{
        {content::kGameSceneName, [] { return std::make_unique<GameSceneProbe>(); }},
        {content::kMainMenuSceneName, [] { return std::make_unique<MainMenuProbe>(); }},
    };
    if (auto it = probes.find(sceneName); it != probes.end()) return it->second();
    // The result is never null, so callers may use it unchecked.
    return std::make_unique<SceneProbe>(sceneName);
}
