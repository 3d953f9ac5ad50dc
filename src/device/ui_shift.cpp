/*
 * Tests the safe area once, at start, and replaces the anchor's pixel offset instead of adding to
 * it.
 */
#include "device/ui_shift.hpp"

#include "engine/core/object.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/ui/anchor.hpp"

void UIShift::Start() {
    const bool cutOut = engine::PlatformSystem::platform().SafeArea().y != 0;
    if (!cutOut && !isTest) return;
    if (auto* anchor = gameObject().GetComponent<engine::ui::Anchor>()) anchor->pixelOffset = shift;
}
