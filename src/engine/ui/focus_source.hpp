#pragma once
// The base of a scene's keyboard component: when it wakes it hands its KeyFocus the three
// hooks (`gather`, `pressWithoutFocus`, `scope`), each served by the scene's own override.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/key_focus.hpp"

namespace engine::ui {

class FocusSource : public Component {
public:
    void Awake() override;

    // Scene value: the focus this component serves.
    KeyFocus* focus = nullptr;

protected:
    // The targets a key can reach now.
    virtual std::vector<FocusTarget> GatherTargets() = 0;
    // Enter or Space with nothing focused.
    virtual void PressWithoutFocus() = 0;
    // The group the targets come from now (see KeyFocus::scope).
    virtual const void* Scope() const = 0;
};

}  // namespace engine::ui
