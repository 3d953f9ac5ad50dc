// Captures drawn by the real renderer in a real window; skipped without a display (the window
// test tests/window/capture.sh runs them under Xvfb).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "capture_support.hpp"
#include "engine/core/object.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh_builders.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/renderable.hpp"
#include "tools/camera_image.hpp"
#include "tools/screen_capture.hpp"

using capture_testing::ScratchFolder;
using capture_testing::Tap;
using engine::input::Key;
using engine::render::Rgba8;

namespace {

// With an orthographic size of 5 the 240 rows show 10 units, so one unit is 24 pixels. The blue
// square covers x 112 to 208 and y 72 to 168; the red one, centred 5 units to the right, covers x
// 256 to 304. The pixel positions in the tests rest on these numbers.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
const engine::render::Color kSceneBackground{0.1f, 0.2f, 0.25f, 1.0f};

::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
    // The channels widen to int before the subtraction, so a darker actual value gives a negative
    // difference, not a wrapped one.
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ", " << int(actual.a) << ")";
}

// A pixel by screen position, y from the bottom.
Rgba8 ScreenPixel(const engine::render::Image& image, int x, int y) { return image.At(x, image.Height() - 1 - y); }

// Unlit shading keeps lights out of the result, so the expected bytes follow from the colour
// alone: 0.2, 0.6 and 0.9 times 255 give 51, 153 and about 230. Blending is switched on for the
// translucent quad alone; the other keeps the material's default mode.
void AddQuad(glm::vec3 position, glm::vec2 size, engine::render::Color color, bool blended) {
    auto material = std::make_shared<engine::render::Material>();
    material->shading = engine::render::Shading::Unlit;
    material->color = color;
    if (blended) material->blend = engine::render::BlendMode::AlphaBlend;
    engine::GameObject* quad = engine::GameObject::Create("quad");
    quad->transform().SetPosition(position);
    quad->AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::render::Mesh>(engine::render::QuadMesh(size)), material);
}

// Gives each test its own in-memory preferences and an engine that the test opens itself. Teardown
// destroys the engine while the store is still installed, then clears the static count, which
// would otherwise carry over into the next test's file numbers.
class CaptureOnScreen : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Install(engine::KeyValueStore::OpenInMemory()); }
    void TearDown() override {
        engine_.reset();
        ScreenCapture::_count = 0;
        engine::Prefs::Install(nullptr);
    }

    // False means that no window or renderer could be had. Tests go through OPEN_OR_SKIP so that
    // this ends in a skip and e() never dereferences an empty pointer.
    bool Open(int width = kWidth, int height = kHeight) {
        engine_ = capture_testing::OpenEngineOnScreen(width, height);
        return engine_ != nullptr;
    }

    // An orthographic camera over a teal background, an opaque blue square in the middle and a
    // half-transparent red square to the right; the capture tool sits on the camera.
    CameraImage* BuildKnownScene() {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera_ = object->AddComponent<engine::Camera>();
        camera_->isMain = true;
        camera_->settings.projection = engine::render::Projection::Orthographic;
        camera_->SetOrthographicSize(5.0f);
        camera_->settings.background = kSceneBackground;
        // The capture has to produce a transparent background from a camera that clears depth
        // alone. The first test also reads this setting back to see that the capture restored it.
        camera_->settings.clear = engine::render::ClearMode::DepthOnly;
        AddQuad({0.0f, 0.0f, 0.0f}, {4.0f, 4.0f}, {0.2f, 0.6f, 0.9f, 1.0f}, false);
        AddQuad({5.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, {1.0f, 0.0f, 0.0f, 0.5f}, true);
        return object->AddComponent<CameraImage>();
    }

    engine::Engine& e() { return *engine_; }

    std::unique_ptr<engine::Engine> engine_;
    engine::Camera* camera_ = nullptr;
};

// A macro because GTEST_SKIP returns from the function it stands in, which must be the test body
// itself. Without arguments, Open falls back to the default size.
#define OPEN_OR_SKIP(...) \
    if (!Open(__VA_ARGS__)) GTEST_SKIP() << "no display with a GL 3.3 core context (run under xvfb-run)"

TEST_F(CaptureOnScreen, IsOpaqueWhereTheSceneIsDrawnAndTransparentOnTheBareBackground) {
    OPEN_OR_SKIP();
    BuildKnownScene();
    // One frame passes before the static capture call, so the new objects have been started and
    // drawn once.
    e().StepFixed();
    const engine::render::Image image = CameraImage::zzTransparencyCapture::captureScreenshot();
    ASSERT_EQ(image.Width(), kWidth);
    ASSERT_EQ(image.Height(), kHeight);
    EXPECT_TRUE(Near(ScreenPixel(image, kWidth / 2, kHeight / 2), {51, 153, 230, 255}));
    // Half opacity becomes alpha 128 (0.5 x 255, rounded) while red stays 255. The image therefore
    // holds straight alpha; colour premultiplied by alpha would read 128 here.
    EXPECT_TRUE(Near(ScreenPixel(image, 280, kHeight / 2), {255, 0, 0, 128}));
    // Two opposite corners, a point left of the blue square and one below it: all lie outside both
    // quads. The comparison is exact, since even a faint trace of the teal background would be
    // wrong.
    for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {20, kHeight / 2}, {kWidth / 2, 10}}) {
        EXPECT_EQ(ScreenPixel(image, x, y), (Rgba8{0, 0, 0, 0})) << x << ", " << y;
    }
    // The camera is left as the scene set it.
    EXPECT_EQ(camera_->settings.clear, engine::render::ClearMode::DepthOnly);
    EXPECT_EQ(camera_->settings.background, kSceneBackground);
    EXPECT_EQ(camera_->settings.target, nullptr);
}

TEST_F(CaptureOnScreen, TheSKeySavesTheNextNumberedCaptureAtTheEndOfTheFrame) {
    OPEN_OR_SKIP();
    ScratchFolder folder;
    // Stored before the scene is built, so the tool finds 2 when it starts. The stored number
    // names the next file, not the last one: the capture is Capture-2.png and the count then moves
    // to 3.
    engine::Prefs::Get().SetInt("Capture-", 2);
    CameraImage* tool = BuildKnownScene();
    e().StepFixed();
    Tap(e(), Key::S);
    EXPECT_EQ(tool->count, 3);
    // The exact list also shows that no temporary file stays behind and that one key press makes
    // one picture.
    ASSERT_EQ(folder.Files(), std::vector<std::string>{"Capture-2.png"});
    const auto saved = engine::render::LoadPng("Capture-2.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), kWidth);
    EXPECT_EQ(ScreenPixel(*saved, 0, 0), (Rgba8{0, 0, 0, 0}));
    EXPECT_TRUE(Near(ScreenPixel(*saved, kWidth / 2, kHeight / 2), {51, 153, 230, 255}));
    // Quitting must leave the stored number at 3, the value the next run starts from.
    e().NotifyApplicationQuit();
    EXPECT_EQ(engine::Prefs::Get().GetInt("Capture-"), 3);
}

TEST_F(CaptureOnScreen, AFailedWriteLeavesNoFileAndKeepsTheCount) {
    OPEN_OR_SKIP();
    ScratchFolder folder;
    CameraImage* tool = BuildKnownScene();
    tool->filename = "missing/Capture-";  // a folder that does not exist
    e().StepFixed();
    Tap(e(), Key::S);
    EXPECT_EQ(tool->count, 0);
    EXPECT_TRUE(folder.Files().empty());
    // The default of -1 tells a key that was never stored from one stored as 0, so a failed
    // capture must not touch the store at all.
    EXPECT_EQ(engine::Prefs::Get().GetInt("Capture-", -1), -1);
}

// The numbering goes on over scene loads, and a capture never replaces what has its name: a
// file, a folder or a link (whose target stays as it was).
TEST_F(CaptureOnScreen, CapturesGoOnOverSceneLoadsAndNeverReplaceAFile) {
    OPEN_OR_SKIP();
    ScratchFolder folder;
    CameraImage* tool = nullptr;
    // The builder runs again on each load and points tool at the new component; the one from the
    // earlier scene must not be used after that.
    e().scenes().Register("Scene", [&] { tool = BuildKnownScene(); });
    std::ofstream("Capture-1.png") << "an earlier capture";
    std::filesystem::create_directory("Capture-2.png");
    std::ofstream("victim") << "not a picture";
    std::filesystem::create_symlink("victim", "Capture-3.png");
    std::filesystem::create_symlink("victim", "Mac-0.png");
    // The first load captures to Capture-0.png and stores 1. The second starts at 1, finds 1, 2
    // and 3 taken by the file, the folder and the link, writes Capture-4.png and stores 5.
    for (int load = 0; load < 2; ++load) {
        e().LoadSceneNow("Scene");
        e().StepFixed();
        Tap(e(), Key::S);
        EXPECT_EQ(engine::Prefs::Get().GetInt("Capture-"), tool->count) << "stored as it grows";
    }
    // This tool has its own numbering and file prefix. The 320 x 240 window falls under the mac
    // preset, Mac-0.png is taken by the link, so the picture becomes Mac-1.png and the count 2.
    auto* shots = engine::GameObject::Create("tool")->AddComponent<ScreenCapture>();
    e().StepFixed();
    Tap(e(), Key::C);
    // Takes in the key release that Tap left in the queue; the count must still be 2 afterwards.
    e().StepFixed();
    EXPECT_EQ(shots->count, 2);
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"Capture-0.png", "Capture-1.png", "Capture-2.png",
                                                         "Capture-3.png", "Capture-4.png", "Mac-0.png", "Mac-1.png",
                                                         "victim"}));
    EXPECT_EQ(capture_testing::ReadText("Capture-1.png"), "an earlier capture");
    EXPECT_EQ(capture_testing::ReadText("victim"), "not a picture");
    // The names written by the tools must hold readable pictures; the taken names were checked
    // above for their old content.
    for (const char* picture : {"Capture-0.png", "Capture-4.png", "Mac-1.png"}) {
        EXPECT_TRUE(engine::render::LoadPng(picture)) << picture;
    }
}

TEST_F(CaptureOnScreen, TheCKeySavesTheScreenUnderThePresetName) {
    OPEN_OR_SKIP(2732, 2048);
    // A display may grant a smaller window than asked for. The preset follows from the size, so
    // the test is skipped when the size is not exact.
    if (engine::Screen::width() != 2732 || engine::Screen::height() != 2048) {
        GTEST_SKIP() << "the display cannot hold a 2732 x 2048 window";
    }
    ScratchFolder folder;
    // The store key carries the preset's full name, while the file name uses the shorter prefix
    // iPad.
    engine::Prefs::Get().SetInt("ScreenCapture-iPadPro", 7);
    BuildKnownScene();
    auto* tool = engine::GameObject::Create("tool")->AddComponent<ScreenCapture>();
    e().StepFixed();
    ASSERT_EQ(tool->type, ScreenType::iPadPro);
    Tap(e(), Key::C);
    EXPECT_EQ(tool->count, 8);
    // The camera's own capture tool is in this scene too, so a single file shows that it does not
    // answer the C key.
    ASSERT_EQ(folder.Files(), std::vector<std::string>{"iPad-7.png"});
    const auto saved = engine::render::LoadPng("iPad-7.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 2732);
    EXPECT_EQ(saved->Height(), 2048);
}

}  // namespace
