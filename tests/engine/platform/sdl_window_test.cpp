// Real windows: needs an X display (DISPLAY, or Xvfb to start a private one).
#include "engine/platform/sdl_platform.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "private_display.hpp"

namespace engine::platform {
namespace {

// One display for the whole test process, stopped at exit.
const engine::testing::PrivateDisplay& Display() {
    static const engine::testing::PrivateDisplay display;
    return display;
}

class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Display().available()) GTEST_SKIP() << "no X display and no Xvfb";
    }
};

TEST_F(SdlWindow, OpensAPortraitWindowWithAGl33CoreContext) {
    std::string error;
    auto platform = SdlPlatform::Create({}, &error);
    ASSERT_NE(platform, nullptr) << error;
    EXPECT_GE(platform->GlVersion(), 33);
    EXPECT_TRUE(platform->HasGraphics());
    EXPECT_EQ(SDL_GL_GetCurrentContext(), platform->GlContext());
    int profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);

    const Size drawable = platform->DrawableSize();
    const Size display = platform->DisplayResolution();
    EXPECT_GT(display.height, 0);
    EXPECT_NEAR(static_cast<double>(drawable.width) / drawable.height, 0.75, 0.01);
    EXPECT_LE(drawable.height, display.height);
    EXPECT_EQ(platform->SafeArea(), (PixelRect{0, 0, drawable.width, drawable.height}));
    EXPECT_TRUE(platform->MousePresent());
    platform->SwapBuffers();
}

// Under Xvfb the driver is Mesa's software renderer: the window draws without multisampling,
// and the window given up on the way never shows while the kept one does.
TEST_F(SdlWindow, ASoftwareRendererDrawsWithoutMultisampling) {
    auto platform = SdlPlatform::Create({});
    ASSERT_NE(platform, nullptr);
    const auto* renderer = reinterpret_cast<const char*>(
        reinterpret_cast<const unsigned char* (*)(unsigned int)>(SDL_GL_GetProcAddress("glGetString"))(0x1F01));
    ASSERT_NE(renderer, nullptr);
    if (std::string(renderer).find("llvmpipe") == std::string::npos) GTEST_SKIP() << "driver is " << renderer;
    int buffers = -1;
    int samples = -1;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    EXPECT_EQ(buffers, 0);
    EXPECT_EQ(samples, 0);
    EXPECT_NE(SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_EQ(platform->RendererName(), renderer);
    EXPECT_TRUE(platform->SoftwareRenderer());

    auto hidden = SdlPlatform::Create({.visible = false});
    ASSERT_NE(hidden, nullptr);
    EXPECT_NE(SDL_GetWindowFlags(hidden->Window()) & SDL_WINDOW_HIDDEN, 0u);
}

// Told that the last run drew on a software renderer, or on a first run by the screen's driver
// (Mesa names its renderer before any context exists), the platform asks for the plain window
// first and keeps it while a software renderer draws it, whichever one that is now: one window
// made instead of two (SDL numbers every window it makes). After a run on another renderer the
// multisampled window comes first again; without multisampling asked for, nothing changes.
TEST_F(SdlWindow, AfterARunOnASoftwareRendererThePlainWindowComesFirst) {
    auto first = SdlPlatform::Create({.visible = false});
    ASSERT_NE(first, nullptr);
    if (!first->SoftwareRenderer()) GTEST_SKIP() << "driver is " << first->RendererName();
    const struct {
        const char* lastRenderer;
        int multisamples;
        Uint32 windowsMade;
    } cases[] = {
        {"", 4, 1},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4, 2},
        {"llvmpipe (an older LLVM)", 4, 1},
        {"softpipe", 4, 1},
        {"llvmpipe", 0, 1},
    };
    Uint32 last = SDL_GetWindowID(first->Window());
    for (const auto& c : cases) {
        auto platform = SdlPlatform::Create({.visible = false, .multisamples = c.multisamples,
                                             .lastRenderer = c.lastRenderer});
        ASSERT_NE(platform, nullptr) << c.lastRenderer;
        const Uint32 id = SDL_GetWindowID(platform->Window());
        EXPECT_EQ(id - last, c.windowsMade) << "last renderer '" << c.lastRenderer << "'";
        last = id;
        int samples = -1;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        EXPECT_EQ(samples, 0) << c.lastRenderer;
        EXPECT_EQ(platform->RendererName(), first->RendererName());
    }
}

TEST_F(SdlWindow, WindowedResolutionResizesTheDrawable) {
    auto platform = SdlPlatform::Create({});
    ASSERT_NE(platform, nullptr);
    platform->SetWindowedResolution(615, 820);
    for (int i = 0; i < 50 && platform->DrawableSize() != Size{615, 820}; ++i) {
        platform->PumpEvents({});
        SDL_Delay(10);
    }
    EXPECT_EQ(platform->DrawableSize(), (Size{615, 820}));
    EXPECT_FALSE(platform->QuitRequested());

    // A close request put on the real queue comes back as a quit request.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    platform->PumpEvents({});
    EXPECT_TRUE(platform->QuitRequested());
}

TEST_F(SdlWindow, SleepSettingReachesSdl) {
    auto platform = SdlPlatform::Create({});
    ASSERT_NE(platform, nullptr);
    platform->SetSleepTimeout(kSleepNever);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    platform->SetSleepTimeout(kSleepSystemSetting);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    EXPECT_EQ(platform->SleepTimeout(), kSleepSystemSetting);
}

// A driver without GL 3.3 (Mesa told to offer 3.0 at most) fails cleanly too.
class SdlWindowDeathTest : public SdlWindow {};

TEST_F(SdlWindowDeathTest, NoGl33ContextFailsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
            std::string error;
            auto platform = SdlPlatform::Create({}, &error);
            std::exit(platform == nullptr && !error.empty() ? 1 : 0);
        },
        ::testing::ExitedWithCode(1), "cannot create an OpenGL 3.3 core context");
}

// Without any display the program must fail cleanly: one error line and a null result.
TEST(SdlNoDisplayDeathTest, NoDisplayFailsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_VIDEODRIVER", "x11", 1);
            std::string error;
            auto platform = SdlPlatform::Create({}, &error);
            std::exit(platform == nullptr && !error.empty() ? 1 : 0);
        },
        ::testing::ExitedWithCode(1), "cannot open a window: no display available");
}

}  // namespace
}  // namespace engine::platform
