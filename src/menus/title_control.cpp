/*
 * Swaps title objects by index and skips empty slots.
 */
#include "menus/title_control.hpp"

#include "engine/core/object.hpp"

namespace {
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void TitleControl::UseTitle(int number) {
    // Hiding comes first, so choosing the title already shown leaves it visible.
    SetShown(title[static_cast<std::size_t>(currentTitle)], false);
    // With three titles, both 3 and -1 become 0.
    currentTitle = number >= 0 && number < static_cast<int>(title.size()) ? number : 0;
    SetShown(title[static_cast<std::size_t>(currentTitle)], true);
}

void TitleControl::Hidden() {
    for (engine::GameObject* t : title) SetShown(t, false);
}
