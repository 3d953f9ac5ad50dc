#include "content/text_underline.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"

namespace content {

void TextUnderline::LateUpdate() {
    auto* line = gameObject().GetComponent<engine::ui::Sprite>();
    const engine::Transform* parent = transform().parent();
    const auto* text = parent ? parent->gameObject().GetComponent<engine::ui::Label>() : nullptr;
    if (!line || !text) return;
    const engine::ui::LabelBounds bounds = text->bounds();
    const float width = bounds.max.x - bounds.min.x;
    // Only a real change resizes it, so a still menu stays a frame with nothing to draw.
    if (std::abs(width - line->width()) > 0.5f) line->SetWidth(width);
}

}  // namespace content
