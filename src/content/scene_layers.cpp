/*
 * Enters the scenes' own render layers in the render system's table and builds the board camera's
 * mask, which leaves out the background layer.
 */
#include "content/scene_layers.hpp"

#include "engine/runtime/render_system.hpp"

namespace content::scene_layers {

void Register() {
    auto& layers = engine::RenderSystem::Get().layers();
    for (const char* name : {kBackground, kSelected, kBallSelected}) layers.Add(name);
}

unsigned BoardMask() { return engine::RenderSystem::Get().layers().Mask({"Default", kSelected, kBallSelected}); }

}  // namespace content::scene_layers
