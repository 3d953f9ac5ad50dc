#include "content/scenes.hpp"

#include "content/ui_sample.hpp"

namespace content {

void RegisterScenes(engine::SceneManager& scenes, const SceneContext& context) {
    (void)context;
    scenes.Register(kUiSampleSceneName, BuildUiSampleScene);
}

}  // namespace content
