#pragma once
// A small SDL window with a GL 3.3 core context for renderer tests, and a fixture
// that opens one per test suite (skipping the tests when no display is available:
// run them under `xvfb-run -s "-screen 0 1080x1440x24"`).
#include <gtest/gtest.h>

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/renderer.hpp"
#include "log_capture.hpp"

struct SDL_Window;

namespace engine::render::testing {

class GlWindow {
public:
    // nullptr when there is no display or no GL 3.3 core context.
    static std::unique_ptr<GlWindow> Open(int width, int height);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    glm::ivec2 DrawableSize() const;
    void Swap();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

// Opens a window and a renderer for the suite; each test fails on any warning or
// error the engine logs (GL errors included).
class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static GlWindow* window;
    static Renderer* renderer;
    std::unique_ptr<LogCapture> log;
};

// A pixel by screen position: x from the left, y from the bottom.
inline Rgba8 PixelAt(const Image& image, int x, int y) { return image.At(x, image.Height() - 1 - y); }

// True when every channel is within `tolerance` of `expected`.
::testing::AssertionResult NearColor(Rgba8 actual, Rgba8 expected, int tolerance = 2);

}  // namespace engine::render::testing
