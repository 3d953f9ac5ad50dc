#pragma once
// The base of a scene's keyboard component: when it wakes it hands its KeyFocus the three
// hooks (`gather`, `pressWithoutFocus`, `scope`), each served by the scene's own override.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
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

// Gives `host` a KeyFocus with its ring drawn over `root`, and the scene's keyboard component
// `Keys` serving it (the scene then sets the rest of its values).
template <class Keys>
Keys* AddKeyboard(GameObject& host, UIRoot& root, const FocusRingLook& look) {
    auto* focus = host.AddComponent<KeyFocus>();
    focus->MakeRing(root, look);
    auto* keys = host.AddComponent<Keys>();
    keys->focus = focus;
    return keys;
}

}  // namespace engine::ui
