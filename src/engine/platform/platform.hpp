#pragma once
// The machine the game runs on: window and screen, display services and the application's
// lifecycle. One implementation drives a real SDL2 window with a GL context; a null twin
// stands in for it in headless runs and tests.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL_events.h>

namespace engine::platform {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle in drawable pixels with its origin at the bottom-left corner of the screen (y up).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class OperatingSystem { Android, Other };
enum class SystemLanguage { SimplifiedChinese, TraditionalChinese, Other };

// Lifecycle notifications the frame loop forwards to components.
enum class AppEvent { Pause, Resume };

// Screen sleep timeout values.
inline constexpr int kSleepNever = -1;
inline constexpr int kSleepSystemSetting = -2;

class Platform {
public:
    // Receives every event the platform does not keep for itself (keys, mouse, fingers,
    // focus changes), for the input module.
    using EventForward = std::function<void(const SDL_Event&)>;

    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    virtual ~Platform() = default;

    // Window and screen.
    // Window size in window coordinates (points); equals the drawable size without DPI scaling.
    virtual Size WindowSize() const = 0;
    // The screen the game draws to, in pixels.
    virtual Size DrawableSize() const = 0;
    // The desktop mode of the display the window is on.
    virtual Size DisplayResolution() const = 0;
    // Leaves full screen and sizes the window to width x height drawable pixels.
    virtual void SetWindowedResolution(int width, int height) = 0;
    // The part of the screen clear of cut-outs; the whole drawable on desktops.
    virtual PixelRect SafeArea() const = 0;
    virtual bool MousePresent() const = 0;
    // True when a GL 3.3 context is current and frames are presented.
    virtual bool HasGraphics() const = 0;
    virtual void SwapBuffers() = 0;

    // Reads every pending event: quit requests and pause/resume are kept here (the returned
    // notifications, in order), everything else goes to `forward`.
    virtual std::vector<AppEvent> PumpEvents(const EventForward& forward) = 0;

    // Services.
    // kSleepNever keeps the screen awake; kSleepSystemSetting hands the choice back to the system.
    virtual void SetSleepTimeout(int value) = 0;
    virtual int SleepTimeout() const = 0;
    virtual OperatingSystem RunningPlatform() const = 0;
    virtual SystemLanguage Language() const = 0;
    // Opens a web or store address with the system's handler. Returns false when the address
    // is refused (malformed or of an unsupported scheme) or could not be handed over. The log
    // says "opened" only once the handler has opened it (on the desktop, when xdg-open has
    // finished with success).
    virtual bool OpenUrl(std::string_view url) = 0;

    // Asks the loop to end; the loop reads the flag once per frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // The window lost its picture (exposed, shown, resized): the next frame must be drawn
    // whole even if nothing in it changed. Taking the request clears it.
    void RequestRedraw() { redrawRequested_ = true; }
    bool TakeRedrawRequest() { return std::exchange(redrawRequested_, false); }

private:
    bool quitRequested_ = false;
    bool redrawRequested_ = false;
};

}  // namespace engine::platform
