#include "engine/platform/sdl_platform.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstring>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/display_presence.hpp"
#include "engine/platform/gl_driver_warm_up.hpp"
#include "engine/platform/system_language.hpp"
#include "engine/platform/url.hpp"
#include "engine/platform/window_fit.hpp"

namespace engine::platform {
namespace {

#ifdef __EMSCRIPTEN__
// The browser's WebGL 2 is OpenGL ES 3.0.
constexpr int kWantedGlVersion = 30;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr int kGlFlags = 0;
#else
constexpr int kWantedGlVersion = 33;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr int kGlFlags = SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG;
#endif

std::unique_ptr<SdlPlatform> Fail(const std::string& message, std::string* error) {
    Log::Error(message);
    if (error != nullptr) *error = message;
    return nullptr;
}

void SetHints() {
    // The gesture recogniser simulates fingers from the mouse itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The Android back button arrives as a key and acts as Escape.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

void SetGlAttributes(int multisamples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kWantedGlVersion / 10);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kWantedGlVersion % 10);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, kGlFlags);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 0 ? multisamples : 0);
}

Size FirstWindowSize(const WindowOptions& options) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return options.size;
    return FitWindowToDisplay(options.size, {usable.w, usable.h});
}

// Hidden until its context is known to be the one kept, so a window given up never flashes.
Uint32 WindowFlags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    return flags;
}

int ContextVersion() {
    int major = 0;
    int minor = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    return major * 10 + minor;
}

// The driver's own description, read without a GL loader (the renderer brings its own).
std::string GlString(unsigned int name) {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get != nullptr ? get(name) : nullptr;
    return text != nullptr ? reinterpret_cast<const char*>(text) : "unknown";
}
constexpr unsigned int kGlRenderer = 0x1F01;
constexpr unsigned int kGlVersionString = 0x1F02;

// Drivers that draw on the CPU, where multisampling costs about a third of every frame.
bool IsSoftwareRenderer(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (renderer.find(name) != std::string::npos) return true;
    }
    return false;
}

// Whether the multisampling to ask for is worth its cost. A browser masks the driver's name and
// keeps the first context a canvas is given, so there the page tells beforehand (game.js looks
// at a test canvas) whether the browser draws on the CPU.
int WorthwhileMultisamples(int wanted) {
#ifdef __EMSCRIPTEN__
    if (EM_ASM_INT({ return Module.softwareRenderer ? 1 : 0; }) != 0) {
        Log::Info("drawing without multisampling: the browser draws on the CPU");
        return 0;
    }
#endif
    return wanted;
}

// The software renderer to ask for the plain window first on, if any: the last run's renderer,
// or on a start that knows none (a first run) the one the screen's driver names.
std::string ExpectedSoftwareRenderer(const WindowOptions& options, GlDriverWarmUp& warmUp) {
    std::string renderer = options.lastRenderer.empty() ? warmUp.RendererName() : options.lastRenderer;
    return IsSoftwareRenderer(renderer) ? renderer : std::string();
}

void UseSwapInterval() {
    // Adaptive sync where offered, otherwise none: the frame pacer holds the rate.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(0);
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowOptions& options, std::string* error) {
    if (const std::string missing = MissingDisplay(ProcessEnvironment); !missing.empty()) {
        return Fail("cannot open a window: " + missing, error);
    }
    // The GL driver loads on a thread of its own meanwhile, until the window and its context exist.
    GlDriverWarmUp warmUp;
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Fail(std::string("cannot open a window: no display available (") + SDL_GetError() +
                        ")",
                    error);
    }
    const Size size = FirstWindowSize(options);
    std::string failure;
    // Try with the wanted multisampling first, then without: some drivers offer no such visual,
    // and a software renderer keeps its frame rate better without. After a run on a software
    // renderer, or where the screen's driver names one, the plain window comes first, kept when
    // a software renderer draws it.
    const int multisamples = WorthwhileMultisamples(options.multisamples);
    const std::string expected = multisamples > 0 ? ExpectedSoftwareRenderer(options, warmUp) : std::string();
    const bool plainFirst = !expected.empty();
    std::vector<int> attempts = multisamples > 0 ? std::vector<int>{multisamples, 0} : std::vector<int>{0};
    if (plainFirst) attempts.insert(attempts.begin(), 0);
    for (std::size_t attempt = 0; attempt < attempts.size(); ++attempt) {
        const int samples = attempts[attempt];
        SetGlAttributes(samples);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                              WindowFlags(options));
        if (window == nullptr) {
            failure = std::string("cannot open a window: ") + SDL_GetError();
        } else if (SDL_GLContext context = SDL_GL_CreateContext(window); context == nullptr) {
            failure = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
            SDL_DestroyWindow(window);
        } else if (const int version = ContextVersion(); version < kWantedGlVersion) {
            failure = Log::Format("cannot create an OpenGL 3.3 core context: the driver gave ",
                                  version / 10, ".", version % 10);
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window);
        } else if (std::string renderer = GlString(kGlRenderer);
                   plainFirst && attempt == 0 && !IsSoftwareRenderer(renderer)) {
            Log::Info(Log::Format("the renderer is ", renderer, ", not ", expected, ": asking for multisampling again"));
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window);
        } else if (samples > 0 && IsSoftwareRenderer(renderer)) {
            Log::Info(Log::Format("drawing without multisampling on the software renderer ", renderer));
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window);
        } else {
            if (plainFirst && attempt == 0) {
                Log::Info(Log::Format("drawing without multisampling on the software renderer ", renderer,
                                      options.lastRenderer.empty() ? ", as the screen's driver named it"
                                                                   : ", as the last run did"));
            }
            if (options.visible) SDL_ShowWindow(window);
            return std::unique_ptr<SdlPlatform>(new SdlPlatform(window, context, version, std::move(renderer)));
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Fail(failure, error);
}

SdlPlatform::SdlPlatform(SDL_Window* window, SDL_GLContext context, int glVersion, std::string renderer)
    : window_(window),
      context_(context),
      glVersion_(glVersion),
      renderer_(std::move(renderer)),
      system_(std::strcmp(SDL_GetPlatform(), "Android") == 0 ? OperatingSystem::Android
                                                              : OperatingSystem::Other),
      language_(DetectSystemLanguage()) {
    UseSwapInterval();
    const Size window_size = WindowSize();
    const Size drawable = DrawableSize();
    Log::Info(Log::Format("window ", window_size.width, "x", window_size.height, ", drawable ",
                          drawable.width, "x", drawable.height, ", GL ",
                          GlString(kGlVersionString), " on ", renderer_));
}

bool SdlPlatform::SoftwareRenderer() const { return IsSoftwareRenderer(renderer_); }

SdlPlatform::~SdlPlatform() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPlatform::SetIcon(int width, int height, const unsigned char* rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning(std::string("window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

Size SdlPlatform::WindowSize() const {
    Size size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

Size SdlPlatform::DrawableSize() const {
    Size size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

Size SdlPlatform::DisplayResolution() const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode mode{};
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return DrawableSize();
    return {mode.w, mode.h};
}

void SdlPlatform::SetWindowedResolution(int width, int height) {
#ifdef __EMSCRIPTEN__
    // In a browser the page sizes the canvas to the viewport, in either orientation.
    static_cast<void>(width);
    static_cast<void>(height);
    return;
#endif
    if (width <= 0 || height <= 0) return;
    // The request is in drawable pixels; the window is sized in points.
    const Size window = WindowSize();
    const Size drawable = DrawableSize();
    const double scale = drawable.width > 0 ? static_cast<double>(window.width) / drawable.width
                                            : 1.0;
    SDL_SetWindowFullscreen(window_, 0);
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window_);
    SDL_SetWindowSize(window_, static_cast<int>(width * scale + 0.5),
                      static_cast<int>(height * scale + 0.5));
    Log::Info(Log::Format("windowed resolution ", width, "x", height));
}

PixelRect SdlPlatform::SafeArea() const {
    const Size drawable = DrawableSize();
    return {0, 0, drawable.width, drawable.height};
}

bool SdlPlatform::MousePresent() const { return system_ != OperatingSystem::Android; }

void SdlPlatform::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
    ++swapCount_;
}

std::vector<AppEvent> SdlPlatform::PumpEvents(const EventForward& forward) {
    std::vector<AppEvent> notifications;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) router_.Route(event, *this, notifications, forward);
    urlOpener_.Poll();
    return notifications;
}

void SdlPlatform::SetSleepTimeout(int value) {
    sleepTimeout_ = value;
    // SDL can only keep the screen awake or leave it to the system; other timeouts fall back
    // to the system's own setting.
    if (value == kSleepNever) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool SdlPlatform::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning(Log::Format("refused to open a malformed address (", url.size(), " characters)"));
        return false;
    }
    const std::string address(url);
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // SDL's opener reports success once it has forked, whatever xdg-open makes of the address.
    return urlOpener_.Start(address);
#else
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning(Log::Format("could not open ", address, ": ", SDL_GetError()));
        return false;
    }
    Log::Info(Log::Format("opened ", address));
    return true;
#endif
}

}  // namespace engine::platform
