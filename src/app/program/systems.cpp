#include "app/program/systems.hpp"

#include <cstdio>
#include <memory>
#include <system_error>

#include "app/program/renderer_note.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/platform/sdl_platform.hpp"
#include "engine/platform/system_language.hpp"
#include "engine/render/image.hpp"
#include "engine/runtime/audio_system.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/tween/tween.hpp"

namespace {

// The part of a frame a software renderer is handed at a time: a match frame has some 80 000
// triangles, so about eight parts; the driver then holds some 12 MiB less at the peak.
constexpr int kSoftwareTrianglesPerPart = 10000;

// The window's own icon, from the picture painted at build time; a window without one when it
// cannot be read (said in the log), or when the program has none (a web page).
void GiveWindowItsIcon(engine::platform::SdlPlatform& platform, const std::filesystem::path& icon) {
    if (icon.empty()) return;
    // With an error code the existence test does not throw, so a path that cannot be queried
    // counts as a missing icon.
    std::error_code ignored;
    if (!std::filesystem::exists(icon, ignored)) {
        engine::Log::Warning(engine::Log::Format("window icon: no ", icon.string()));
        return;
    }
    if (const auto picture = engine::render::LoadPng(icon.string())) {
        platform.SetIcon(picture->Width(), picture->Height(), picture->Bytes());
    }
}

}  // namespace

bool InstallSystems(engine::Engine& e, const CommandLine& options, const ProgramFiles& files,
                    const ProgramPlaces& places, engine::render::FontLibrary fonts) {
    std::unique_ptr<engine::platform::Platform> platform;
    bool softwareRenderer = false;
    if (options.headless) {
        // No window and no sound, but the same system: a first run still speaks its language.
        auto null = std::make_unique<engine::platform::NullPlatform>();
        null->SetSystemLanguage(engine::platform::DetectSystemLanguage());
        platform = std::move(null);
    } else {
        auto window = engine::platform::SdlPlatform::Create({.lastRenderer = ReadRendererNote(places.cache)});
        if (!window) {  // it said why
            std::fprintf(stderr, "sternhalma: to run without a window, start it with --headless\n");
            return false;
        }
        softwareRenderer = window->SoftwareRenderer();
        KeepRendererNote(places.cache, window->RendererName());
        GiveWindowItsIcon(*window, files.icon);
        platform = std::move(window);
    }
    const bool graphics = platform->HasGraphics();
    e.AddSystem(std::make_unique<engine::PlatformSystem>(std::move(platform)));
    engine::InputSystem::Get();
    engine::PhysicsSystem::Get();
    engine::TweenSystem::Get();
    std::unique_ptr<engine::render::Renderer> renderer;
    if (graphics) {
        renderer = engine::render::Renderer::Create();
        if (!renderer) {
            std::fprintf(stderr, "sternhalma: the OpenGL context cannot draw this game\n");
            return false;
        }
        if (softwareRenderer) renderer->SetTrianglesPerPart(kSoftwareTrianglesPerPart);
    }
    e.AddSystem(std::make_unique<engine::RenderSystem>(std::move(renderer), std::move(fonts)));
    e.AddSystem(std::make_unique<engine::AudioSystem>(engine::audio::StartOpeningAudioDevice(options.headless)));
    return true;
}
