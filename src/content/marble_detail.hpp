#pragma once
// Chooses the mesh of a room corner's marbles by how large they are drawn: a coarse sphere
// while the room is a thumbnail on the table (where the two look alike), the fine one once the
// room is zoomed in. Keeps the thumbnails' thousands of marbles cheap for the rasteriser.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/render/mesh.hpp"

namespace content {

class MarbleDetail : public engine::Component {
public:
    // Marbles drawn with a larger radius than this, in screen pixels, get the fine mesh.
    static constexpr float kFineRadiusPixels = 10.0f;

    void Start() override { Choose(); }
    void LateUpdate() override { Choose(); }

    // Scene values: the two meshes, and a marble's radius in the object's own units.
    std::shared_ptr<const engine::render::Mesh> coarse, fine;
    float marbleRadius = 0.0f;

private:
    void Choose();
};

}  // namespace content
