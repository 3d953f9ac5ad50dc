/*
 * Turns clicks into messages and callbacks, shows a button's state through sprite tints, and
 * checks that bindings can reach their operation. A state change passes through SetState to
 * ApplyLook, while Click acts independently of the state and looks only at isEnabled.
 */
#include "engine/ui/button.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"

namespace engine::ui {

std::optional<WidgetRect> WidgetRectOf(GameObject& object) {
    // A sprite wins over a label when the object has both, and its rectangle is centred on the
    // origin.
    if (const Sprite* sprite = object.GetComponent<Sprite>()) {
        const glm::vec2 half = sprite->size() * 0.5f;
        return WidgetRect{-half, half};
    }
    if (const Label* label = object.GetComponent<Label>()) {
        const LabelBounds b = label->bounds();
        return WidgetRect{b.min, b.max};
    }
    return std::nullopt;
}

std::string BindingFault(const Button& button) {
    // A button without an operation is no fault, since it may work through onClick alone.
    if (button.operation.empty()) return {};
    const GameObject* receiver = button.target.get();
    const std::string which = Log::Format("button \"", button.gameObject().name(), "\" sends \"", button.operation, "\"");
    if (!receiver) return which + " to no target";
    if (receiver->HasOperation(button.operation)) return {};
    return Log::Format(which, " but \"", receiver->name(), "\" has no such operation");
}

std::vector<std::string> ButtonBindingFaults(const World& world) {
    std::vector<std::string> faults;
    world.ForEachComponent([&faults](Component& c) {
        if (const auto* button = dynamic_cast<const Button*>(&c)) {
            if (std::string fault = BindingFault(*button); !fault.empty()) faults.push_back(std::move(fault));
        }
    });
    return faults;
}

void BindButton(GameObject* buttonObject, GameObject* target, const char* operation) {
    if (!buttonObject || !target) return;
    auto* button = buttonObject->GetComponent<Button>();
    if (!button) button = buttonObject->AddComponent<Button>();
    // Only target and operation are replaced; an existing button keeps its argument and onClick.
    button->target = target;
    button->operation = operation;
}

std::optional<WidgetRect> Button::HitRect() {
    // Both sides must be positive: (100, 40) gives (-50, -20) to (50, 20), while (100, 0) falls
    // back to the widget.
    if (hitSize.x > 0.0f && hitSize.y > 0.0f) return WidgetRect{-hitSize * 0.5f, hitSize * 0.5f};
    return WidgetRectOf(gameObject());
}

void Button::Click() {
    if (!isEnabled) return;
    if (GameObject* receiver = target.get(); receiver && !operation.empty()) {
        receiver->SendMessage(operation, argument);
    }
    // Runs even when there is no target or operation to message.
    if (onClick) onClick();
}

void Button::SetState(ButtonState state) {
    // Repeating the same state each frame costs nothing, but a tint edited meanwhile shows only
    // after the next state change.
    if (state == state_) return;
    state_ = state;
    ApplyLook();
}

void Button::ApplyLook() {
    render::Color tint(1.0f);
    switch (state_) {
        case ButtonState::Normal: break;
        case ButtonState::Hover: tint = hoverTint; break;
        case ButtonState::Pressed: tint = pressedTint; break;
        case ButtonState::Disabled: tint = disabledTint; break;
    }
    // Normal writes plain white, which undoes the previous state's tint and also replaces any tint
    // set on these sprites elsewhere.
    for (Sprite* sprite : gameObject().GetComponentsInChildren<Sprite>(true)) sprite->SetTint(tint);
    if (state_ == ButtonState::Normal && !normalSprite.empty()) {
        if (Sprite* sprite = gameObject().GetComponent<Sprite>()) sprite->SetSpriteName(normalSprite);
    }
}

}  // namespace engine::ui
