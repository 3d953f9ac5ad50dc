/*
 * Opens a hidden SDL window with a GL 3.3 core context and ties it to the life of a test suite.
 * SetUpTestSuite makes the window first and the renderer second, because the renderer needs a
 * current context, and TearDownTestSuite deletes them in the opposite order. Between the two, each
 * test gets the shared pair and a log capture of its own.
 */
#include "gl_window.hpp"

#include <SDL.h>

#include <cstdlib>

#include "support/keep_gl_driver.hpp"

namespace engine::render::testing {

std::unique_ptr<GlWindow> GlWindow::Open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    sanitizer_support::KeepGlDriverLoaded();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The constructor is private, so make_unique cannot call it. From here on an early return runs
    // the destructor, which frees whatever part was made.
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->window_ = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                       height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window->window_) return nullptr;
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) return nullptr;
    SDL_GL_MakeCurrent(window->window_, window->context_);
    return window;
}

// The video subsystem and the GL driver stay loaded to the end of the process (see
// keep_gl_driver.hpp).
GlWindow::~GlWindow() {
    // The context goes before the window it was made for; either may be null after a failed Open.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 GlWindow::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

GlWindow* RendererTest::window = nullptr;
Renderer* RendererTest::renderer = nullptr;

void RendererTest::SetUpTestSuite() {
    // On failure both pointers stay null, and SetUp turns that into a skip.
    window = GlWindow::Open(320, 240).release();
    if (window) renderer = Renderer::Create().release();
}

void RendererTest::TearDownTestSuite() {
    delete renderer;
    renderer = nullptr;
    delete window;
    window = nullptr;
}

void RendererTest::SetUp() {
    if (!window || !renderer) GTEST_SKIP() << "no display with GL 3.3 core (run under xvfb-run)";
    renderer->SetScreenSize(window->DrawableSize());
    log = std::make_unique<LogCapture>();
}

void RendererTest::TearDown() {
    // A skipped test still reaches TearDown, with no capture made.
    if (!log) return;
    EXPECT_TRUE(log->lines.empty()) << ::testing::PrintToString(log->lines);
    log.reset();
}

::testing::AssertionResult NearColor(Rgba8 actual, Rgba8 expected, int tolerance) {
    // Channels are subtracted as int, so 3 against 5 gives -2 and passes a tolerance of 2 instead
    // of wrapping.
    const bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ", " << int(actual.a) << "), expected ("
                                         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
                                         << ", " << int(expected.a) << ")";
}

}  // namespace engine::render::testing
