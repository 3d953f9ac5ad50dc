/*
 * Ties scene names to the functions that build them, so the engine can find a scene by name; the
 * main menu registers itself through its own function.
 */
#include "content/scenes.hpp"

#include "content/demo_scene.hpp"
#include "content/game_scene.hpp"
#include "content/main_menu_scene.hpp"
#include "content/ui_sample.hpp"

namespace content {

void RegisterScenes(engine::SceneManager& scenes, const SceneContext& context) {
    (void)context;
    scenes.Register(kDemoSceneName, BuildDemoScene);
    scenes.Register(kGameSceneName, BuildMatchScene);
    RegisterMainMenuScene(scenes);
    scenes.Register(kUiSampleSceneName, BuildUiSampleScene);
}

}  // namespace content
