#include "content/scenes.hpp"

namespace content {

void RegisterScenes(engine::SceneManager& scenes, const SceneContext& context) {
    (void)scenes;
    (void)context;
}

}  // namespace content
