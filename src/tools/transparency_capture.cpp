/*
 * The screenshot overloads funnel into capture, which borrows lCamera: it saves the camera's
 * settings, has RenderOn draw and read back the view once per background, restores the settings
 * and merges the two pictures with getColor. RenderOn changes just the background, so the clear
 * mode and the target must be set before it runs. An empty image carries failure upward, and the
 * file-writing overload turns it into a warning and false.
 */
#include "tools/transparency_capture.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "engine/render/render_target.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "tools/png_file.hpp"

// Declared at global scope because the instantiations at the end name them there; inside tools
// they would be different types. Incomplete types are enough, since Owner is never used as an
// object.
class CameraImage;
class CameraSnapshot;

namespace tools {
namespace {

using engine::render::Color;
using engine::render::Image;
using engine::render::PixelRect;

// Matches the window's framebuffer, so edges are smoothed as on screen.
constexpr int kOffscreenSamples = 4;

const Color kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
const Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

template <typename Owner>
Image TransparencyCapture<Owner>::capture(const PixelRect& pRect) {
    engine::Camera* camera = lCamera.get();
    if (!camera) {
        engine::Log::Warning("transparent capture: there is no camera to render");
        return {};
    }
    engine::render::Camera& settings = camera->settings;
    const engine::render::ClearMode clear = settings.clear;
    const Color background = settings.background;
    engine::render::RenderTarget* target = settings.target;
    // A camera that draws to the screen renders into a target of the screen's size instead, so
    // the two renders never reach the window.
    std::unique_ptr<engine::render::RenderTarget> offscreen;
    if (!target) {
        offscreen = std::make_unique<engine::render::RenderTarget>(engine::Screen::width(), engine::Screen::height(),
                                                                   kOffscreenSamples);
        settings.target = offscreen.get();
    }

    settings.clear = engine::render::ClearMode::SolidColor;
    const Image onBlack = RenderOn(kOpaqueBlack, pRect);
    Image onWhite = RenderOn(kOpaqueWhite, pRect);

    // Restored before the size check, so a failed render also leaves the camera as it was; the
    // target pointer must go back before offscreen is destroyed on return.
    settings.target = target;
    settings.background = background;
    settings.clear = clear;
    // A single failed render gives one empty picture, caught here directly or as a size mismatch.
    if (onBlack.Empty() || onBlack.Width() != onWhite.Width() || onBlack.Height() != onWhite.Height()) return {};

    for (int x = 0; x < onWhite.Width(); ++x) {
        for (int y = 0; y < onWhite.Height(); ++y) {
            const engine::render::Rgba8 b = onBlack.At(x, y);
            if (b == engine::render::Rgba8{}) continue;  // fully transparent black stays as rendered
            // A reference, so the merged pixel overwrites the white render and no third picture is
            // needed.
            engine::render::Rgba8& w = onWhite.At(x, y);
            w = engine::render::ToRgba8(getColor(engine::render::ToColor(b), engine::render::ToColor(w)));
        }
    }
    return onWhite;
}

template <typename Owner>
Image TransparencyCapture<Owner>::captureScreenshot() {
    return capture({0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                    static_cast<float>(engine::Screen::height())});
}

template <typename Owner>
bool TransparencyCapture<Owner>::captureScreenshot(const std::string& pFileName) {
    const Image image = captureScreenshot();
    if (image.Empty()) {
        engine::Log::Warning(engine::Log::Format("transparent capture: nothing was drawn for ", pFileName));
        return false;
    }
    switch (WritePng(image, pFileName, engine::Placement::KeepExisting)) {
        case PngWrite::Written: return true;
        case PngWrite::NameTaken:
            engine::Log::Warning(engine::Log::Format("transparent capture: ", pFileName, " exists; left as it is"));
            return false;
        case PngWrite::Failed: return false;
    }
    return false;
}

template <typename Owner>
Image TransparencyCapture<Owner>::captureView(const PixelRect& pRect) {
    engine::render::Renderer* renderer = engine::RenderSystem::Get().renderer();
    engine::Camera* camera = lCamera.get();
    if (!renderer || !camera) return {};
    // The target is read at call time, so during a capture of a screen camera this is the
    // offscreen one.
    return renderer->ReadPixels(camera->settings.target, pRect);
}

template <typename Owner>
Color TransparencyCapture<Owner>::getColor(const Color& pColorWhenBlack, const Color& pColorWhenWhite) {
    // Red stands in for all three channels. Red 1.0 at half coverage reads 0.5 on black and 1.0 on
    // white: alpha is 0.5 + 1 - 1.0 = 0.5, and 0.5 / 0.5 gives back 1.0.
    const float alpha = getAlpha(pColorWhenBlack.r, pColorWhenWhite.r);
    // Pure background (black on black, white on white) has no coverage at all.
    if (alpha <= 0.0f) return Color(0.0f);
    return Color(pColorWhenBlack.r / alpha, pColorWhenBlack.g / alpha, pColorWhenBlack.b / alpha, alpha);
}

template <typename Owner>
float TransparencyCapture<Owner>::getAlpha(float pColorWhenZero, float pColorWhenOne) {
    return pColorWhenZero + 1.0f - pColorWhenOne;
}

template <typename Owner>
Image TransparencyCapture<Owner>::RenderOn(const Color& background, const PixelRect& pRect) {
    engine::Camera* camera = lCamera.get();
    camera->settings.background = background;
    if (!camera->Render()) return {};
    return captureView(pRect);
}

// The member functions are defined in this source file, so each Owner needs its own line here to
// link.
template class TransparencyCapture<CameraImage>;
template class TransparencyCapture<CameraSnapshot>;

}  // namespace tools
