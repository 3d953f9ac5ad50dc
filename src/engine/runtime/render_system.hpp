#pragma once
// Draws the scene: every active camera component renders the active mesh, text and trail
// renderers on its layers. A frame that would look like the last drawn one is not drawn
// (nor swapped): only a change of what is seen, a screenshot or a lost window picture draws. Without a GL context (headless runs) nothing is drawn, but
// cameras, layers and fonts work the same, so the game logic never knows the difference.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/font_library.hpp"
#include "engine/render/frame_signature.hpp"
#include "engine/render/layers.hpp"
#include "engine/render/picture_cache.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Camera;
class Renderable;

class RenderSystem : public EngineSystem {
public:
    // `fonts` may come with its folders and characters set, and reading already under way.
    explicit RenderSystem(std::unique_ptr<render::Renderer> renderer = nullptr, render::FontLibrary fonts = {})
        : renderer_(std::move(renderer)), fonts_(std::move(fonts)) {}
    // The current engine's render system; one without a renderer is made when none was given.
    static RenderSystem& Get();

    render::Renderer* renderer() { return renderer_.get(); }
    render::LayerTable& layers() { return layers_; }
    render::FontLibrary& fonts() { return fonts_; }
    render::PictureCache& pictures() { return pictures_; }
    render::Lighting& lighting() { return lighting_; }
    static int NameToLayer(std::string_view name) { return Get().layers_.Index(name); }

    void Render() override;
    // Renders one camera now into its target (captures); false without a renderer.
    bool RenderNow(const Camera& camera);
    // Saves the screen as it was drawn this frame (call after rendering, before the swap).
    bool SaveScreenshot(const std::string& path);
    // Saves the screen at the end of the current frame, after drawing.
    void RequestScreenshot(std::string path) { screenshotRequests_.push_back(std::move(path)); }
    // How many asked-for screenshots could not be saved.
    int failedScreenshots() const { return failedScreenshots_; }
    // Draws the next frame even when nothing in it changed.
    void RequestRedraw() { drawn_.Clear(); }
    // Whether this frame was drawn (and so is to be shown).
    bool drewThisFrame() const { return drewThisFrame_; }

    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    friend class Camera;
    friend class Renderable;
    void Fill(render::DrawList& list, bool allCameras);

    std::unique_ptr<render::Renderer> renderer_;
    render::LayerTable layers_;
    render::FontLibrary fonts_;
    render::PictureCache pictures_;
    render::Lighting lighting_;
    render::DrawList list_;
    render::FrameSignature frame_;
    render::FrameSignature drawn_;  // of the last drawn frame
    bool drewThisFrame_ = false;
    std::vector<Camera*> cameras_;
    std::vector<Renderable*> renderables_;
    std::vector<std::string> screenshotRequests_;
    int failedScreenshots_ = 0;
};

}  // namespace engine
