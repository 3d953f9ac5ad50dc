#pragma once
// A pressable control. A tap or click on it calls the operation `operation` of `target` by
// message (with `argument` when it has one) and then `onClick`. Its looks tint the sprites of
// its object and its children: lighter while the mouse hovers, darker while pressed, greyed
// while not enabled. Its touch area is `hitSize` around the object's origin, or else the
// sprite (or label) of its object.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/color.hpp"

namespace engine::ui {

struct WidgetRect {
    glm::vec2 min{0.0f}, max{0.0f};  // in the object's own space
};

// The rectangle a sprite or label of the object covers, if it has one.
std::optional<WidgetRect> WidgetRectOf(GameObject& object);

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class Button;
// What is wrong with a button's binding, as one line: it names an operation but has no
// target, or none of the target's components has that operation. Empty when the binding can
// work or the button sends nothing.
std::string BindingFault(const Button& button);
// The binding faults of every button in the world, inactive ones too.
std::vector<std::string> ButtonBindingFaults(const World& world);
// Makes the object's button (added when it has none) call `operation` of `target`; does
// nothing without both objects (a scene's optional parts).
void BindButton(GameObject* buttonObject, GameObject* target, const char* operation);

class Button : public Component {
public:
    void OnDisable() override { SetState(ButtonState::Normal); }

    ObjectRef target;
    std::string operation;
    std::any argument;
    std::function<void()> onClick;
    // A button that is not enabled still takes taps (it is part of the interface) but does nothing.
    bool isEnabled = true;

    render::Color hoverTint{1.12f, 1.12f, 1.12f, 1.0f};
    render::Color pressedTint{0.7f, 0.7f, 0.7f, 1.0f};
    render::Color disabledTint{0.55f, 0.55f, 0.55f, 0.6f};
    // When set, the picture the object's sprite shows in the normal look.
    std::string normalSprite;
    // Zero: the object's widget rectangle.
    glm::vec2 hitSize{0.0f};

    std::optional<WidgetRect> HitRect();
    // What a tap does when the button is enabled.
    void Click();

    ButtonState state() const { return state_; }
    // Set by the interface from the pointer each frame.
    void SetState(ButtonState state);

private:
    void ApplyLook();

    ButtonState state_ = ButtonState::Normal;
};

}  // namespace engine::ui
