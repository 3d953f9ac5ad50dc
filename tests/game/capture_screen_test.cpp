/*
 * Tests how the screen capture tool picks its preset, names its files and keeps its count, on a
 * platform without a real window. A test makes an engine, sets the screen size and stored count as
 * needed, and only then starts the tool, because the preset and the count are taken when it
 * starts. The count lives in three places that must agree after a capture or reset: the component,
 * the static process count and the preference store. A process count of 0 counts as unset and lets
 * the store decide.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/engine.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/platform_system.hpp"
#include "capture_support.hpp"
#include "tools/screen_capture.hpp"

using capture_testing::Tap;
using engine::input::Key;

namespace {

// Clears the static count on both sides of a test, so neither an earlier test nor this one leaks a
// number into the next. The store is in memory, so nothing reaches the user's real preferences.
class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Install(engine::KeyValueStore::OpenInMemory());
        ScreenCapture::_count = 0;
    }
    void TearDown() override {
        ScreenCapture::_count = 0;
        engine::Prefs::Install(nullptr);
    }

    // Needs a living engine whose platform is the null one; the reference cast throws
    // std::bad_cast for another kind, which fails the test at once.
    static void SetScreen(int width, int height) {
        auto& platform = dynamic_cast<engine::platform::NullPlatform&>(engine::PlatformSystem::platform());
        platform.SetScreenSize({width, height});
    }
    // A tool on a fresh object, through its first frame.
    static ScreenCapture* StartTool(engine::Engine& e) {
        auto* tool = engine::GameObject::Create("tool")->AddComponent<ScreenCapture>();
        e.StepFixed();
        return tool;
    }
    static engine::KeyValueStore& store() { return engine::Prefs::Get(); }
};

TEST_F(ScreenCaptureTest, ClassifiesTheScreenOnceBeforeItsFirstFrame) {
    struct Row {
        int width, height;
        ScreenType type;
    };
    // The longer side decides, and equal sides give Icon whatever their length. So 3000 x 2688 is
    // mac although 2688 alone would match iPhoneX, 960 x 2000 is mac although 960 would match
    // iPhone4, and 960 x 960 is Icon.
    const Row rows[] = {
        {960, 640, ScreenType::iPhone4},       {640, 960, ScreenType::iPhone4},
        {2688, 1242, ScreenType::iPhoneX},     {1242, 2688, ScreenType::iPhoneX},
        {2208, 1242, ScreenType::iPhone6Plus}, {1242, 2208, ScreenType::iPhone6Plus},
        {2732, 2048, ScreenType::iPadPro},     {2048, 2732, ScreenType::iPadPro},
        {1920, 1080, ScreenType::mac},         {768, 1024, ScreenType::mac},
        {3000, 2688, ScreenType::mac},  // wide: only the width counts
        {960, 2000, ScreenType::mac},   // tall: only the height counts
        {1024, 1024, ScreenType::Icon},        {960, 960, ScreenType::Icon},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.width << " x " << row.height);
        // A new engine for each row, since a tool keeps the preset it found at its start.
        engine::Engine e;
        SetScreen(row.width, row.height);
        ScreenCapture* tool = StartTool(e);
        EXPECT_EQ(tool->type, row.type);
        EXPECT_EQ(tool->filename, "ScreenCapture-" + std::string(ToString(row.type)));
        EXPECT_EQ(tool->resoluation, glm::vec2(row.width, row.height));

        // The added 1 makes even the square rows change: 1024 x 1024 becomes 1025 x 1024, which
        // would be mac if it were classified again, yet the preset must stay Icon.
        SetScreen(row.height + 1, row.width);  // a turned screen refreshes the size, not the preset
        e.StepFixed();
        EXPECT_EQ(tool->type, row.type);
        EXPECT_EQ(tool->resoluation, glm::vec2(row.height + 1, row.width));
    }
}

TEST_F(ScreenCaptureTest, NamesFilesByPresetAndNumber) {
    struct Row {
        ScreenType type;
        int number;
        const char* file;
    };
    // The plus sign in "i6+" takes the place of the dash, so number 11 gives i6+11.png. Numbers
    // are not padded with zeros.
    const Row rows[] = {
        {ScreenType::iPhone4, 0, "i4-0.png"},     {ScreenType::iPhoneX, 3, "iX-3.png"},
        {ScreenType::iPhone6Plus, 0, "i6+0.png"}, {ScreenType::iPhone6Plus, 11, "i6+11.png"},
        {ScreenType::iPadPro, 7, "iPad-7.png"},   {ScreenType::Icon, 12, "Icon-12.png"},
        {ScreenType::mac, 1, "Mac-1.png"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ScreenCapture::CaptureFileName(row.type, row.number), row.file) << ToString(row.type);
    }
}

TEST_F(ScreenCaptureTest, EachCaptureAdvancesTheCountAndTheProcessCount) {
    engine::Engine e;
    SetScreen(2732, 2048);
    store().SetInt("ScreenCapture-iPadPro", 7);
    ScreenCapture* tool = StartTool(e);
    ASSERT_EQ(tool->type, ScreenType::iPadPro);
    EXPECT_EQ(tool->count, 7);
    Tap(e, Key::C);
    EXPECT_EQ(tool->count, 8);
    // The static count was 0 and still ends at 8: it takes over the tool's count rather than
    // counting captures by itself.
    EXPECT_EQ(ScreenCapture::_count, 8);
}

TEST_F(ScreenCaptureTest, ANegativeStoredCountStartsAtZero) {
    engine::Engine e;
    // No screen size is set here, so the test relies on the null platform's default size falling
    // under mac; the same holds for the tests below that use this key.
    store().SetInt("ScreenCapture-mac", -5);
    ScreenCapture* tool = StartTool(e);
    EXPECT_EQ(tool->count, 0);
    Tap(e, Key::C);
    EXPECT_EQ(tool->count, 1);
}

TEST_F(ScreenCaptureTest, EveryCaptureAndResetIsStoredAtOnce) {
    engine::Engine e;
    store().SetInt("ScreenCapture-mac", 4);
    ScreenCapture* tool = StartTool(e);
    Tap(e, Key::C);
    ASSERT_EQ(tool->count, 5);
    // Read straight after the key press, without a quit or scene change in between, so a crash
    // later on could not lose the number.
    EXPECT_EQ(store().GetInt("ScreenCapture-mac"), 5);
    Tap(e, Key::Q);
    EXPECT_EQ(tool->count, 0);
    EXPECT_EQ(ScreenCapture::_count, 0);
    EXPECT_EQ(store().GetInt("ScreenCapture-mac"), 0);
    Tap(e, Key::C);
    EXPECT_EQ(store().GetInt("ScreenCapture-mac"), 1);
}

// The largest count wraps to 0 instead of overflowing into a negative file number.
TEST_F(ScreenCaptureTest, TheLargestCountWrapsToZero) {
    engine::Engine e;
    // A huge stored count is accepted as it is, unlike a negative one, so the wrap has to happen
    // at the capture.
    store().SetInt("ScreenCapture-mac", INT_MAX);
    ScreenCapture* tool = StartTool(e);
    ASSERT_EQ(tool->count, INT_MAX);
    Tap(e, Key::C);
    EXPECT_EQ(tool->count, 0);
    EXPECT_EQ(store().GetInt("ScreenCapture-mac"), 0);
}

TEST_F(ScreenCaptureTest, TheProcessCountOutlivesSceneLoadsUntilReset) {
    engine::Engine e;
    ScreenCapture* tool = nullptr;
    // The lambda holds tool by reference and sets it again on each load, so the checks below read
    // the component of the current scene.
    e.scenes().Register("Scene", [&tool] { tool = engine::GameObject::Create("tool")->AddComponent<ScreenCapture>(); });
    e.LoadSceneNow("Scene");
    e.StepFixed();
    Tap(e, Key::C);
    Tap(e, Key::C);
    ASSERT_EQ(tool->count, 2);

    store().SetInt("ScreenCapture-mac", 9);  // not read while the process count is set
    e.scenes().Load("Scene");
    // Two frames give the requested load time to take effect and the new tool its first frame;
    // LoadSceneNow above needs just one.
    e.StepFixed();
    e.StepFixed();
    EXPECT_EQ(tool->count, 2);

    Tap(e, Key::Q);  // back to 0, stored: the next scene reads the store again
    store().SetInt("ScreenCapture-mac", 9);
    e.scenes().Load("Scene");
    e.StepFixed();
    e.StepFixed();
    // The reset left the process count at 0, so this scene's tool reads 9 from the store and hands
    // it on to the process count.
    EXPECT_EQ(tool->count, 9);
    EXPECT_EQ(ScreenCapture::_count, 9);
}

}  // namespace
