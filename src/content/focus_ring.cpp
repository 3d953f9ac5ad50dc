/*
 * Fills the look by value, so a caller may change its copy; the edge shares the text outline's
 * colour.
 */
#include "content/focus_ring.hpp"

#include "content/palette.hpp"

namespace content {

engine::ui::FocusRingLook FocusRing() {
    engine::ui::FocusRingLook look;
    look.band = engine::render::Color(1.0f);
    look.edge = palette::TextOutline();
    look.bandWidth = 8.0f;
    look.edgeWidth = 3.0f;
    look.margin = 10.0f;
    return look;
}

}  // namespace content
