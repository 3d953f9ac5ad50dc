#pragma once
// Keeps its object at a side or corner of the screen (or its centre), moved by a pixel offset
// and an offset in UI units. Re-applied whenever the screen size, the root's layout width or
// the offsets change; the object keeps its own depth (z).
#include <glm/vec2.hpp>

#include "engine/core/component.hpp"

namespace engine::ui {

enum class AnchorSide { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

class Anchor : public Component {
public:
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }
    void Update() override;

    AnchorSide side = AnchorSide::Center;
    // Screen pixels, x right and y up (the safe-area shift uses this).
    glm::vec2 pixelOffset{0.0f};
    // UI units, x right and y up.
    glm::vec2 uiOffset{0.0f};

    // Places the object now; does nothing while the object is under no UI root.
    void Apply();

private:
    struct Inputs {
        int screenWidth = 0, screenHeight = 0, layoutWidth = 0;
        AnchorSide side = AnchorSide::Center;
        glm::vec2 pixelOffset{0.0f}, uiOffset{0.0f};
        bool operator==(const Inputs&) const = default;
    };
    Inputs Current() const;

    Inputs applied_;
    bool hasApplied_ = false;
};

}  // namespace engine::ui
