/*
 * Collects the scene into list_ and draws it when it differs from the last drawn frame. Render
 * records the list in frame_ and compares that with drawn_, which RequestRedraw clears to force a
 * draw. RenderNow refills the same list but draws the one camera it is given, whatever has
 * changed.
 */
#include "engine/runtime/render_system.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/renderable.hpp"

namespace engine {

RenderSystem& RenderSystem::Get() {
    Engine& e = Engine::Get();
    if (auto* s = e.GetSystem<RenderSystem>()) return *s;
    return *e.AddSystem(std::make_unique<RenderSystem>());
}

void RenderSystem::Fill(render::DrawList& list, bool allCameras) {
    list.Clear();
    list.lighting = lighting_;
    if (allCameras) {
        for (Camera* c : cameras_) list.cameras.push_back(c->Snapshot());
    }
    // Items do not depend on the camera except trails, which face the main one.
    render::Camera facing = !list.cameras.empty() ? list.cameras.front() : render::Camera{};
    // The main camera wins over the first listed one. RenderNow lists none, so without a main
    // camera a default one is used.
    if (Camera* main = Camera::main()) facing = main->Snapshot();
    // A copy is walked, so a change to renderables_ during Collect cannot break the loop.
    const std::vector<Renderable*> copy = renderables_;
    for (Renderable* r : copy) r->Collect(list, facing);
}

void RenderSystem::Render() {
    drewThisFrame_ = false;
    if (!renderer_) {
        // Without a renderer each request counts as failed and is dropped, so requests do not pile
        // up.
        failedScreenshots_ += static_cast<int>(screenshotRequests_.size());
        screenshotRequests_.clear();
        return;
    }
    const auto size = PlatformSystem::platform().DrawableSize();
    const glm::ivec2 screen{std::max(size.width, 1), std::max(size.height, 1)};
    renderer_->SetScreenSize(screen);
    Fill(list_, true);
    frame_.Record(list_, screen);
    // The window's picture was lost (exposed, shown again): draw it whole.
    if (PlatformSystem::platform().TakeRedrawRequest()) RequestRedraw();
    if (screenshotRequests_.empty() && frame_ == drawn_) {
        // drewThisFrame_ stays false on this path, so the platform system does not swap.
        renderer_->UploadUnseen(list_);
        return;
    }
    renderer_->RenderFrame(list_);
    // This frame's signature becomes the one the next frame is compared with.
    std::swap(frame_, drawn_);
    drewThisFrame_ = true;
    for (const auto& path : screenshotRequests_) {
        // One failed save does not stop the others.
        if (renderer_->SaveScreenshot(path)) continue;
        Log::Warning(Log::Format("could not save the screenshot ", path));
        ++failedScreenshots_;
    }
    screenshotRequests_.clear();
}

bool RenderSystem::RenderNow(const Camera& camera) {
    if (!renderer_) return false;
    Fill(list_, false);
    renderer_->RenderCamera(camera.Snapshot(), list_);
    // It may have drawn over the screen's back buffer.
    RequestRedraw();
    return true;
}

bool RenderSystem::SaveScreenshot(const std::string& path) { return renderer_ && renderer_->SaveScreenshot(path); }

}  // namespace engine
