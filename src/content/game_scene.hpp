#pragma once
// "GameScene": the match, assembled through the scene wiring with the game's own art: the
// wooden board and its holes, the glossy balls, the trails, the sounds, the match camera on
// its pivot over the backdrop, the light, and the match interface.
namespace content {

inline constexpr const char* kGameSceneName = "GameScene";

void BuildMatchScene();

}  // namespace content
