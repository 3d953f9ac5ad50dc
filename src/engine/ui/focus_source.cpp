/*
 * Routes the focus hooks to this component's virtual methods; they capture `this`, so it must
 * outlive their use.
 */
#include "engine/ui/focus_source.hpp"

namespace engine::ui {

void FocusSource::Awake() {
    if (!focus) return;
    focus->gather = [this] { return GatherTargets(); };
    focus->pressWithoutFocus = [this] { PressWithoutFocus(); };
    focus->scope = [this] { return Scope(); };
}

}  // namespace engine::ui
