#pragma once
// The desktop and phone platform: one SDL2 window with an OpenGL 3.3 core context (drawing
// itself belongs to the renderer), SDL's event queue, and the system services SDL offers.
#include <memory>
#include <string>

#include <SDL_video.h>

#include "engine/platform/event_router.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/url_opener.hpp"

namespace engine::platform {

struct WindowOptions {
    std::string title = "Sternhalma";
    // Portrait 3:4; shrunk with its shape kept when the display is smaller.
    Size size{768, 1024};
    bool resizable = true;
    bool visible = true;
    // Samples of the window's framebuffer; 0 for none. Dropped when the driver refuses them,
    // or when it is a software renderer (Mesa's llvmpipe, say), where they cost too much time.
    int multisamples = 4;
    // The renderer the last run drew on, if known. After a software one the window without
    // multisampling is asked for first, and kept while a software renderer draws it, which
    // spares making a multisampled window and context only to give them up. Unknown (a first
    // run), the screen's driver is asked for its renderer's name instead.
    std::string lastRenderer = {};
};

class SdlPlatform final : public Platform {
public:
    // Opens the window and its GL context. On failure (no display, no GL 3.3 core context)
    // logs one clear error line, stores it in `error` when given, and returns null.
    static std::unique_ptr<SdlPlatform> Create(const WindowOptions& options,
                                               std::string* error = nullptr);
    ~SdlPlatform() override;

    Size WindowSize() const override;
    Size DrawableSize() const override;
    Size DisplayResolution() const override;
    void SetWindowedResolution(int width, int height) override;
    PixelRect SafeArea() const override;
    bool MousePresent() const override;
    bool HasGraphics() const override { return true; }
    void SwapBuffers() override;
    // How many frames were shown.
    int SwapCount() const { return swapCount_; }
    std::vector<AppEvent> PumpEvents(const EventForward& forward) override;
    void SetSleepTimeout(int value) override;
    int SleepTimeout() const override { return sleepTimeout_; }
    OperatingSystem RunningPlatform() const override { return system_; }
    SystemLanguage Language() const override { return language_; }
    bool OpenUrl(std::string_view url) override;

    // Gives the window its own icon (what the task bar and the title bar show), from rows of
    // RGBA bytes, the top row first. SDL keeps its own copy.
    void SetIcon(int width, int height, const unsigned char* rgba);

    SDL_Window* Window() const { return window_; }
    SDL_GLContext GlContext() const { return context_; }
    // The context's version as major * 10 + minor (33 for 3.3).
    int GlVersion() const { return glVersion_; }
    // The driver's name for the renderer ("llvmpipe (LLVM 15.0.6, 256 bits)", say).
    const std::string& RendererName() const { return renderer_; }
    // Whether that renderer draws on the CPU.
    bool SoftwareRenderer() const;

private:
    SdlPlatform(SDL_Window* window, SDL_GLContext context, int glVersion, std::string renderer);

    SDL_Window* window_;
    SDL_GLContext context_;
    int glVersion_;
    std::string renderer_;
    OperatingSystem system_;
    SystemLanguage language_;
    int sleepTimeout_ = kSleepSystemSetting;
    int swapCount_ = 0;
    EventRouter router_;
    UrlOpener urlOpener_;  // the desktop's opener; polled with the events
};

}  // namespace engine::platform
