/*
 * Turns a seat's palette colour into a ribbon style and hangs it on a new object; CreateTrail sets
 * neither parent nor position, so placing it is left to the caller.
 */
#include "content/trail_art.hpp"

#include <glm/common.hpp>

#include "content/ball_art.hpp"
#include "content/palette.hpp"
#include "engine/runtime/renderable.hpp"

namespace content::trail_art {

engine::render::TrailStyle TrailStyleFor(int seat) {
    const engine::render::Color color = palette::Seat(seat);
    engine::render::TrailStyle style;
    style.time = 0.4f;
    style.minVertexDistance = 0.05f;
    style.startWidth = ball_art::kRadius * 1.25f;
    style.endWidth = 0.08f;
    style.startColor = glm::mix(color, engine::render::Color(1.0f), 0.3f);
    style.startColor.a = 0.85f;
    style.endColor = color;
    // Only alpha drops to zero; the end keeps the seat's colour, so the ribbon fades without
    // darkening.
    style.endColor.a = 0.0f;
    return style;
}

engine::GameObject* CreateTrail(int seat) {
    engine::GameObject* object = engine::GameObject::Create("Trail");
    auto* trail = object->AddComponent<engine::TrailRenderer>(TrailStyleFor(seat));
    trail->autodestruct = true;
    return object;
}

}  // namespace content::trail_art
