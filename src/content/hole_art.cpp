#include "content/hole_art.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/common.hpp>

#include "content/lathe_mesh.hpp"
#include "content/layer_highlight.hpp"
#include "content/palette.hpp"
#include "content/upright_billboard.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/render/mesh_builders.hpp"
#include "engine/runtime/renderable.hpp"

namespace content::hole_art {
namespace {

using engine::render::Color;
using engine::render::MeshData;

// Around a hole: enough for a round look at the hole's size on screen, few enough for 121 holes
// on a software renderer.
constexpr int kHoleSegments = 24;

struct HoleColors {
    Color deep, floor, wall, rim, rimEdge;
};

HoleColors PlainColors() {
    return {Color(0.13f, 0.075f, 0.04f, 1.0f), Color(0.2f, 0.115f, 0.065f, 1.0f), Color(0.34f, 0.2f, 0.11f, 1.0f),
            Color(0.99f, 0.9f, 0.74f, 1.0f), glm::mix(palette::WoodLight(), Color(1.0f), 0.2f)};
}

HoleColors CornerColors(int seat) {
    HoleColors c = PlainColors();
    const Color seatColor = palette::Seat(seat);
    c.deep = glm::mix(c.deep, seatColor * 0.25f, 0.45f);
    c.floor = glm::mix(c.floor, seatColor * 0.35f, 0.45f);
    c.rim = glm::mix(c.rim, seatColor, 0.62f);
    c.rimEdge = glm::mix(c.rimEdge, seatColor, 0.45f);
    c.deep.a = c.floor.a = c.rim.a = c.rimEdge.a = 1.0f;
    return c;
}

// The recess is flat, but its normals lean towards the axis as a bowl's would, so the light
// shades it like a shallow dip; the rim is a low rounded ridge.
MeshData RecessMesh(const HoleColors& c) {
    return LatheMesh({
        {0.0f, 0.004f, 0.0f, c.deep},
        {0.4f, 0.004f, -0.6f, c.floor},
        {0.5f, 0.006f, -0.95f, c.wall},
        {0.54f, 0.026f, -0.65f, c.rim},
        {0.585f, 0.048f, 0.0f, c.rim},
        {0.63f, 0.024f, 0.75f, c.rim},
        {0.665f, 0.003f, 1.0f, c.rimEdge},
    }, kHoleSegments);
}

MeshData AccentRingMesh() {
    const Color gold = palette::Accent();
    const Color deep = gold * 0.7f;
    return LatheMesh({
        {0.74f, 0.003f, -0.9f, deep},
        {0.77f, 0.03f, -0.5f, gold},
        {0.8f, 0.04f, 0.0f, glm::mix(gold, Color(1.0f), 0.25f)},
        {0.83f, 0.03f, 0.5f, gold},
        {0.86f, 0.003f, 0.9f, deep},
    }, kHoleSegments + 8);
}

// The mark: a bright glowing gold disc over the hole inside a dark ring, a gold band and a dark
// outline. Light against dark and dark against light, it reads on every corner colour and on
// the wood, and by its brightness alone for colour-blind players.
MeshData MarkRingMesh() {
    const Color core(1.0f, 0.9f, 0.5f, 0.97f), coreEdge(1.0f, 0.8f, 0.32f, 0.97f);
    const Color dark(0.09f, 0.04f, 0.01f, 0.92f);
    const Color gold(1.0f, 0.78f, 0.3f, 1.0f), bright(1.0f, 0.97f, 0.8f, 1.0f), deep(0.95f, 0.6f, 0.16f, 1.0f);
    const auto clear = [](Color c) { return Color(c.r, c.g, c.b, 0.0f); };
    return LatheMesh({
        {0.0f, 0.06f, 0.0f, core},
        {0.44f, 0.06f, 0.0f, coreEdge},
        {0.48f, 0.06f, 0.0f, dark},
        {0.57f, 0.06f, 0.0f, dark},
        {0.61f, 0.06f, 0.0f, gold},
        {0.71f, 0.06f, 0.0f, bright},
        {0.81f, 0.06f, 0.0f, deep},
        {0.84f, 0.06f, 0.0f, dark},
        {0.94f, 0.06f, 0.0f, dark},
        {0.99f, 0.06f, 0.0f, clear(dark)},
    }, kHoleSegments + 8);
}

// A soft halo of light around the ring.
MeshData MarkHaloMesh() {
    std::vector<ProfilePoint> profile;
    constexpr int kSteps = 12;
    constexpr float kInner = 0.4f, kOuter = 1.45f, kPeak = 0.74f;
    for (int k = 0; k <= kSteps; ++k) {
        const float r = kInner + (kOuter - kInner) * static_cast<float>(k) / kSteps;
        const float fall = 1.0f - std::abs(r - kPeak) / (r < kPeak ? kPeak - kInner : kOuter - kPeak);
        profile.push_back({r, 0.065f, 0.0f, Color(1.0f, 1.0f, 1.0f, 0.35f * fall * fall)});
    }
    return LatheMesh(profile, kHoleSegments + 8);
}

// A flare rising from the ring, soft at its sides and ends, so the mark reads from
// low angles too. Its picture: the glow's strength, white, in the alpha channel.
engine::render::Image FlareImage() {
    constexpr int kWidth = 64, kHeight = 128;
    engine::render::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const float rise = 1.0f - (static_cast<float>(y) + 0.5f) / kHeight;  // 0 at the bottom row
        for (int x = 0; x < kWidth; ++x) {
            const float across = (static_cast<float>(x) + 0.5f) / kWidth * 2.0f - 1.0f;
            // It fades in above the board, where it meets the surface across the hole, then out.
            const float alpha = std::exp(-std::pow(across / 0.45f, 2.0f)) * glm::smoothstep(0.0f, 0.22f, rise) *
                                std::pow(1.0f - rise, 1.6f);
            image.At(x, y) = engine::render::ToRgba8(Color(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    return image;
}

// The flare's quad stands on its bottom edge at the hole's centre.
MeshData FlareMesh() {
    constexpr float kWidth = 1.8f, kHeight = 2.8f;
    MeshData quad = engine::render::QuadMesh(glm::vec2(kWidth, kHeight));
    for (glm::vec3& p : quad.positions) p.y += 0.5f * kHeight;
    return quad;
}

std::shared_ptr<engine::render::Mesh> Share(MeshData data) {
    return std::make_shared<engine::render::Mesh>(std::move(data));
}

std::shared_ptr<engine::render::Material> GlowMaterial(engine::render::BlendMode blend, Color color) {
    auto material = std::make_shared<engine::render::Material>();
    material->shading = engine::render::Shading::Unlit;
    material->blend = blend;
    material->cull = engine::render::CullMode::None;
    material->vertexColor = true;
    material->color = color;
    return material;
}

engine::GameObject* CreateMark(const HoleLook& look, engine::Transform* image) {
    engine::GameObject* mark = engine::GameObject::Create("Destination Mark", image);
    mark->AddComponent<engine::MeshRenderer>(look.markRing, look.markBand);
    engine::GameObject* halo = engine::GameObject::Create("Halo", &mark->transform());
    halo->AddComponent<engine::MeshRenderer>(look.markHalo, look.markGlow);
    engine::GameObject* flare = engine::GameObject::Create("Flare", &mark->transform());
    flare->AddComponent<engine::MeshRenderer>(look.markFlare, look.markFlareGlow);
    flare->AddComponent<UprightBillboard>();
    return mark;
}

engine::GameObject* CreateImage(const HoleLook& look, const std::shared_ptr<engine::render::Mesh>& mesh) {
    engine::GameObject* image = engine::GameObject::Create("Hole Image");
    image->AddComponent<engine::MeshRenderer>(mesh, look.surface);
    image->AddComponent<engine::MeshCollider>(look.pickDisc)->SetEnabled(false);
    image->AddComponent<LayerHighlight>(kSelectedLayer, CreateMark(look, &image->transform()));
    return image;
}

}  // namespace

HoleLook MakeHoleLook() {
    HoleLook look;
    look.common = Share(RecessMesh(PlainColors()));
    MeshData centre = RecessMesh(PlainColors());
    centre.Append(AccentRingMesh());
    look.centre = Share(std::move(centre));
    for (int seat = 0; seat < palette::kSeatCount; ++seat) {
        look.corners[static_cast<std::size_t>(seat)] = Share(RecessMesh(CornerColors(seat)));
    }
    look.surface = std::make_shared<engine::render::Material>();
    look.surface->vertexColor = true;
    look.surface->specular = Color(0.45f, 0.42f, 0.38f, 1.0f);
    look.surface->shininess = 48.0f;

    const MeshData disc = engine::render::DiscMesh(kPickRadius, 24);
    look.pickDisc = engine::physics::TriangleMesh::Create(disc.positions, disc.indices);

    look.markRing = Share(MarkRingMesh());
    look.markHalo = Share(MarkHaloMesh());
    look.markFlare = Share(FlareMesh());
    look.markBand = GlowMaterial(engine::render::BlendMode::AlphaBlend, Color(1.0f));
    look.markGlow = GlowMaterial(engine::render::BlendMode::Additive, palette::Accent());
    look.markFlareGlow = GlowMaterial(engine::render::BlendMode::Additive, palette::Accent());
    look.markFlareGlow->vertexColor = false;
    // Light, not a thing: it shows through the balls in front, so a mark reads at low angles.
    look.markFlareGlow->depthTest = false;
    look.markFlareGlow->texture = std::make_shared<engine::render::Texture>(FlareImage());
    return look;
}

engine::GameObject* CreateCommonImage(const HoleLook& look) { return CreateImage(look, look.common); }
engine::GameObject* CreateCentreImage(const HoleLook& look) { return CreateImage(look, look.centre); }
engine::GameObject* CreateCornerImage(const HoleLook& look, int seat) {
    return CreateImage(look, look.corners[static_cast<std::size_t>(glm::clamp(seat, 0, palette::kSeatCount - 1))]);
}

}  // namespace content::hole_art
