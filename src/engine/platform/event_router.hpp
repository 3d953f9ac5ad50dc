#pragma once
// Sorts the events of one pump: quit requests and pause/resume stay with the platform,
// everything else goes on to the input module. Shared by the SDL platform and its null twin
// so both read the same events the same way.
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine::platform {

class EventRouter {
public:
    // Handles one event for `owner`: a quit request sets the owner's quit flag, a pause or
    // resume is appended to `notifications` (only on a real change), and every other event,
    // window events included, is handed to `forward`.
    void Route(const SDL_Event& event, Platform& owner, std::vector<AppEvent>& notifications,
               const Platform::EventForward& forward);

    bool paused() const { return paused_; }

private:
    void Change(bool paused, std::vector<AppEvent>& notifications);
    void RouteWindowEvent(const SDL_WindowEvent& event, Platform& owner,
                          std::vector<AppEvent>& notifications);

    bool paused_ = false;
};

}  // namespace engine::platform
