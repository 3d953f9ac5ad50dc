/*
 * Drives the demo from the engine's per-frame calls. The hopper derives its place from the clock
 * alone, the picker moves a clicked ball between layers, and the probe logs projected positions
 * when the screen's size changes. They share no state; the picker looks up the main camera itself,
 * while the probe uses the one it was given.
 */
#include "content/demo_components.hpp"

#include <cmath>

#include "content/ball_look.hpp"
#include "content/scene_layers.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/tween/tween.hpp"

namespace content::demo {

void Hopper::Update() {
    // One period holds two legs, each a flight and a rest: with 0.7 and 0.35 seconds it lasts 2.1,
    // and the way back starts at 1.05.
    const double period = 2.0 * (flightSeconds + restSeconds);
    const double t = std::fmod(engine::Engine::Get().time().time, period);
    const bool back = t >= period * 0.5;
    const double inLeg = back ? t - period * 0.5 : t;
    // Capping at 1 makes the rest: 0.35 seconds into a leg the flight is half done, and from 0.7
    // on the ball stays at the end.
    const float fraction = static_cast<float>(std::min(inLeg / flightSeconds, 1.0));
    const glm::vec3 raised(bridge_.x, bridge_.y, apex);
    const std::vector<glm::vec3> path = back ? std::vector<glm::vec3>{to_, raised, from_}
                                             : std::vector<glm::vec3>{from_, raised, to_};
    engine::PutOnPath(&gameObject(), path, fraction, true);
}

engine::GameObject* BallPicker::PickAt(glm::vec2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::render::Ray ray = camera->ScreenPointToRay(screen);
    const auto hit = engine::PhysicsSystem::Get().SphereCast(ray.origin, ray.direction, 0.05f, 500.0f);
    if (!hit || !hit->object->GetComponent<BallLook>()) return nullptr;
    const int lifted = engine::RenderSystem::NameToLayer(scene_layers::kBallSelected);
    // The layer itself records the lifted state; dropping puts the ball on layer 0, whatever layer
    // it had before.
    hit->object->SetLayer(hit->object->layer() == lifted ? 0 : lifted);
    engine::Log::Info(engine::Log::Format("demo: picked ", hit->object->name()));
    return hit->object;
}

void BallPicker::Update() {
    const auto& input = engine::InputSystem::input();
    if (input.WentUp(engine::input::MouseButton::Left)) PickAt(input.MousePosition());
}

void ProbeReport::LateUpdate() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    engine::Log::Info(engine::Log::Format("demo-probe screen ", width, " ", height));
    for (const Landmark& landmark : landmarks_) {
        if (!landmark.object) continue;
        const glm::vec3 p = camera_->WorldToScreenPoint(landmark.object->transform().position());
        // Screen points count up from the bottom, the log down from the top: at height 900, y = 0
        // becomes 899.
        const auto top = [&](float y) { return std::lround(static_cast<float>(height) - 1.0f - y); };
        engine::Log::Info(engine::Log::Format("demo-probe ", landmark.name, " ", std::lround(p.x), " ", top(p.y)));
        if (landmark.halfSize == glm::vec2(0.0f)) continue;
        // The view's height spans twice the orthographic size, so at 800 pixels and size 10 a unit
        // covers 40 pixels on both axes.
        const glm::vec2 pixels = landmark.halfSize * (static_cast<float>(height) / (2.0f * camera_->orthographicSize()));
        engine::Log::Info(engine::Log::Format("demo-probe-box ", landmark.name, " ", std::lround(p.x - pixels.x), " ",
                                              top(p.y + pixels.y), " ", std::lround(p.x + pixels.x), " ",
                                              top(p.y - pixels.y)));
    }
}

}  // namespace content::demo
