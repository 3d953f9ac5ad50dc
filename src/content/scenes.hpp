#pragma once
// The game's scenes, registered by name with the engine: "MainMenu", "GameScene", and the
// sample scenes used for pictures of the renderer and the interface.
#include <filesystem>

#include "engine/core/engine.hpp"

namespace content {

struct SceneContext {
    std::filesystem::path assets;  // the folder of data files (strings.csv, config.ini)
};

void RegisterScenes(engine::SceneManager& scenes, const SceneContext& context);

}  // namespace content
