/*
 * Checks the capture tools without drawing a picture: the arithmetic that recovers transparency,
 * the numbering of files, and the way tools attach to cameras and scenes. The tools start from a
 * counter in the preference store, so tests write a value there before making a tool. Key presses
 * go through a running engine, and file checks work in a scratch folder. Each tool class keeps its
 * capture camera in static state, so the order in which tools are made matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "capture_support.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/camera.hpp"
#include "tools/camera_image.hpp"
#include "tools/camera_snapshot.hpp"
#include "tools/capture_counter.hpp"
#include "tools/capture_tools_system.hpp"
#include "tools/screen_capture.hpp"
#include "tools/tmp_config.hpp"

using capture_testing::ScratchFolder;
using capture_testing::Tap;
using engine::input::Key;
using engine::render::Color;

namespace {

// Opens the pixel maths of the capture to the tests.
struct PixelMaths : CameraImage::zzTransparencyCapture {
    using CameraImage::zzTransparencyCapture::getAlpha;
    using CameraImage::zzTransparencyCapture::getColor;
};

::testing::AssertionResult NearColor(const Color& actual, const Color& expected) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[i]) > 1e-5f) {
            return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                                 << ", " << actual.a << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(TransparencyPixels, RecoverColourAndCoverageFromTheTwoRenders) {
    struct Row {
        const char* what;
        Color onBlack, onWhite, expected;
    };
    // Coverage is 1 - (white - black), and the colour is the black render divided by it. For the
    // grey row that is 1 - (0.875 - 0.125) = 0.25 and 0.125 / 0.25 = 0.5. Pure background has
    // coverage 0, where the division is undefined, and must come out as all zeros.
    const Row rows[] = {
        {"opaque", {0.2f, 0.4f, 0.6f, 1.0f}, {0.2f, 0.4f, 0.6f, 1.0f}, {0.2f, 0.4f, 0.6f, 1.0f}},
        {"half-covered red", {0.5f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.5f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.5f}},
        {"quarter-covered grey", {0.125f, 0.125f, 0.125f, 1.0f}, {0.875f, 0.875f, 0.875f, 1.0f},
         {0.5f, 0.5f, 0.5f, 0.25f}},
        {"pure background", {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {"half-covered green", {0.0f, 0.5f, 0.0f, 1.0f}, {0.5f, 1.0f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.5f}},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(NearColor(PixelMaths::getColor(row.onBlack, row.onWhite), row.expected)) << row.what;
    }
    EXPECT_FLOAT_EQ(PixelMaths::getAlpha(0.25f, 0.75f), 0.5f);
}

class CameraCaptureTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Install(engine::KeyValueStore::OpenInMemory()); }
    void TearDown() override { engine::Prefs::Install(nullptr); }

    template <typename Tool>
    static Tool* ToolOnCamera(const char* name = "Main Camera") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::Camera>()->isMain = true;
        return object->AddComponent<Tool>();
    }
    static engine::KeyValueStore& store() { return engine::Prefs::Get(); }
};

TEST_F(CameraCaptureTest, BothToolsReadTheSharedCounterAndNeverStartBelowZero) {
    for (int stored : {-5, 0, 3}) {
        SCOPED_TRACE(stored);
        engine::Engine e;
        // The counter is read when a tool is made, so the value must be stored first. Both tools
        // use the same key: a stored 3 gives both 3, and -5 gives both 0.
        store().SetInt("Capture-", stored);
        auto* image = ToolOnCamera<CameraImage>();
        auto* snapshot = ToolOnCamera<CameraSnapshot>();
        EXPECT_EQ(image->filename, "Capture-");
        EXPECT_EQ(snapshot->filename, "Capture-");
        EXPECT_EQ(image->count, std::max(stored, 0));
        EXPECT_EQ(snapshot->count, std::max(stored, 0));
    }
}

TEST_F(CameraCaptureTest, EachToolNameCapturesItsOwnCamera) {
    engine::Engine e;
    auto* image = ToolOnCamera<CameraImage>("first");
    auto* snapshot = ToolOnCamera<CameraSnapshot>("second");
    EXPECT_EQ(CameraImage::zzTransparencyCapture::lCamera.get(), image->gameObject().GetComponent<engine::Camera>());
    EXPECT_EQ(CameraSnapshot::zzTransparencyCapture::lCamera.get(),
              snapshot->gameObject().GetComponent<engine::Camera>());
    // The camera is held per tool class and not per instance. A second CameraImage therefore
    // replaces the first one's camera, while the one held for CameraSnapshot stays as it was.
    ToolOnCamera<CameraImage>("third");  // the last one made decides
    EXPECT_EQ(CameraImage::zzTransparencyCapture::lCamera->gameObject().name(), "third");
    EXPECT_EQ(CameraSnapshot::zzTransparencyCapture::lCamera->gameObject().name(), "second");
}

TEST_F(CameraCaptureTest, ResetIsStoredAtOnce) {
    engine::Engine e;
    store().SetInt("Capture-", 3);
    auto* tool = ToolOnCamera<CameraImage>();
    // One frame passes before the key is pressed, so the tool is already running when Q arrives.
    e.StepFixed();
    Tap(e, Key::Q);
    EXPECT_EQ(tool->count, 0);
    EXPECT_EQ(store().GetInt("Capture-"), 0);
}

TEST(CaptureNumbers, CountOnWithoutOverflowAndPassOverTakenNames) {
    // The largest int goes back to 0, because adding one to it would be undefined behaviour. A
    // negative count also continues at 0, not at its successor.
    const std::pair<int, int> next[] = {{0, 1}, {41, 42}, {INT_MAX - 1, INT_MAX}, {INT_MAX, 0}, {-7, 0}};
    for (const auto& [count, after] : next) EXPECT_EQ(tools::NextCount(count), after) << count;
    ScratchFolder folder;
    for (const char* taken : {"f-3.png", "f-4.png", "f-2147483647.png"}) std::ofstream(taken) << "taken";
    // A check that follows links would report this name as free, since the target does not exist,
    // and a capture would then write through the link.
    std::filesystem::create_symlink("nowhere", "f-0.png");  // a link takes its name even when dangling
    const auto file = [](int n) { return "f-" + std::to_string(n) + ".png"; };
    EXPECT_EQ(tools::FirstFreeNumber(3, file), 5);
    EXPECT_EQ(tools::FirstFreeNumber(2, file), 2);
    // The search wraps round: 2147483647 is taken, the next number is 0, which the link holds, and
    // 1 is free.
    EXPECT_EQ(tools::FirstFreeNumber(INT_MAX, file), 1);
}

TEST_F(CameraCaptureTest, ACaptureThatCannotBeDrawnWritesNothingAndKeepsTheCount) {
    ScratchFolder folder;
    std::vector<std::string> warnings;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        // The text is only a view, so it is copied into the vector to outlast the call. Info lines
        // are left out so that the last entry is a warning or worse.
        if (level != engine::LogLevel::Info) warnings.emplace_back(text);
    });
    {
        engine::Engine e;  // headless: there is no renderer
        store().SetInt("Capture-", 2);
        auto* tool = ToolOnCamera<CameraImage>();
        e.StepFixed();
        Tap(e, Key::S);
        // A failed capture does not use up its number, so the next successful one can still become
        // number 2.
        EXPECT_EQ(tool->count, 2);
    }
    // The sink refers to the local vector, so it is removed before the test returns. It stays
    // until the engine is gone, so messages from the shutdown are caught as well.
    engine::Log::SetSink({});
    EXPECT_TRUE(folder.Files().empty());
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("Capture-2.png"), std::string::npos) << warnings.back();
}

TEST_F(CameraCaptureTest, TmpConfigIsOneSurvivingInstanceThatSetsThirtyFramesPerSecond) {
    engine::Engine e;
    // Starting from 60 makes the later 30 the work of Setup and not a value that was there
    // already.
    e.time().targetFrameRate = 60;
    e.scenes().Register("Empty", [] {});
    TmpConfig* config = TmpConfig::Setup();
    EXPECT_EQ(e.time().targetFrameRate, 30);
    EXPECT_EQ(config->gameObject().name(), "TmpConfig");
    EXPECT_EQ(TmpConfig::share(), config);
    // Loading a scene clears away ordinary objects, so finding the same instance afterwards shows
    // that it was kept across the change.
    e.LoadSceneNow("Empty");
    EXPECT_EQ(TmpConfig::share(), config);
}

TEST_F(CameraCaptureTest, TheToolSystemEquipsEveryLoadedScene) {
    engine::Engine e;
    e.AddSystem(std::make_unique<tools::CaptureToolsSystem>());
    engine::Camera* camera = nullptr;
    e.scenes().Register("Plain", [&camera] {
        engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
        // Each load writes the new camera to the outer variable, so the checks after the second
        // load do not touch a camera from the first. The UI camera is made first and is not main,
        // which rules out a tool that simply takes the first camera.
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->isMain = true;
    });
    e.scenes().Register("Placed", [] {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->AddComponent<engine::Camera>();
        object->AddComponent<CameraSnapshot>();
    });
    // Counts the tools on the shared object and returns 0 if that object is missing, so a failure
    // shows up as a wrong number and not as a null access.
    const auto screenTools = [] {
        engine::GameObject* object = engine::GameObject::Find(tools::CaptureToolsSystem::kObjectName);
        return object ? object->GetComponents<ScreenCapture>().size() : 0u;
    };

    // The second load would expose a tool added again to an object that survived the first one.
    // Two steps after each load would likewise show a tool being added every frame.
    for (int load = 0; load < 2; ++load) {
        e.LoadSceneNow("Plain");
        e.StepFixed();
        e.StepFixed();
        ASSERT_NE(camera->gameObject().GetComponent<CameraImage>(), nullptr);
        EXPECT_EQ(camera->gameObject().GetComponents<CameraImage>().size(), 1u);
        EXPECT_EQ(CameraImage::zzTransparencyCapture::lCamera.get(), camera);
        EXPECT_EQ(engine::GameObject::Find("UI Camera")->GetComponent<CameraImage>(), nullptr);
        EXPECT_EQ(screenTools(), 1u);
        EXPECT_TRUE(engine::GameObject::Find("TmpConfig"));
    }

    e.LoadSceneNow("Placed");
    e.StepFixed();
    engine::GameObject* placed = engine::GameObject::Find("Camera");
    // The camera here carries a snapshot tool from the start, and that is enough for the system to
    // leave it alone: no second kind of tool is added and the first is not doubled.
    EXPECT_EQ(placed->GetComponent<CameraImage>(), nullptr);  // it keeps the tool it has
    EXPECT_EQ(placed->GetComponents<CameraSnapshot>().size(), 1u);
    EXPECT_EQ(screenTools(), 1u);
}

}  // namespace
