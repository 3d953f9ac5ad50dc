#pragma once
// The headless platform: no window, no GL. Tests and simulations set the screen it reports
// and read back what the game asked of it (addresses opened, resolutions, sleep values).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/event_router.hpp"
#include "engine/platform/platform.hpp"

namespace engine::platform {

class NullPlatform final : public Platform {
public:
    // A 768 x 1024 portrait screen on a 1920 x 1080 display, with a mouse, on a desktop.
    NullPlatform();

    Size WindowSize() const override { return screen_; }
    Size DrawableSize() const override { return screen_; }
    Size DisplayResolution() const override { return display_; }
    // Records the request and resizes the reported screen, as a real window would.
    void SetWindowedResolution(int width, int height) override;
    PixelRect SafeArea() const override;
    bool MousePresent() const override { return mousePresent_; }
    bool HasGraphics() const override { return false; }
    void SwapBuffers() override { ++swapCount_; }
    // Routes the events queued with PostEvent exactly as the SDL platform routes real ones.
    std::vector<AppEvent> PumpEvents(const EventForward& forward) override;
    void SetSleepTimeout(int value) override;
    int SleepTimeout() const override { return sleepTimeout_; }
    OperatingSystem RunningPlatform() const override { return system_; }
    SystemLanguage Language() const override { return language_; }
    // Logs the address and records it; nothing is opened.
    bool OpenUrl(std::string_view url) override;

    // What a test sets. The safe area defaults to the whole screen until one is set.
    void SetScreenSize(Size size) { screen_ = size; }
    void SetDisplayResolution(Size size) { display_ = size; }
    void SetSafeArea(PixelRect area) { safeArea_ = area; }
    void SetMousePresent(bool present) { mousePresent_ = present; }
    void SetSystemLanguage(SystemLanguage language) { language_ = language; }
    void SetRunningPlatform(OperatingSystem system) { system_ = system; }
    // Queues an event for the next PumpEvents (a window close, a key, a finger ...).
    void PostEvent(const SDL_Event& event) { pending_.push_back(event); }

    // What a test reads back.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    std::optional<std::string> LastOpenedUrl() const;
    std::optional<Size> RequestedResolution() const { return requestedResolution_; }
    const std::vector<int>& SleepTimeoutHistory() const { return sleepHistory_; }
    int SwapCount() const { return swapCount_; }

private:
    Size screen_{768, 1024};
    Size display_{1920, 1080};
    std::optional<PixelRect> safeArea_;
    bool mousePresent_ = true;
    SystemLanguage language_ = SystemLanguage::Other;
    OperatingSystem system_ = OperatingSystem::Other;
    int sleepTimeout_ = kSleepSystemSetting;
    std::vector<int> sleepHistory_;
    std::vector<std::string> openedUrls_;
    std::optional<Size> requestedResolution_;
    int swapCount_ = 0;
    std::deque<SDL_Event> pending_;
    EventRouter router_;
};

}  // namespace engine::platform
