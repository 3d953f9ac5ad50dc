#pragma once
// The probe of a scene, chosen by the scene's name: the match's and the main menu's own, else
// one that says the scene has none of their pieces.
#include <memory>
#include <string>

#include "app/harness/scene_probe.hpp"

std::unique_ptr<SceneProbe> ProbeScene(const std::string& sceneName);
