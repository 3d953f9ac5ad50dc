#pragma once
// The machine the engine runs on, reachable by every component: screen, display services and
// the application's lifecycle. Each frame it reads the platform's events, hands input events to
// the input system and turns pause, resume and quit into the engine's notifications.
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

class PlatformSystem : public EngineSystem {
public:
    explicit PlatformSystem(std::unique_ptr<platform::Platform> platform) : platform_(std::move(platform)) {}
    // The current engine's platform system; a null platform is made when none was given.
    static PlatformSystem& Get();
    static platform::Platform& platform() { return *Get().platform_; }

    void BeginFrame() override;
    void EndFrame() override;

private:
    std::unique_ptr<platform::Platform> platform_;
};

// Screen size in drawable pixels, as the game reads it.
struct Screen {
    static int width() { return PlatformSystem::platform().DrawableSize().width; }
    static int height() { return PlatformSystem::platform().DrawableSize().height; }
};

}  // namespace engine
