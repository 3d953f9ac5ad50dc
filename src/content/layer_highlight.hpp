#pragma once
// Shows a marker while its object sits on a named render layer, gently pulsing its size and
// brightness: the glowing ring of a destination hole while the hole's image is on
// "SelectedLayer".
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

    float pulsePeriod = 1.3f;  // seconds per swell
    float pulseScale = 0.07f;  // size change either way, in fractions
    float pulseDim = 0.3f;     // how far the brightness dips, in fractions

private:
    void Pulse();

    std::string layerName_;
    int layer_ = -1;
    engine::ObjectRef marker_;
    std::vector<engine::MeshRenderer*> renderers_;
    std::vector<float> alphas_;  // each material's own alpha at full brightness
};

}  // namespace content
