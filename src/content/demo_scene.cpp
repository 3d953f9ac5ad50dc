/*
 * Assembles a fixed moment of play from one set of shared art. The layers are registered first,
 * since PlaceBalls looks them up by name; the camera must exist before the titles, which hang on
 * it. CreateBoard keeps the hole images by location key so that PlaceBalls can mark some of them
 * later. Balls and titles both return landmarks, which end up in the probe report.
 */
#include "content/demo_scene.hpp"

#include <map>
#include <string>
#include <vector>

#include "board/board.hpp"
#include "content/background.hpp"
#include "content/board_art_set.hpp"
#include "content/board_camera.hpp"
#include "content/board_geometry.hpp"
#include "content/board_lighting.hpp"
#include "content/demo_components.hpp"
#include "content/palette.hpp"
#include "content/scene_layers.hpp"
#include "content/trail_art.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/render/mesh_builders.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"

namespace content {
namespace {

using GameDefine::Location;

// The moment shown: seat 0 has lifted its ball at (7, 3); it may step to (7, 4) or jump the
// stray blue ball at (8, 4) to (9, 5). A yellow ball hops over a green one at the right.
const Location kLifted{7, 3};
// The second entry, the jump's target, also serves as the "mark" landmark, so the order matters.
const std::vector<Location> kMarked{{7, 4}, {9, 5}};
const Location kStray{8, 4};
const Location kPlainHole{8, 6};  // an empty, unmarked hole near the marks
const Location kHopFrom{10, 8}, kHopBridge{11, 8}, kHopTo{12, 8};

// Filled by CreateBoard; `balls` is the parent of the placed balls, so their positions and the
// hopper's path are in its space.
struct DemoBoard {
    std::map<std::string, engine::GameObject*> images;  // by location key
    engine::Transform* balls = nullptr;
};

engine::GameObject* CreateImage(const BoardArtSet& art, const board_geometry::HoleSpot& spot) {
    if (spot.centre) return hole_art::CreateCentreImage(art.holes);
    if (spot.corner >= 0) return hole_art::CreateCornerImage(art.holes, spot.corner);
    return hole_art::CreateCommonImage(art.holes);
}

DemoBoard CreateBoard(const BoardArtSet& art) {
    DemoBoard demo;
    engine::GameObject* board = engine::GameObject::Create("Board");
    board_art::CreateBoardModel(art.board, &board->transform());
    for (const auto& spot : board_geometry::Holes()) {
        engine::GameObject* hole = engine::GameObject::Create("Hole " + spot.location.key(), &board->transform());
        hole->transform().SetLocalPosition(glm::vec3(spot.point, 0.0f));
        engine::GameObject* image = CreateImage(art, spot);
        image->transform().SetParent(&hole->transform(), false);
        // The depth equals kSurfaceZ, so the image lies on the slab while the hole object itself
        // stays at z = 0.
        image->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        demo.images[spot.location.key()] = image;
    }
    engine::GameObject* balls = engine::GameObject::Create("Balls", &board->transform());
    balls->transform().SetLocalPosition({0.0f, 0.0f, ball_art::kParentDepth});
    demo.balls = &balls->transform();
    return demo;
}

engine::GameObject* PlaceBall(const BoardArtSet& art, const DemoBoard& demo, int seat, const Location& at) {
    engine::GameObject* ball = ball_art::CreateBall(art.balls, seat);
    ball->SetName("Ball " + std::to_string(seat) + " " + at.key());
    ball->transform().SetParent(demo.balls, false);
    ball->transform().SetLocalPosition(glm::vec3(board_geometry::HolePoint(at), 0.0f));
    // BallPicker finds balls by a cast against colliders, so a placed ball needs its collider on.
    ball->GetComponent<engine::SphereCollider>()->SetEnabled(true);
    return ball;
}

// Every corner full but for the lifted ball's hole, plus the balls of the moment shown.
std::vector<demo::ProbeReport::Landmark> PlaceBalls(const BoardArtSet& art, const DemoBoard& demo) {
    std::vector<demo::ProbeReport::Landmark> landmarks;
    const int lifted = engine::RenderSystem::NameToLayer(scene_layers::kBallSelected);
    for (int seat = 0; seat < palette::kSeatCount; ++seat) {
        for (const Location& at : GameDefine::Board::basefixedArea[static_cast<std::size_t>(seat)]) {
            engine::GameObject* ball = PlaceBall(art, demo, seat, at);
            // The lifted ball stands at its hole like the others and differs only in its layer;
            // BallPicker reads that layer as lifted, so a click drops it.
            if (at == kLifted) ball->SetLayer(lifted);
            // The tip ball of each corner stands clear of its neighbours on screen.
            if (at == GameDefine::Board::basefixedArea[static_cast<std::size_t>(seat)][0]) {
                // The probe projects the Body child rather than the ball's root, so CreateBall
                // must supply a child of that name.
                landmarks.push_back({"ball" + std::to_string(seat), &ball->transform().Find("Body")->gameObject()});
            }
        }
    }
    // The balls from here on come on top of the full corners, so seats 4, 2 and 1 each have
    // eleven.
    PlaceBall(art, demo, 4, kStray);
    PlaceBall(art, demo, 2, kHopBridge);
    engine::GameObject* hopper = PlaceBall(art, demo, 1, kHopFrom);
    const auto point = [](const Location& l) { return glm::vec3(board_geometry::HolePoint(l), 0.0f); };
    hopper->AddComponent<demo::Hopper>(point(kHopFrom), point(kHopBridge), point(kHopTo));
    engine::GameObject* trail = trail_art::CreateTrail(1);
    trail->transform().SetParent(&hopper->transform(), false);
    // The trail can run out while the ball rests at an end, and it must stay for the next flight.
    trail->GetComponent<engine::TrailRenderer>()->autodestruct = false;
    // at() throws for a key without a hole, so a wrong location stops the scene's build instead of
    // adding a null image.
    for (const Location& at : kMarked) demo.images.at(at.key())->SetLayer(engine::RenderSystem::NameToLayer(scene_layers::kSelected));
    landmarks.push_back({"mark", demo.images.at(kMarked[1].key())});
    landmarks.push_back({"hole", demo.images.at(kPlainHole.key())});
    return landmarks;
}

engine::GameObject* CreateText(engine::Transform* parent, const std::string& font, const std::string& text,
                               float size, glm::vec2 at) {
    auto& fonts = engine::RenderSystem::Get().fonts();
    fonts.AddCharacters(text);
    engine::GameObject* object = engine::GameObject::Create("Text " + text, parent);
    // Under an orthographic camera depth does not change the size; 12 lies between the clip planes
    // at 1 and 200 and nearer than the pivot at 56.
    object->transform().SetLocalPosition(glm::vec3(at, 12.0f));
    auto* mesh = object->AddComponent<engine::TextMesh>();
    mesh->SetFont(fonts.Load(font));
    engine::render::TextOptions options;
    options.fontSize = size;
    options.align = engine::render::TextAlign::Center;
    options.anchor = engine::render::TextAnchor::Middle;
    mesh->SetOptions(options);
    mesh->SetText(text);
    auto& style = mesh->material().text;
    style.outlineColor = palette::TextOutline();
    style.outlineWidth = 0.06f;
    style.shadowColor = engine::render::Color(0.0f, 0.0f, 0.0f, 0.45f);
    style.shadowOffset = {0.05f, -0.06f};
    return object;
}

// The titles float in the top part of the view, facing the camera.
std::vector<demo::ProbeReport::Landmark> CreateTitles(engine::GameObject* camera) {
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // This is the half-height FitHalfWidth arrives at: at aspect 0.75 it is about 15.3, which puts
    // the title 13.3 above the view's middle. It is worked out once, for the screen's shape at
    // build time.
    const float top = board_camera::kHomeHalfWidth / aspect;
    engine::Transform* parent = &camera->transform();
    engine::GameObject* title = CreateText(parent, "English-SDF-Bold", "Sternhalma", 2.3f, {0.0f, top - 2.0f});
    CreateText(parent, "ChineseT-SDF-Bold", "跳棋", 1.7f, {-2.2f, top - 4.4f});
    CreateText(parent, "ChineseS-SDF-Bold", "跳棋", 1.7f, {2.2f, top - 4.4f});

    // A small gold star between the two scripts.
    engine::GameObject* star = engine::GameObject::Create("Title Star", parent);
    star->transform().SetLocalPosition({0.0f, top - 4.4f, 12.0f});
    auto gold = std::make_shared<engine::render::Material>();
    gold->shading = engine::render::Shading::Unlit;
    gold->color = palette::Accent();
    star->AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::render::Mesh>(engine::render::PolygonMesh(engine::render::StarOutline(6, 0.45f, 0.26f))),
        gold);

    // Measured after CreateText has set font, options and text; halved because a landmark holds
    // half extents.
    const engine::render::TextMetrics size = title->GetComponent<engine::TextMesh>()->Measure();
    return {{"title", title, glm::vec2(size.width, size.height) * 0.5f}};
}

}  // namespace

void BuildDemoScene() {
    scene_layers::Register();
    ApplyBoardLighting();
    CreateBackground();
    const BoardArtSet art = MakeBoardArtSet();

    const board_camera::Rig rig = board_camera::CreateRig();
    // Must use the half-width that CreateTitles divides by the aspect, or the titles would lose
    // their place below the top edge.
    rig.camera->AddComponent<board_camera::FitHalfWidth>(rig.component, board_camera::kHomeHalfWidth);
    const DemoBoard demo = CreateBoard(art);
    auto landmarks = PlaceBalls(art, demo);
    for (auto& landmark : CreateTitles(rig.camera)) landmarks.push_back(std::move(landmark));

    engine::GameObject* director = engine::GameObject::Create("Demo");
    director->AddComponent<demo::BallPicker>();
    // Comes last, when the list is complete, because the landmarks are moved into the component.
    director->AddComponent<demo::ProbeReport>(rig.component, std::move(landmarks));
}

}  // namespace content
