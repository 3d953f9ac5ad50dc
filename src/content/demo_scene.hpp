#pragma once
// "DemoScene": the renderer's showcase with the game's own art. The lit wooden board with all
// its holes, the six seats' balls in their corners, one ball lifted with its two destinations
// marked, a ball hopping to and fro with its trail, the title in the three languages, and balls
// that a mouse click lifts or drops (picked through their colliders).
namespace content {

inline constexpr const char* kDemoSceneName = "DemoScene";

void BuildDemoScene();

}  // namespace content
