#pragma once
// The render layers the scenes use beside "Default" and "UI": the background picture's own,
// the marked holes' and the lifted ball's.
namespace content::scene_layers {

inline constexpr const char* kBackground = "Background";
inline constexpr const char* kSelected = "SelectedLayer";
inline constexpr const char* kBallSelected = "BallSelectedLayer";

// Names the layers in the render system's table (again harmlessly on every scene build).
void Register();
// The layers the board camera draws: the board, its marked holes and its lifted ball.
unsigned BoardMask();

}  // namespace content::scene_layers
