#pragma once
// The render device over a live GL 3.3 core (or GLES 3.0) context. Each frame
// the scene's owner fills a DrawList and calls RenderFrame; captures render one
// camera at once with RenderCamera and read pixels back with ReadPixels.
//
// Per camera, in increasing depth: clear as the camera says, then draw the items
// on its layers, opaque first (by sorting order), then blended ones (by sorting
// order, farthest first); items wholly outside the camera's view are left out. Meshes and
// textures upload on first use, and their arrays and pixels move to the GPU then.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/gpu_handle.hpp"
#include "engine/render/image.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/shader_program.hpp"

namespace engine::render {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    long triangles = 0;
};

class Renderer {
public:
    // Needs the GL context current; logs why and returns nullptr when it is unsuitable.
    static std::unique_ptr<Renderer> Create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The default framebuffer's size in pixels (the window's drawable size).
    void SetScreenSize(glm::ivec2 pixels) { screenSize_ = pixels; }
    glm::ivec2 ScreenSize() const { return screenSize_; }
    // The pixel size a camera draws into: its target's, or the screen's.
    glm::ivec2 TargetSize(const Camera& camera) const;

    // Renders every camera of the list in increasing depth (stable for equal depths).
    void RenderFrame(const DrawList& list);
    // Renders one camera of the list's items now (on-demand rendering for captures).
    void RenderCamera(const Camera& camera, const DrawList& list);
    // Uploads the meshes and textures of the list's items that are not on the GPU yet (items
    // out of every camera's sight are not drawn, so nothing uploads them), so that they cost
    // nothing when they come into view. Draws nothing; for frames that have nothing to draw.
    void UploadUnseen(const DrawList& list);

    // A rectangle (pixels from the bottom-left, truncated to whole pixels and clipped
    // to the target) of a render target, or of the screen for nullptr; rows from the top.
    // The screen is read from the back buffer: call before the window swaps.
    Image ReadPixels(const RenderTarget* target, const PixelRect& rect);
    // The whole screen as a PNG file.
    bool SaveScreenshot(const std::string& path);

    // A software renderer (Mesa's llvmpipe) holds every triangle of a frame, sorted into its
    // screen tiles, until it draws the frame. Given a bound, the renderer hands it each frame in
    // parts of about that many triangles and has each part drawn before the next, so that the
    // driver holds one part instead of the whole frame; the pixels are the same. 0 (the default)
    // hands over whole frames, as a GPU wants: waiting for it would only cost time there.
    void SetTrianglesPerPart(int triangles) { trianglesPerPart_ = triangles; }

    const RenderStats& LastFrameStats() const { return stats_; }
    // How many frames RenderFrame has drawn.
    long FramesRendered() const { return framesRendered_; }

private:
    struct Programs;

    Renderer() = default;
    bool Initialise();
    void DeleteReleased();
    void BindTarget(const RenderTarget* target);
    void PrepareTarget(const RenderTarget& target);
    void Clear(const Camera& camera, const CameraView& view);
    void DrawItems(const Camera& camera, const CameraView& view, const DrawList& list);
    void Draw(const DrawItem& item);
    void FinishPartWhenFull(int triangles);
    void BindMesh(const Mesh& mesh);
    void BindTexture(const Texture& texture);
    void ApplyState(const Material& material);

    std::shared_ptr<GpuReleaseList> released_ = std::make_shared<GpuReleaseList>();
    bool leftItemsOut_ = false;  // a camera left items out of sight since UploadUnseen last ran
    std::unique_ptr<Programs> programs_;
    std::unique_ptr<Texture> white_;
    glm::ivec2 screenSize_{1, 1};
    bool gles_ = false;
    int maxSamples_ = 1;
    int trianglesPerPart_ = 0;
    int trianglesInPart_ = 0;  // handed to the driver since it last finished drawing
    RenderStats stats_;
    long framesRendered_ = 0;
    bool reportedError_ = false;
    bool reportedMissingPixels_ = false;
    bool reportedMissingArrays_ = false;
};

}  // namespace engine::render
