/*
 * Places an object at a point of the screen measured in its UI root's space. Update compares the
 * present inputs with those of the last placement and calls Apply only when they differ.
 */
#include "engine/ui/anchor.hpp"

#include "engine/core/object.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine::ui {
namespace {

// The side's point as a fraction of the half screen: (-1, -1) is the bottom-left corner.
glm::vec2 SideDirection(AnchorSide side) {
    switch (side) {
        case AnchorSide::Center: return {0.0f, 0.0f};
        case AnchorSide::Top: return {0.0f, 1.0f};
        case AnchorSide::Bottom: return {0.0f, -1.0f};
        case AnchorSide::Left: return {-1.0f, 0.0f};
        case AnchorSide::Right: return {1.0f, 0.0f};
        case AnchorSide::TopLeft: return {-1.0f, 1.0f};
        case AnchorSide::TopRight: return {1.0f, 1.0f};
        case AnchorSide::BottomLeft: return {-1.0f, -1.0f};
        case AnchorSide::BottomRight: return {1.0f, -1.0f};
    }
    return {0.0f, 0.0f};
}

}  // namespace

Anchor::Inputs Anchor::Current() const {
    const UIRoot* root = gameObject().GetComponentInParent<UIRoot>();
    return {Screen::width(), Screen::height(), root ? root->manualWidth : 0, side, pixelOffset, uiOffset};
}

void Anchor::Update() {
    if (!hasApplied_ || Current() != applied_) Apply();
}

void Anchor::Apply() {
    UIRoot* root = gameObject().GetComponentInParent<UIRoot>();
    // An anchor on the root itself would move the very space it measures in. Returning here leaves
    // hasApplied_ unchanged, so an object that has never been placed tries again on each Update.
    if (!root || root == gameObject().GetComponent<UIRoot>()) return;
    const glm::vec2 half(root->uiWidth() * 0.5f, root->uiHeight() * 0.5f);
    // For a root of 800 by 600 units at 0.5 units per pixel, TopRight with a pixel offset of (-10,
    // -10) gives (400, 300) + (-5, -5) = (395, 295).
    const glm::vec2 point = SideDirection(side) * half + pixelOffset * root->unitsPerPixel() + uiOffset;
    Transform& rootTransform = root->transform();
    // Depth is taken in root space, so it survives the conversion back to world space.
    const float depth = rootTransform.InverseTransformPoint(transform().position()).z;
    transform().SetPosition(rootTransform.TransformPoint({point.x, point.y, depth}));
    applied_ = Current();
    hasApplied_ = true;
}

}  // namespace engine::ui
