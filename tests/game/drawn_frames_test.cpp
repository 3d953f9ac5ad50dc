// Frames are drawn and shown only when what they show changed, in a real window with the real
// renderer; skipped without a display (run under xvfb-run).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <SDL.h>

#include "capture_support.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/sdl_platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh_builders.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"

namespace {

// Counts frames as differences, so a test only needs a scene that has settled. Open builds that
// scene, and SetUp leaves it out because opening can fail where there is no display and the test
// must then be skipped.
class DrawnFrames : public ::testing::Test {
public:  // the table of changes reaches into the scene
    void SetUp() override { engine::Prefs::Install(engine::KeyValueStore::OpenInMemory()); }
    // The engine goes first, so nothing in the scene can still reach for the preferences once the
    // store is removed.
    void TearDown() override {
        engine_.reset();
        engine::Prefs::Install(nullptr);
    }

    // An orthographic camera over a square, drawn once.
    bool Open() {
        // Comes back null when no window can be opened, which OPEN_OR_SKIP turns into a skipped
        // test.
        engine_ = capture_testing::OpenEngineOnScreen(160, 120);
        if (!engine_) return false;
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera_ = eye->AddComponent<engine::Camera>();
        camera_->isMain = true;
        camera_->settings.projection = engine::render::Projection::Orthographic;
        engine::GameObject* object = engine::GameObject::Create("square");
        // Four units wide and high around the origin, ten units in front of the camera, so it
        // covers the middle of the window.
        square_ = object->AddComponent<engine::MeshRenderer>(
            std::make_shared<engine::render::Mesh>(engine::render::QuadMesh({4.0f, 4.0f})),
            std::make_shared<engine::render::Material>());
        square_->material->shading = engine::render::Shading::Unlit;
        // The first frame always has something new to draw. Taking it here means that later counts
        // start from a picture already on the screen.
        engine_->StepFixed();
        return true;
    }

    long Drawn() { return engine::RenderSystem::Get().renderer()->FramesRendered(); }
    // The cast is to a reference, so a platform other than SDL throws std::bad_cast and fails the
    // test instead of giving a wrong count.
    int Shown() { return dynamic_cast<engine::platform::SdlPlatform&>(engine::PlatformSystem::platform()).SwapCount(); }

    // The frames drawn and shown over one frame.
    std::pair<long, int> StepCounting() {
        // Both counters run for the life of the engine, so they are read before the step and
        // subtracted after it. Pair(1, 1) means one frame drawn and one shown.
        const long drawn = Drawn();
        const int shown = Shown();
        engine_->StepFixed();
        return {Drawn() - drawn, Shown() - shown};
    }

    std::unique_ptr<engine::Engine> engine_;
    // Both pointers are borrowed from objects in the scene and are no longer valid once engine_ is
    // reset.
    engine::Camera* camera_ = nullptr;
    engine::MeshRenderer* square_ = nullptr;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave only the helper, and the test would run on without an engine.
#define OPEN_OR_SKIP() \
    if (!Open()) GTEST_SKIP() << "no display with a GL 3.3 core context (run under xvfb-run)"

using Pair = std::pair<long, int>;

TEST_F(DrawnFrames, AFrameWhereNothingChangedIsNeitherDrawnNorShown) {
    OPEN_OR_SKIP();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(StepCounting(), Pair(0, 0)) << "frame " << frame;
    // Changes that leave every value as it was change nothing either.
    square_->transform().SetPosition(square_->transform().position());
    // Writes the same value back, so a check that reacted to the write itself and not to the value
    // would draw a frame here.
    square_->material->color = square_->material->color;
    EXPECT_EQ(StepCounting(), Pair(0, 0));
}

TEST_F(DrawnFrames, EachVisibleChangeDrawsAndShowsOneFrame) {
    struct Row {
        const char* change;
        std::function<void(DrawnFrames&)> apply;
    };
    // The rows run in order on one scene and nothing is undone between them. The square stays off
    // after its row, so the camera and light rows count as changes even with no object in view.
    const Row rows[] = {
        {"an object moves", [](DrawnFrames& t) { t.square_->transform().SetPosition({1.0f, 0.0f, 0.0f}); }},
        {"a material's colour", [](DrawnFrames& t) { t.square_->material->color = {1.0f, 0.0f, 0.0f, 1.0f}; }},
        {"a material's texture",
         [](DrawnFrames& t) {
             t.square_->material->texture = std::make_shared<engine::render::Texture>(engine::render::Image(2, 2));
         }},
        {"a texture's pixels",
         [](DrawnFrames& t) {
             // Relies on the row above having set a texture. Without one this row changes nothing,
             // and the count would be 0 where 1 is expected.
             if (!t.square_->material->texture) return;
             t.square_->material->texture->SetImage(engine::render::Image(4, 4));
         }},
        {"a mesh's geometry",
         [](DrawnFrames& t) {
             // The renderer holds its mesh as const, so the cast is needed to change the geometry
             // in place. Assigning a new mesh would test a change of pointer instead.
             std::const_pointer_cast<engine::render::Mesh>(t.square_->mesh)->Set(engine::render::QuadMesh({2.0f, 2.0f}));
         }},
        {"an object turns off", [](DrawnFrames& t) { t.square_->gameObject().SetActive(false); }},
        {"the camera moves", [](DrawnFrames& t) { t.camera_->transform().SetPosition({0.0f, 1.0f, -10.0f}); }},
        {"the camera's background", [](DrawnFrames& t) { t.camera_->settings.background = {0.0f, 0.0f, 1.0f, 1.0f}; }},
        {"the camera zooms", [](DrawnFrames& t) { t.camera_->SetOrthographicSize(3.0f); }},
        {"the light", [](DrawnFrames&) { engine::RenderSystem::Get().lighting().intensity = 0.5f; }},
        {"the window is exposed",
         [](DrawnFrames&) {
             // SDL copies the event into its queue, so a local variable is enough. It is picked up
             // during the next step.
             SDL_Event event{};
             event.type = SDL_WINDOWEVENT;
             event.window.event = SDL_WINDOWEVENT_EXPOSED;
             SDL_PushEvent(&event);
         }},
        {"a screenshot is asked for", [](DrawnFrames&) { engine::RenderSystem::Get().RequestScreenshot("shot.png"); }},
        {"a redraw is asked for", [](DrawnFrames&) { engine::RenderSystem::Get().RequestRedraw(); }},
    };
    OPEN_OR_SKIP();
    capture_testing::ScratchFolder folder;  // where the screenshot goes
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        row.apply(*this);
        // The second step shows that a change is used up by one frame; this matters most for the
        // exposed window, the screenshot and the redraw, which are requests and not values.
        EXPECT_EQ(StepCounting(), Pair(1, 1));
        EXPECT_EQ(StepCounting(), Pair(0, 0)) << "the next frame is the same picture";
    }
}

TEST_F(DrawnFrames, AScreenshotAfterUndrawnFramesShowsTheScene) {
    OPEN_OR_SKIP();
    square_->material->color = {1.0f, 0.0f, 0.0f, 1.0f};
    // The first of these frames draws the red square and the other two draw nothing, so the
    // screenshot is asked for when no change is waiting.
    for (int frame = 0; frame < 3; ++frame) engine_->StepFixed();
    capture_testing::ScratchFolder folder;
    engine::RenderSystem::Get().RequestScreenshot("shot.png");
    engine_->StepFixed();
    const auto shot = engine::render::LoadPng("shot.png");
    ASSERT_TRUE(shot);
    // The window is 160 by 120, so (80, 60) is its middle, which the square covers. Unlit shading
    // keeps the colour at exactly 255, 0, 0.
    EXPECT_EQ(shot->At(80, 60), (engine::render::Rgba8{255, 0, 0, 255}));
}

TEST_F(DrawnFrames, ATexturesPixelsAndAMeshsArraysMoveToTheGpuWhenDrawn) {
    OPEN_OR_SKIP();
    auto texture = std::make_shared<engine::render::Texture>(engine::render::Image(4, 4, {0, 255, 0, 255}));
    square_->material->texture = texture;
    capture_testing::ScratchFolder folder;
    engine::RenderSystem::Get().RequestScreenshot("shot.png");
    engine_->StepFixed();
    // The pixels are released by the draw, so this only holds after the step above. The size on
    // the next line has to outlive them.
    EXPECT_TRUE(texture->Pixels().empty()) << "no CPU copy is kept";
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_TRUE(square_->mesh->Data().positions.empty()) << "no CPU copy of the mesh is kept";
    // The bounds are kept after the arrays are gone: a quad of 4 by 4 around the origin reaches 2
    // on both axes.
    EXPECT_EQ(square_->mesh->Bounds().max, glm::vec3(2.0f, 2.0f, 0.0f));
    // Later frames still show it, as they draw from the GPU's copy.
    square_->transform().SetPosition({0.5f, 0.0f, 0.0f});
    engine::RenderSystem::Get().RequestScreenshot("moved.png");
    engine_->StepFixed();
    // The second picture is taken when the CPU copies are already empty. Moved by 0.5, the square
    // spans -1.5 to 2.5 in x and still covers the middle pixel.
    for (const char* name : {"shot.png", "moved.png"}) {
        const auto shot = engine::render::LoadPng(name);
        ASSERT_TRUE(shot) << name;
        EXPECT_EQ(shot->At(80, 60), (engine::render::Rgba8{0, 255, 0, 255})) << name;
    }
}

}  // namespace
