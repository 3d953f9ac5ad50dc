/*
 * Turns a child marker on or off to match its object's layer, and animates it for a short while
 * after it turns on. The constructor hides the marker, Start looks up the layer and records the
 * resting alphas, and Update compares layers and runs the pulse until it settles.
 */
#include "content/layer_highlight.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/engine.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"

namespace content {

LayerHighlight::LayerHighlight(std::string layerName, engine::GameObject* marker)
    : layerName_(std::move(layerName)), marker_(marker) {
    if (marker) marker->SetActive(false);
}

void LayerHighlight::Start() {
    layer_ = engine::RenderSystem::NameToLayer(layerName_);
    if (!marker_) return;
    // The marker is hidden by now, so inactive objects are included. alphas_ is filled in the same
    // order, as Pulse pairs the two by index.
    renderers_ = marker_->GetComponentsInChildren<engine::MeshRenderer>(true);
    for (engine::MeshRenderer* renderer : renderers_) alphas_.push_back(renderer->OwnMaterial().color.a);
}

bool LayerHighlight::showing() const { return marker_ && marker_->activeSelf(); }

void LayerHighlight::Update() {
    engine::GameObject* marker = marker_.get();
    if (!marker) return;
    // A negative layer matches nothing, so the marker stays hidden.
    const bool wanted = layer_ >= 0 && gameObject().layer() == layer_;
    if (marker->activeSelf() != wanted) {
        marker->SetActive(wanted);
        shownAt_ = engine::Engine::Get().time().time;
        settled_ = false;
    }
    if (wanted && !settled_) Pulse();
}

void LayerHighlight::Pulse() {
    const double age = engine::Engine::Get().time().time - shownAt_;
    // The swells fade out and the mark comes to rest at full size and brightness, so a still
    // screen has nothing left to draw.
    const float fade = std::max(0.0f, 1.0f - static_cast<float>(age / pulseTime));
    settled_ = fade == 0.0f;
    const float phase = fade * static_cast<float>(std::sin(glm::two_pi<double>() * age / pulsePeriod));
    marker_->transform().SetLocalScale(glm::vec3(1.0f + pulseScale * phase));
    // With pulseDim at 0.3 this starts at 0.85, stays between 0.7 and 1, and ends at exactly 1.
    const float brightness = 1.0f - pulseDim * 0.5f * (fade - phase);
    for (std::size_t k = 0; k < renderers_.size(); ++k) renderers_[k]->material->color.a = alphas_[k] * brightness;
}

}  // namespace content
