/*
 * Keeps the whole platform state in members, so setters change what the getters report and
 * requests are recorded for reading back.
 */
#include "engine/platform/null_platform.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/url.hpp"

namespace engine::platform {

NullPlatform::NullPlatform() = default;

void NullPlatform::SetWindowedResolution(int width, int height) {
    requestedResolution_ = Size{width, height};
    // A size of 0 x 600 is still recorded as the request, but the reported screen keeps its
    // previous size.
    if (width > 0 && height > 0) screen_ = {width, height};
}

PixelRect NullPlatform::SafeArea() const {
    return safeArea_.value_or(PixelRect{0, 0, screen_.width, screen_.height});
}

std::vector<AppEvent> NullPlatform::PumpEvents(const EventForward& forward) {
    std::vector<AppEvent> notifications;
    while (!pending_.empty()) {
        const SDL_Event event = pending_.front();
        // The event is copied and popped before routing, so the forward callback may post more;
        // those are handled in this same pump.
        pending_.pop_front();
        router_.Route(event, *this, notifications, forward);
    }
    return notifications;
}

void NullPlatform::SetSleepTimeout(int value) {
    sleepTimeout_ = value;
    sleepHistory_.push_back(value);
}

bool NullPlatform::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning(Log::Format("refused to open a malformed address (", url.size(), " characters)"));
        return false;
    }
    Log::Info(Log::Format("open URL (headless): ", url));
    openedUrls_.emplace_back(url);
    return true;
}

std::optional<std::string> NullPlatform::LastOpenedUrl() const {
    if (openedUrls_.empty()) return std::nullopt;
    return openedUrls_.back();
}

}  // namespace engine::platform
