// The GL driver loaded ahead on a thread: each case runs in a fresh process (a death test), so
// nothing an earlier window loaded counts. Needs an X display (DISPLAY, or Xvfb).
#include "engine/platform/gl_driver_warm_up.hpp"

#include <gtest/gtest.h>

#include <link.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/platform/sdl_platform.hpp"
#include "private_display.hpp"

namespace engine::platform {
namespace {

const engine::testing::PrivateDisplay& Display() {
    static const engine::testing::PrivateDisplay display;
    return display;
}

// Whether a loaded library's path holds `part`.
bool Loaded(const char* part) {
    struct Search {
        const char* part;
        bool found;
    } search{part, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& s = *static_cast<Search*>(data);
            if (info->dlpi_name != nullptr && std::string(info->dlpi_name).find(s.part) != std::string::npos) s.found = true;
            return 0;
        },
        &search);
    return search.found;
}

// GLX's vendor libraries (Mesa's, NVIDIA's ...) are named so; the program links none itself.
constexpr const char* kGlxVendor = "libGLX_";
constexpr int kLoaded = 1;
constexpr int kNotLoaded = 2;

TEST(GlDriverWarmUpDeathTest, LoadsTheScreensGlDriverWithoutAWindow) {
    if (!Display().available()) GTEST_SKIP() << "no X display and no Xvfb";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (Loaded(kGlxVendor)) std::exit(0);
            bool loaded = false;
            {
                const GlDriverWarmUp warmUp;
                // Waits for the thread's work to show, however slow the machine; the thread
                // has ended when the warm-up goes (no exit while it still runs).
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!(loaded = Loaded(kGlxVendor)) && std::chrono::steady_clock::now() < giveUp) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
            std::exit(loaded ? kLoaded : kNotLoaded);
        },
        ::testing::ExitedWithCode(kLoaded), "");
}

// The name the driver gives before any window exists is the one a window's context reports.
// Mesa's drivers, the software renderers among them, name it; others may not.
TEST(GlDriverWarmUpDeathTest, NamesTheRendererAWindowsContextReports) {
    if (!Display().available()) GTEST_SKIP() << "no X display and no Xvfb";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string named;
            {
                GlDriverWarmUp warmUp;
                named = warmUp.RendererName();
            }
            const auto window = SdlPlatform::Create({.visible = false});
            if (window == nullptr) std::exit(3);
            std::fprintf(stderr, "named '%s', the context reports '%s'\n", named.c_str(), window->RendererName().c_str());
            const bool unnamedElsewhere = named.empty() && !window->SoftwareRenderer();
            std::exit(named == window->RendererName() || unnamedElsewhere ? kLoaded : kNotLoaded);
        },
        ::testing::ExitedWithCode(kLoaded), "");
}

TEST(GlDriverWarmUpDeathTest, WithoutADisplayItLoadsNoDriverAndEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            std::string named = "?";
            {
                GlDriverWarmUp warmUp;
                named = warmUp.RendererName();
            }
            std::exit(!Loaded(kGlxVendor) && named.empty() ? kNotLoaded : kLoaded);
        },
        ::testing::ExitedWithCode(kNotLoaded), "");
}

}  // namespace
}  // namespace engine::platform
