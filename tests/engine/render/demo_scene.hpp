#pragma once
// A small game-like scene for renderer tests and looks: a wooden star board with
// holes and tinted corners, glossy balls in the six seat colours with contact
// shadows, a lifted ball with the trail of its jump, a glowing destination ring,
// a gradient background and a UI layer with text in three languages.
#include <memory>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/font_library.hpp"
#include "engine/render/layers.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/trail.hpp"

namespace engine::render::testing {

struct DemoBall {
    glm::vec3 centre;
    int seat;
};

class DemoScene {
public:
    DemoScene(FontLibrary& fonts, glm::ivec2 screenSize);
    ~DemoScene();

    // The frame's cameras and items, drawing into `target` (nullptr: the screen).
    DrawList Frame(RenderTarget* target, bool withTrail = true) const;

    static Color SeatColor(int seat);
    const Camera& BoardCamera() const { return boardCamera_; }
    const std::vector<DemoBall>& Balls() const { return balls_; }
    glm::vec3 TrailMiddle() const { return trailMiddle_; }
    glm::vec3 BoardPoint() const { return boardPoint_; }
    // Where the title text is on screen, pixels from the bottom-left.
    PixelRect TitleRect() const { return titleRect_; }

private:
    struct Parts;
    void BuildBoard();
    void BuildBalls();
    void BuildTrail();
    void BuildInterface(FontLibrary& fonts);
    void AddText(FontLibrary& fonts, const char* fontName, const char* text, const TextOptions& options,
                 glm::vec2 at, float outline);

    glm::ivec2 screen_;
    LayerTable layers_;
    Camera backgroundCamera_, boardCamera_, uiCamera_;
    std::unique_ptr<Parts> parts_;
    std::vector<DemoBall> balls_;
    glm::vec3 trailMiddle_{0.0f};
    glm::vec3 boardPoint_{0.0f};
    PixelRect titleRect_;
};

}  // namespace engine::render::testing
