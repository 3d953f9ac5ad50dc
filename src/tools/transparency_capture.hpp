#pragma once
// Pictures of one camera's view with real transparency. The camera renders its view twice, on
// an opaque black and on an opaque white background; a colour c drawn with coverage a shows
// a * c over black and a * c + 1 - a over white, so the difference of the two red channels
// gives the coverage and the black render divided by it gives the colour back.
//
// Each class that captures has its own instantiation, so each has its own camera: the
// `Owner` parameter only tells them apart.
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color.hpp"
#include "engine/render/image.hpp"
#include "engine/runtime/camera.hpp"

namespace tools {

template <typename Owner>
class TransparencyCapture {
public:
    // The camera the captures render; the last capture component created sets it.
    static inline engine::Ref<engine::Camera> lCamera;

    // A new picture of the rectangle `pRect` (pixels from the bottom-left) of lCamera's view;
    // empty when there is no camera or nothing can be drawn (headless runs).
    static engine::render::Image capture(const engine::render::PixelRect& pRect);
    // `capture` of the whole screen.
    static engine::render::Image captureScreenshot();
    // Captures the whole screen and writes it as PNG to `pFileName`, never replacing a file or
    // a link of that name; false when nothing was captured, the name is taken or the file
    // could not be written.
    static bool captureScreenshot(const std::string& pFileName);

protected:
    // A rectangle of lCamera's current render target, as a new picture.
    static engine::render::Image captureView(const engine::render::PixelRect& pRect);
    // The colour with transparency of one pixel from its renders on black and on white.
    static engine::render::Color getColor(const engine::render::Color& pColorWhenBlack,
                                          const engine::render::Color& pColorWhenWhite);
    // The coverage from one channel rendered over 0 and over 1.
    static float getAlpha(float pColorWhenZero, float pColorWhenOne);

private:
    // Renders lCamera now on an opaque background of `background` and reads `pRect` back.
    static engine::render::Image RenderOn(const engine::render::Color& background,
                                          const engine::render::PixelRect& pRect);
};

}  // namespace tools
