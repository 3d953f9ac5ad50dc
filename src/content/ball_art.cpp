/*
 * Makes the meshes and materials once in MakeBallLooks and hands them out by shared pointer, so
 * CreateBall adds only objects and components for each ball. BallLook then switches a ball between
 * the resting and lifted material of its seat. Since balls of one seat share these materials, a
 * change to one shows on all of them.
 */
#include "content/ball_art.hpp"

#include <glm/common.hpp>

#include "content/ball_look.hpp"
#include "content/board_art.hpp"
#include "content/palette.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/render/mesh_builders.hpp"
#include "engine/render/procedural.hpp"
#include "engine/runtime/renderable.hpp"

namespace content::ball_art {
namespace {

using engine::render::Color;

// A seat out of range gets the nearest valid one. The arrays have six slots, so kSeatCount must
// not grow beyond that.
std::size_t Index(int seat) { return static_cast<std::size_t>(glm::clamp(seat, 0, palette::kSeatCount - 1)); }

}  // namespace

engine::render::Material RestingMaterial(int seat) {
    const Color color = palette::Seat(seat);
    engine::render::Material m;
    m.color = color;
    m.specular = Color(0.95f, 0.95f, 0.95f, 1.0f);
    m.shininess = 96.0f;
    m.rim = glm::mix(color, Color(1.0f), 0.5f) * 0.35f;
    // Scaling the colour scaled its alpha too, so it is set back to 1.
    m.rim.a = 1.0f;
    m.rimPower = 3.0f;
    m.reflectivity = 0.42f;
    return m;
}

engine::render::Material LiftedMaterial(int seat) {
    // Starts from the resting look, so a change to the gloss there carries over and only rim and
    // glow differ.
    engine::render::Material m = RestingMaterial(seat);
    m.rim = palette::Accent() * 1.25f;
    m.rim.a = 1.0f;
    m.rimPower = 1.8f;
    m.emissive = palette::Seat(seat) * 0.2f;
    m.emissive.a = 1.0f;
    return m;
}

BallLookSet MakeBallLooks() {
    BallLookSet looks;
    looks.body = std::make_shared<engine::render::Mesh>(engine::render::SphereMesh(kRadius, 28, 14));
    // The quad is 1.94 wide against a ball of 1.44, which leaves room for the soft edge to show
    // around it.
    looks.shadow = std::make_shared<engine::render::Mesh>(engine::render::QuadMesh(glm::vec2(kRadius * 2.7f)));
    looks.shadowMaterial = std::make_shared<engine::render::Material>();
    looks.shadowMaterial->shading = engine::render::Shading::Unlit;
    looks.shadowMaterial->blend = engine::render::BlendMode::AlphaBlend;
    // Both ends have the same colour and only alpha falls, so the shadow fades out without a
    // coloured fringe.
    looks.shadowMaterial->texture = std::make_shared<engine::render::Texture>(engine::render::RadialGradientImage(
        64, 64, Color(0.06f, 0.025f, 0.0f, 0.72f), Color(0.06f, 0.025f, 0.0f, 0.0f), 1.0f, 1.6f));
    for (int seat = 0; seat < palette::kSeatCount; ++seat) {
        looks.resting[Index(seat)] = std::make_shared<engine::render::Material>(RestingMaterial(seat));
        looks.lifted[Index(seat)] = std::make_shared<engine::render::Material>(LiftedMaterial(seat));
    }
    return looks;
}

engine::GameObject* CreateBall(const BallLookSet& looks, int seat) {
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->AddComponent<engine::SphereCollider>(kRadius)->SetEnabled(false);

    engine::GameObject* body = engine::GameObject::Create("Body", &ball->transform());
    body->AddComponent<engine::MeshRenderer>(looks.body, looks.resting[Index(seat)]);
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", &ball->transform());
    shadow->AddComponent<engine::MeshRenderer>(looks.shadow, looks.shadowMaterial);

    auto* look = ball->AddComponent<BallLook>(
        kSelectedLayer, BallLook::Parts{body, shadow, looks.resting[Index(seat)], looks.lifted[Index(seat)]});
    // Converts the surface's z on the board object into the ball parent's space; it holds only
    // while that parent stands at kParentDepth.
    look->surfaceDepth = board_art::kSurfaceZ - kParentDepth;
    return ball;
}

}  // namespace content::ball_art
