/*
 * Sorts each SDL event into a quit or redraw flag on the owner, a pause or resume notification, or
 * a call to the forward callback. Route passes window events to RouteWindowEvent, and both report
 * pauses through Change. The paused state outlives a single pump, so a resume can answer a pause
 * from an earlier one.
 */
#include "engine/platform/event_router.hpp"

namespace engine::platform {

void EventRouter::Route(const SDL_Event& event, Platform& owner,
                        std::vector<AppEvent>& notifications,
                        const Platform::EventForward& forward) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            owner.RequestQuit();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            Change(true, notifications);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            Change(false, notifications);
            return;
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_LOWMEMORY:
            return;
        case SDL_WINDOWEVENT:
            RouteWindowEvent(event.window, owner, notifications);
            // Breaks instead of returning, so the window event still reaches the forward callback
            // below.
            break;
        default:
            break;
    }
    if (forward) forward(event);
}

void EventRouter::RouteWindowEvent(const SDL_WindowEvent& event, Platform& owner,
                                   std::vector<AppEvent>& notifications) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            owner.RequestQuit();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            owner.RequestRedraw();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Change(true, notifications);
            break;
        // A minimised window may come back restored, maximised or just shown.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            owner.RequestRedraw();
            Change(false, notifications);
            break;
        default:
            break;
    }
}

void EventRouter::Change(bool paused, std::vector<AppEvent>& notifications) {
    // Minimising and entering the background can both report one pause; the second finds paused_
    // already true and adds nothing. Likewise, a window shown without a prior pause yields no
    // Resume.
    if (paused == paused_) return;
    paused_ = paused;
    notifications.push_back(paused ? AppEvent::Pause : AppEvent::Resume);
}

}  // namespace engine::platform
