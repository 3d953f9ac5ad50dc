#pragma once
// The holes' images: a shallow dark recess with a light raised rim, its rim stained in the
// seat's colour in the corners, a small gold ring around the centre hole, and the destination
// mark (a pulsing gold ring in a soft halo, with a flare rising from it) shown while the image is on
// "SelectedLayer". Each image carries a mesh collider for picking, disabled until marked.
#include <array>
#include <memory>

#include "engine/core/object.hpp"
#include "engine/physics/triangle_mesh.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace content::hole_art {

// Radius of the pickable disc of an image; wider than the rim so taps land easily.
inline constexpr float kPickRadius = 0.8f;
inline constexpr const char* kSelectedLayer = "SelectedLayer";

struct HoleLook {
    std::shared_ptr<engine::render::Mesh> common, centre;
    std::array<std::shared_ptr<engine::render::Mesh>, 6> corners;
    std::shared_ptr<engine::render::Material> surface;  // lit, coloured by the meshes' vertices
    std::shared_ptr<const engine::physics::TriangleMesh> pickDisc;
    std::shared_ptr<engine::render::Mesh> markRing, markHalo, markFlare;
    std::shared_ptr<engine::render::Material> markBand;  // the ring, blended over the wood
    std::shared_ptr<engine::render::Material> markGlow;  // the halo, added as light
    std::shared_ptr<engine::render::Material> markFlareGlow;
};
HoleLook MakeHoleLook();

// An image object: named "Hole Image", a MeshRenderer, a disabled MeshCollider and the
// LayerHighlight that shows its destination mark. Created at the origin, without a parent.
engine::GameObject* CreateCommonImage(const HoleLook& look);
engine::GameObject* CreateCentreImage(const HoleLook& look);
engine::GameObject* CreateCornerImage(const HoleLook& look, int seat);

}  // namespace content::hole_art
