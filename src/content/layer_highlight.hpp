#pragma once
// Shows a marker while its object sits on a named render layer, with a few swells of its size
// and brightness that fade within pulseTime, after which it rests: the glowing mark of a
// destination hole while the hole's image is on "SelectedLayer".
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class MeshRenderer;
}

namespace content {

class LayerHighlight : public engine::Component {
public:
    // `marker` is a child object, hidden until the layer is reached; its renderers get their
    // own materials, whose colours the pulse scales.
    LayerHighlight(std::string layerName, engine::GameObject* marker);

    void Start() override;
    void Update() override;

    bool showing() const;

    float pulsePeriod = 0.6f;  // seconds per swell
    float pulseTime = 1.5f;    // seconds until the swells have faded out
    float pulseScale = 0.1f;   // size change either way at the start, in fractions
    float pulseDim = 0.3f;     // how far the brightness dips at the start, in fractions

private:
    void Pulse();

    std::string layerName_;
    int layer_ = -1;
    engine::ObjectRef marker_;
    std::vector<engine::MeshRenderer*> renderers_;
    std::vector<float> alphas_;  // each material's own alpha at full brightness
    double shownAt_ = 0.0;
    bool settled_ = true;
};

}  // namespace content
