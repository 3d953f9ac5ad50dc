/*
 * Builds a fixed picture of a star-shaped board game in mid-move and hands it out as a draw list
 * for rendering tests. The constructor sets up layers and three cameras (background, board,
 * interface), then the build steps fill one shared Parts object with meshes, materials and draw
 * items. The board step must run before the balls, which are placed on its list of holes, and the
 * board camera must be set before the trail, whose mesh is built for it. Frame then copies cameras
 * and items into a new list, whose items point into the scene, so the scene must outlive it.
 */
#include "demo_scene.hpp"

#include <cmath>
#include <algorithm>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builders.hpp"
#include "engine/render/procedural.hpp"
#include "engine/render/text_layout.hpp"

namespace engine::render::testing {
namespace {

constexpr float kSpacing = 1.25f;         // between neighbouring holes
constexpr float kBallRadius = 0.42f * kSpacing;
constexpr float kSqrt3 = 1.7320508f;
const Color kAccent = ColorFromHex(0xE8B04B);
const Color kWood = ColorFromHex(0xE0A868);

// Axial lattice coordinates to board positions; the board lies in XY, its front facing -z.
glm::vec2 Lattice(int q, int r) { return kSpacing * glm::vec2(static_cast<float>(q) + 0.5f * static_cast<float>(r),
                                                            static_cast<float>(r) * kSqrt3 * 0.5f); }

// The move on show: a seat-0 ball has left its corner at (3, -5) and jumped from (-3, 0)
// over a blue ball at (-2, 0) to (-1, 0), where it is lifted; its next landing (1, 0), over
// the green ball on the centre hole, is marked.
constexpr glm::ivec2 kCornerGap{3, -5};
constexpr glm::ivec2 kJumpFrom{-3, 0};
constexpr glm::ivec2 kJumpOver{-2, 0};
constexpr glm::ivec2 kLanding{-1, 0};
constexpr glm::ivec2 kNextOver{0, 0};
constexpr glm::ivec2 kNext{1, 0};

glm::vec2 Lattice(glm::ivec2 axial) { return Lattice(axial.x, axial.y); }

// Where each seat's corner points, degrees (seat 0 at the bottom, nearest the camera).
float CornerAngle(int seat) {
    // Seats run clockwise in steps of 60 degrees as the viewer sees the board. The seat must be 0
    // to 5, as nothing checks the index.
    constexpr float kAngles[6] = {-90.0f, -150.0f, 150.0f, 90.0f, 30.0f, -30.0f};
    return kAngles[seat];
}

struct Hole {
    glm::vec2 position;
    int corner;  // seat of the corner, -1 in the central hexagon
};

std::vector<Hole> StarHoles() {
    std::vector<Hole> holes;
    for (int q = -8; q <= 8; ++q) {
        for (int r = -8; r <= 8; ++r) {
            const int s = -q - r;
            // The three coordinates sum to zero, and the star is the union of two opposite
            // triangles of 91 holes each. They share the central hexagon of 61, which leaves 91 +
            // 91 - 61 = 121. The hole (3, -5) has s = 2: it fails the first test because r is
            // below -4, but passes the second.
            const bool up = q >= -4 && r >= -4 && s >= -4;
            const bool down = q <= 4 && r <= 4 && s <= 4;
            if (!up && !down) continue;
            const glm::vec2 p = Lattice(q, r);
            int corner = -1;
            // A hole with a coordinate beyond 4 in size lies outside the hexagon, so it belongs to
            // the corner whose direction is nearest to its own.
            if (std::max({std::abs(q), std::abs(r), std::abs(s)}) > 4) {
                const float angle = glm::degrees(std::atan2(p.y, p.x));
                float best = 1e9f;
                for (int seat = 0; seat < 6; ++seat) {
                    // remainder folds the difference into -180 to 180, so directions on either
                    // side of the 180 degree seam compare correctly: 170 against -150 gives 40,
                    // not 320. The hole (3, -5) points to about -83 degrees, 7 away from seat 0.
                    const float off = std::abs(std::remainder(angle - CornerAngle(seat), 360.0f));
                    if (off < best) { best = off; corner = seat; }
                }
            }
            holes.push_back({p, corner});
        }
    }
    return holes;
}

glm::mat4 At(glm::vec3 position) { return glm::translate(glm::mat4(1.0f), position); }

// A camera at `position` looking at `target`, its up as close to `up` as it can be.
glm::mat4 LookAt(glm::vec3 position, glm::vec3 target, glm::vec3 up) {
    const glm::vec3 forward = glm::normalize(target - position);
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    glm::mat4 world(1.0f);
    world[0] = glm::vec4(right, 0.0f);
    // Forward and right are perpendicular unit vectors, so their cross product needs no
    // normalizing. `up` must not be parallel to the view direction, or `right` has no length.
    world[1] = glm::vec4(glm::cross(forward, right), 0.0f);
    world[2] = glm::vec4(forward, 0.0f);
    world[3] = glm::vec4(position, 1.0f);
    return world;
}

Material LitMaterial(Color color, float specular, float shininess) {
    Material m;
    m.color = color;
    m.specular = Color(specular, specular, specular, 1.0f);
    m.shininess = shininess;
    return m;
}

Material UnlitMaterial(Color color, BlendMode blend) {
    Material m;
    m.shading = Shading::Unlit;
    m.color = color;
    m.blend = blend;
    // Flat shapes have no back to hide, so they are drawn whichever way their triangles wind.
    m.cull = CullMode::None;
    return m;
}

Material GlossyBall(Color color) {
    Material m = LitMaterial(color, 0.9f, 90.0f);
    m.rim = glm::mix(color, Color(1.0f), 0.5f) * 0.35f;
    m.rimPower = 3.0f;
    m.reflectivity = 0.45f;
    return m;
}

// Alpha across a band, brightest in the middle: the glow of a ring's v coordinate.
Image GlowBand() {
    Image band(4, 32);
    for (int y = 0; y < 32; ++y) {
        // Sampling at pixel centres keeps the band symmetric. The first row has v = 0.016 and an
        // alpha near 0.002, so the ring fades out at both edges, while the middle rows come close
        // to 1. The four columns are equal.
        const float v = (static_cast<float>(y) + 0.5f) / 32.0f;
        const float a = std::pow(std::sin(3.14159265f * v), 2.0f);
        for (int x = 0; x < 4; ++x) band.At(x, y) = ToRgba8(Color(1, 1, 1, a));
    }
    return band;
}

}  // namespace

// Owns what the draw items point to. Items store plain addresses of these members, so an object
// must not move once an item refers to it; that decides which lists hold pointers and which hold
// values.
struct DemoScene::Parts {
    // Meshes.
    Mesh background, board, holeFloor, holeRim, centreRing, ball, shadow, glowRing, trail;
    // Held by pointer so that a mesh keeps its address when the list grows.
    std::vector<std::unique_ptr<Mesh>> corners, texts, panels;
    // Materials.
    Material backgroundMaterial, wood, floor, rim, accent, shadowMaterial, glow, trailMaterial, bar, pill;
    // Held by value, so these lists must be filled completely before an item takes the address of
    // an element.
    std::vector<Material> cornerTints, balls;
    // Held by pointer because each text adds its material and its item in the same step, with more
    // texts still to come.
    std::vector<std::unique_ptr<Material>> textMaterials;
    Material lifted;
    // Placements.
    std::vector<Hole> holes;
    std::vector<DrawItem> items;  // everything but the trail
};

Color DemoScene::SeatColor(int seat) {
    constexpr std::uint32_t kPalette[6] = {0xD55E00, 0xF0E442, 0x009E73, 0x56B4E9, 0x0072B2, 0xCC79A7};
    return ColorFromHex(kPalette[seat]);
}

DemoScene::DemoScene(FontLibrary& fonts, glm::ivec2 screenSize) : screen_(screenSize), parts_(new Parts()) {
    const int background = layers_.Add("Background");
    // The layer must exist before the board camera's mask and the lifted ball look it up by name.
    layers_.Add("BallSelectedLayer");
    const float aspect = static_cast<float>(screen_.x) / static_cast<float>(screen_.y);

    backgroundCamera_.projection = Projection::Orthographic;
    backgroundCamera_.orthographicSize = 1.0f;
    backgroundCamera_.world = At({0, 0, -1});
    backgroundCamera_.depth = -1.0f;
    backgroundCamera_.background = ColorFromHex(0x0B1A33);
    backgroundCamera_.cullingMask = LayerTable::Bit(background);

    // The match camera: orthographic, tilted above seat 0's side, the board filling the width.
    boardCamera_.projection = Projection::Orthographic;
    // The size is half the visible height, so dividing by the aspect fixes the half width at 11.5
    // on any screen. At 1080 by 1440 the aspect is 0.75 and the size 15.33.
    boardCamera_.orthographicSize = 11.5f / aspect;
    const glm::vec3 pivot(0.0f, 3.0f, 0.0f);  // above the board's centre, so the board sits below the title
    // The offset is 50 units long and tilts the view about 37 degrees from the board's normal. The
    // clip range of 1 to 200 leaves ample room on both sides of that distance.
    boardCamera_.world = LookAt(pivot + glm::vec3(0, -30, -40), pivot, {0, 1, 0});
    boardCamera_.nearClip = 1.0f;
    boardCamera_.farClip = 200.0f;
    // Keeps the background's colours while dropping its depth, so the backdrop cannot hide the
    // board.
    boardCamera_.clear = ClearMode::DepthOnly;
    boardCamera_.cullingMask = layers_.Mask({"Default", "BallSelectedLayer"});

    // The interface: one world unit per pixel, origin at the screen's centre.
    uiCamera_.projection = Projection::Orthographic;
    uiCamera_.orthographicSize = static_cast<float>(screen_.y) * 0.5f;
    uiCamera_.world = At({0, 0, -100});
    uiCamera_.depth = 1.0f;
    uiCamera_.clear = ClearMode::DepthOnly;
    uiCamera_.cullingMask = layers_.Mask({"UI"});

    Parts& p = *parts_;
    // The background camera sees 2 units in height and 2 times the aspect in width, so this quad
    // fills the screen exactly.
    p.background.Set(QuadMesh({2.0f * aspect, 2.0f}));
    p.backgroundMaterial = UnlitMaterial(Color(1.0f), BlendMode::Opaque);
    p.backgroundMaterial.texture = std::make_shared<Texture>(
        RadialGradientImage(256, 256, ColorFromHex(0x1F6068), ColorFromHex(0x0B1A33), 1.35f, 1.2f));
    p.items.push_back({&p.background, &p.backgroundMaterial, glm::mat4(1.0f), background});

    BuildBoard();
    BuildBalls();
    BuildTrail();
    BuildInterface(fonts);
}

DemoScene::~DemoScene() = default;

void DemoScene::BuildBoard() {
    Parts& p = *parts_;
    p.holes = StarHoles();
    // Guards the lattice tests in StarHoles: a wrong limit there would change the count and stop
    // the scene from being built.
    if (p.holes.size() != 121) throw std::logic_error("the star must have 121 holes");

    // An inner radius of 1/√3 of the outer one puts the edges on the straight sides of two crossed
    // triangles. The outermost holes are 8.66 from the centre, which leaves about 1.9 of wood up
    // to the points.
    const Polygon2 star = StarOutline(6, 10.6f, 10.6f / kSqrt3);
    p.board.Set(ExtrudedOutlineMesh(star, {0.9f, 0.45f, 0.3f, 5}));
    p.wood = LitMaterial(Color(1.0f), 0.22f, 28.0f);
    p.wood.reflectivity = 0.12f;
    p.wood.texture = std::make_shared<Texture>(WoodImage(1024, 1024), Sampling{true, true, true});
    p.items.push_back({&p.board, &p.wood});

    p.holeFloor.Set(DiscMesh(0.33f * kSpacing, 24));
    // The rim starts at the radius where the floor disc ends, so the two meet without a gap or an
    // overlap.
    p.holeRim.Set(RingMesh(0.33f * kSpacing, 0.45f * kSpacing, 32));
    p.centreRing.Set(RingMesh(0.48f * kSpacing, 0.54f * kSpacing, 48));
    p.floor = LitMaterial(ColorFromHex(0x3A2414), 0.05f, 8.0f);
    p.rim = LitMaterial(glm::mix(kWood, Color(1.0f), 0.35f), 0.3f, 24.0f);
    p.accent = LitMaterial(kAccent, 0.6f, 40.0f);

    // The corners carry their seat's colour lightly over the wood: a triangle around
    // the corner's ten holes (tip row 4√3 spacings out, back row 2.5√3), widened by a margin.
    const float margin = 0.55f * kSpacing;
    for (int seat = 0; seat < 6; ++seat) {
        const float angle = glm::radians(CornerAngle(seat));
        const glm::vec2 out(std::cos(angle), std::sin(angle));
        const glm::vec2 across(-out.y, out.x);
        // Moving the sides of an equilateral triangle out by a margin moves its tips by twice that
        // and lengthens half a side by √3 times it. With a margin of 0.69 the tip is at 10.04, the
        // back edge at 4.73 and half the back edge is 3.07, so the triangle stays equilateral.
        const glm::vec2 tip = out * (4.0f * kSqrt3 * kSpacing + 2.0f * margin);
        const glm::vec2 back = out * (2.5f * kSqrt3 * kSpacing - margin);
        const float half = 1.5f * kSpacing + kSqrt3 * margin;
        p.corners.push_back(std::make_unique<Mesh>(PolygonMesh({tip, back + across * half, back - across * half})));
        Material tint = LitMaterial(SeatColor(seat), 0.0f, 8.0f);
        tint.color.a = 0.38f;
        tint.blend = BlendMode::AlphaBlend;
        p.cornerTints.push_back(tint);
    }
    // A second loop, because adding to cornerTints can move its elements and leave earlier items
    // with stale addresses. The viewer is on the -z side, so small negative offsets stack the
    // layers: tints at -0.002, holes at -0.004, shadows at -0.01 and the glow at -0.02.
    for (int seat = 0; seat < 6; ++seat) {
        p.items.push_back({p.corners[static_cast<std::size_t>(seat)].get(),
                           &p.cornerTints[static_cast<std::size_t>(seat)], At({0, 0, -0.002f}), 0, -1});
    }
    for (const Hole& hole : p.holes) {
        p.items.push_back({&p.holeFloor, &p.floor, At({hole.position, -0.004f})});
        p.items.push_back({&p.holeRim, &p.rim, At({hole.position, -0.004f})});
    }
    p.items.push_back({&p.centreRing, &p.accent, At({0, 0, -0.004f})});
    // Bare wood: the middle of three neighbouring holes.
    boardPoint_ = glm::vec3((Lattice(1, 1) + Lattice(2, 1) + Lattice(1, 2)) / 3.0f, 0.0f);
}

void DemoScene::BuildBalls() {
    Parts& p = *parts_;
    p.ball.Set(SphereMesh(kBallRadius, 24, 12));
    p.shadow.Set(QuadMesh(glm::vec2(kBallRadius * 2.8f)));
    p.shadowMaterial = UnlitMaterial(Color(1.0f), BlendMode::AlphaBlend);
    p.shadowMaterial.texture =
        std::make_shared<Texture>(RadialGradientImage(64, 64, Color(0.05f, 0.02f, 0.0f, 0.7f), Color(0, 0, 0, 0)));
    // All six materials are added before the items below take their addresses.
    for (int seat = 0; seat < 6; ++seat) p.balls.push_back(GlossyBall(SeatColor(seat)));
    p.lifted = GlossyBall(SeatColor(0));
    p.lifted.rim = kAccent * 1.1f;
    p.lifted.rimPower = 2.0f;
    p.lifted.emissive = SeatColor(0) * 0.12f;

    const glm::vec2 landing = Lattice(kLanding), next = Lattice(kNext);
    std::vector<DemoBall> balls;
    for (const Hole& hole : p.holes) {
        // Comparing floats exactly works here because both positions come from the same Lattice
        // function with the same integers. Skipping this hole leaves 59 corner balls.
        if (hole.corner < 0 || hole.position == Lattice(kCornerGap)) continue;
        // The centre is 0.425 in front of the z = 0 plane, less than the radius, so the ball sinks
        // 0.1 into its hole.
        balls.push_back({glm::vec3(hole.position, -(kBallRadius - 0.1f)), hole.corner});
    }
    balls.push_back({glm::vec3(Lattice(kJumpOver), -(kBallRadius - 0.1f)), 4});
    balls.push_back({glm::vec3(Lattice(kNextOver), -(kBallRadius - 0.1f)), 2});
    const glm::vec3 shadowOffset(0.12f, -0.1f, 0.0f);
    for (const DemoBall& ball : balls) {
        p.items.push_back({&p.ball, &p.balls[static_cast<std::size_t>(ball.seat)], At(ball.centre)});
        p.items.push_back({&p.shadow, &p.shadowMaterial, At({glm::vec2(ball.centre) + glm::vec2(shadowOffset), -0.01f})});
    }
    // Its lowest point hovers 0.6 in front of the board plane, where the resting balls reach 0.1
    // behind it.
    const DemoBall liftedBall{glm::vec3(landing, -(kBallRadius + 0.6f)), 0};
    p.items.push_back({&p.ball, &p.lifted, At(liftedBall.centre), layers_.Index("BallSelectedLayer")});
    // A larger shadow, pushed further aside than the resting balls' (0.12, -0.1), makes the ball
    // look raised. The scale applies before the move, so the shadow grows around its own centre.
    p.items.push_back({&p.shadow, &p.shadowMaterial,
                       glm::scale(At({landing + glm::vec2(0.35f, -0.3f), -0.01f}), glm::vec3(1.2f))});
    // Added after the loop so that it does not also get a resting ball's material and shadow; it
    // ends up last of the 62 entries in balls_.
    balls.push_back(liftedBall);
    balls_ = balls;

    p.glowRing.Set(RingMesh(0.3f * kSpacing, 0.78f * kSpacing, 48));
    p.glow = UnlitMaterial(kAccent, BlendMode::Additive);
    p.glow.texture = std::make_shared<Texture>(GlowBand());
    p.items.push_back({&p.glowRing, &p.glow, At({next, -0.02f}), 0, 2});
}

void DemoScene::BuildTrail() {
    Parts& p = *parts_;
    // The jump's flight: an arc lifted towards the viewer, ending at the lifted ball.
    TrailStyle style;
    style.time = 0.9f;
    style.minVertexDistance = 0.05f;
    style.startWidth = kBallRadius * 1.5f;
    style.endWidth = 0.1f;
    style.startColor = glm::mix(SeatColor(0), Color(1.0f), 0.1f);
    style.startColor.a = 0.95f;
    style.endColor = SeatColor(0);
    style.endColor.a = 0.0f;
    Trail trail(style);
    const glm::vec3 from(Lattice(kJumpFrom), -(kBallRadius - 0.1f));
    const glm::vec3 to(Lattice(kLanding), -(kBallRadius + 0.6f));
    const float flight = 0.45f;
    // The sine is zero at both ends, so the path starts and lands exactly on the two ball centres.
    // Halfway, z is -0.775 from the straight line minus 2.2 for the arc, or -2.975.
    auto along = [&](float t) { return glm::mix(from, to, t) + glm::vec3(0, 0, -2.2f * std::sin(3.14159265f * t)); };
    // The flight takes 27 steps of 1/60 second. The small tolerance keeps the final sample at the
    // landing when the summed steps come out slightly above 0.45.
    for (float time = 0.0f; time <= flight + 1e-4f; time += 1.0f / 60.0f) trail.Follow(time, along(time / flight));
    // The mesh is built once for this camera as it looks at the moment of landing; moving the
    // camera later would not update it.
    p.trail.Set(trail.BuildMesh(flight, boardCamera_));
    trailMiddle_ = along(0.6f);
    p.trailMaterial = UnlitMaterial(Color(1.0f), BlendMode::AlphaBlend);
    p.trailMaterial.vertexColor = true;
}

void DemoScene::AddText(FontLibrary& fonts, const char* fontName, const char* text, const TextOptions& options,
                        glm::vec2 at, float outline) {
    Parts& p = *parts_;
    const auto font = fonts.Load(fontName);
    // A missing font ends the scene's construction with its name in the error, rather than giving
    // a picture without that text.
    if (!font) throw std::runtime_error(std::string("font missing: ") + fontName);
    p.texts.push_back(std::make_unique<Mesh>(BuildTextMesh(*font, text, options)));
    auto material = std::make_unique<Material>();
    material->shading = Shading::SdfText;
    material->blend = BlendMode::AlphaBlend;
    material->cull = CullMode::None;
    material->font = font;
    material->color = Color(1.0f);
    material->text.outlineColor = Color(0.04f, 0.05f, 0.10f, 1.0f);
    material->text.outlineWidth = outline;
    material->text.shadowColor = Color(0.0f, 0.0f, 0.0f, 0.45f);
    material->text.shadowOffset = {0.04f, -0.05f};
    // The item takes the material's address before ownership moves into the list below. Moving the
    // pointer leaves the material where it is, so the address stays valid.
    p.items.push_back({p.texts.back().get(), material.get(), At({at, 0}), layers_.Index("UI"), 2});
    p.textMaterials.push_back(std::move(material));
}

void DemoScene::BuildInterface(FontLibrary& fonts) {
    Parts& p = *parts_;
    const int ui = layers_.Index("UI");
    const float top = static_cast<float>(screen_.y) * 0.5f;
    const float width = static_cast<float>(screen_.x);
    const char* const kTexts[] = {"Sternhalma", "跳棋", "Vermillion's turn", "輪到朱紅色了", "轮到朱红色了",
                                  "Undo", "完成", "跳过"};
    // The texts drawn below are all registered here before the first font is loaded or measured in
    // this function.
    for (const char* text : kTexts) fonts.AddCharacters(text);

    // Title row: the name in English and in Chinese, sharing one baseline.
    TextOptions title;
    title.fontSize = 124.0f;
    title.anchor = TextAnchor::Baseline;
    TextOptions titleChinese = title;
    titleChinese.fontSize = 104.0f;
    const auto english = fonts.Load("English-SDF-Bold");
    const auto chinese = fonts.Load("ChineseT-SDF-Bold");
    if (!english || !chinese) throw std::runtime_error("title fonts missing");
    const float gap = 36.0f;
    const float englishWidth = MeasureText(*english, "Sternhalma", title).width;
    const float rowWidth = englishWidth + gap + MeasureText(*chinese, "跳棋", titleChinese).width;
    // The top of the English line sits 40 pixels below the screen's edge, and its ascent in pixels
    // leads from there to the baseline. The smaller Chinese name uses the same value.
    const float baseline = top - 40.0f - english->Ascender() * title.fontSize;
    AddText(fonts, "English-SDF-Bold", "Sternhalma", title, {-rowWidth * 0.5f, baseline}, 0.05f);
    AddText(fonts, "ChineseT-SDF-Bold", "跳棋", titleChinese, {-rowWidth * 0.5f + englishWidth + gap, baseline}, 0.05f);
    // Adding half the screen size turns centre-based positions into pixels counted from the
    // bottom-left corner. The rectangle covers the English word alone, from its descent up to its
    // ascent.
    titleRect_ = {width * 0.5f - rowWidth * 0.5f, top + baseline + english->Descender() * title.fontSize,
                  englishWidth, (english->Ascender() - english->Descender()) * title.fontSize};

    // The message line in each language.
    TextOptions message;
    message.fontSize = 46.0f;
    message.align = TextAlign::Center;
    float y = baseline - 70.0f;
    for (const auto& [font, text] : {std::pair{"English-SDF", "Vermillion's turn"}, std::pair{"ChineseT-SDF", "輪到朱紅色了"},
                                     std::pair{"ChineseS-SDF", "轮到朱红色了"}}) {
        AddText(fonts, font, text, message, {0.0f, y}, 0.06f);
        y -= 62.0f;
    }

    // The bottom bar: a translucent band with rounded top corners, and three pill buttons.
    const float barHeight = 170.0f;
    // Being 24 narrower than the screen, the centred bar leaves 12 pixels free on each side.
    p.panels.push_back(std::make_unique<Mesh>(RoundedRectMesh({width - 24.0f, barHeight}, {40, 40, 0, 0}, 12)));
    p.bar = UnlitMaterial(Color(0.03f, 0.06f, 0.10f, 0.72f), BlendMode::AlphaBlend);
    p.items.push_back({p.panels.back().get(), &p.bar, At({0, -top + barHeight * 0.5f, 0}), ui, 0});
    // A radius of 48 is half the height of 96, so the ends become half circles. With centres 340
    // apart and a width of 280, the buttons have gaps of 60.
    p.panels.push_back(std::make_unique<Mesh>(RoundedRectMesh({280.0f, 96.0f}, CornerRadii::All(48.0f), 16)));
    p.pill = UnlitMaterial(kAccent, BlendMode::AlphaBlend);
    TextOptions button;
    button.fontSize = 46.0f;
    button.align = TextAlign::Center;
    button.anchor = TextAnchor::Middle;
    const float buttonY = -top + barHeight * 0.5f;
    float x = -340.0f;
    for (const auto& [font, text] : {std::pair{"English-SDF-Bold", "Undo"}, std::pair{"ChineseT-SDF-Bold", "完成"},
                                     std::pair{"ChineseS-SDF-Bold", "跳过"}}) {
        // The last panel is still the pill on each pass, since AddText adds to the texts and not
        // to the panels; the three buttons share that one mesh.
        p.items.push_back({p.panels.back().get(), &p.pill, At({x, buttonY, 0}), ui, 1});
        AddText(fonts, font, text, button, {x, buttonY}, 0.07f);
        x += 340.0f;
    }
}

DrawList DemoScene::Frame(RenderTarget* target, bool withTrail) const {
    DrawList list;
    // The loop works on copies, so setting the target leaves the scene's own cameras unchanged and
    // Frame can be called again for another target.
    for (Camera camera : {backgroundCamera_, boardCamera_, uiCamera_}) {
        camera.target = target;
        list.cameras.push_back(camera);
    }
    list.lighting.direction = glm::vec3(0.3f, 0.2f, 0.93f);  // from above the board, upper left
    list.lighting.up = glm::vec3(0.0f, 0.0f, -1.0f);
    list.lighting.intensity = 0.78f;
    list.lighting.ambientSky = Color(0.36f, 0.38f, 0.44f, 1.0f);
    list.lighting.ambientGround = Color(0.18f, 0.15f, 0.14f, 1.0f);
    list.items = parts_->items;
    // The trail is kept out of the stored items so that a caller can get the same picture without
    // it.
    if (withTrail) list.items.push_back({&parts_->trail, &parts_->trailMaterial, glm::mat4(1.0f), 0, 1});
    return list;
}

}  // namespace engine::render::testing
