#include "content/layer_highlight.hpp"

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
    renderers_ = marker_->GetComponentsInChildren<engine::MeshRenderer>(true);
    for (engine::MeshRenderer* renderer : renderers_) alphas_.push_back(renderer->OwnMaterial().color.a);
}

bool LayerHighlight::showing() const { return marker_ && marker_->activeSelf(); }

void LayerHighlight::Update() {
    engine::GameObject* marker = marker_.get();
    if (!marker) return;
    const bool wanted = layer_ >= 0 && gameObject().layer() == layer_;
    if (marker->activeSelf() != wanted) marker->SetActive(wanted);
    if (wanted) Pulse();
}

void LayerHighlight::Pulse() {
    const double time = engine::Engine::Get().time().time;
    const float phase = static_cast<float>(std::sin(glm::two_pi<double>() * time / pulsePeriod));
    marker_->transform().SetLocalScale(glm::vec3(1.0f + pulseScale * phase));
    const float brightness = 1.0f - pulseDim * 0.5f * (1.0f - phase);
    for (std::size_t k = 0; k < renderers_.size(); ++k) renderers_[k]->material->color.a = alphas_[k] * brightness;
}

}  // namespace content
