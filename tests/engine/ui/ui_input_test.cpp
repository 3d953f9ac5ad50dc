/*
 * Sends taps and mouse moves through the engine's input path and checks whether the interface or
 * the 3D scene behind it reacts. A receiver on a large board counts both outcomes: button clicks
 * arrive by message name, and scene picks come from a tap handler that first asks UIInput whether
 * the point is taken. The ButtonInput tests run twice, with that handler subscribed before and
 * after the interface, because the result must not depend on who hears a tap first. ButtonLooks
 * then follows one button's state and tint. Input is queued and takes effect in the next engine
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/physics/colliders.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_system.hpp"
#include "ui_fixture.hpp"

namespace engine::ui {
namespace {

using testing::UiTest;

// Counts the named messages it receives.
struct Receiver : Component {
    // Messages are matched by text, so these names must stay equal to the button's operation and
    // to the name the picker sends.
    Receiver() {
        Expose("OnClickUndoButton", std::function<void()>([this] { ++clicks; }));
        Expose("OnUserClickScreen", std::function<void()>([this] { ++picks; }));
    }
    int clicks = 0;
    int picks = 0;
};

// The 3D picker as the touch layer does it: taps the interface consumes are left alone, the
// others cast into the scene and tell the object hit.
void SubscribePicker(Camera* camera) {
    // The handler keeps the camera pointer, so the camera has to live as long as taps are
    // delivered. The consumed check comes before the cast, or a tap on a button would also pick
    // the board behind it.
    InputSystem::gestures().Taps().Subscribe([camera](const input::FingerTap& tap) {
        if (UIInput::ConsumesPoint(tap.position)) return;
        const render::Ray ray = camera->ScreenPointToRay(tap.position);
        if (auto hit = PhysicsSystem::Get().SphereCast(ray.origin, ray.direction, 0.01f, 100.0f)) {
            hit->object->SendMessage("OnUserClickScreen");
        }
    });
}

// A board-like collider filling the main camera's view, a receiver on it, the picker and a
// UI root; the parameter says whether the picker subscribed to the taps before the interface.
class ButtonInput : public UiTest, public ::testing::WithParamInterface<bool> {
protected:
    // The camera at z = -10 looks at the board at z = 5, about 15 units away and well within the
    // picker's reach of 100. The board is wide enough that a tap the interface leaves alone hits
    // it wherever the tests tap.
    ButtonInput() {
        GameObject* camObject = GameObject::Create("Main Camera");
        camObject->transform().SetPosition({0, 0, -10});
        auto* mainCamera = camObject->AddComponent<Camera>();
        GameObject* board = GameObject::Create("Board");
        board->transform().SetPosition({0, 0, 5});
        board->AddComponent<BoxCollider>(glm::vec3(60, 60, 1));
        receiver = board->AddComponent<Receiver>();
        if (GetParam()) SubscribePicker(mainCamera);
        // Creating the root between the two conditions is what sets the subscription order, so
        // this line must stay between them.
        root = MakeRoot();
        if (!GetParam()) SubscribePicker(mainCamera);
    }

    // A 200 x 100 button at a UI point, bound to the receiver.
    Button* MakeButton(glm::vec2 at) {
        GameObject* o = GameObject::Create("Undo", &root->transform());
        o->transform().SetLocalPosition({at, 0});
        o->AddComponent<Sprite>()->SetSize({200, 100});
        auto* button = o->AddComponent<Button>();
        // The message goes to the receiver's object, not to the button's own, so clicks and picks
        // are counted in one place.
        button->target = &receiver->gameObject();
        button->operation = "OnClickUndoButton";
        return button;
    }
    glm::vec2 Screen(glm::vec2 ui) const { return root->UIToScreen(ui); }

    UIRoot* root = nullptr;
    Receiver* receiver = nullptr;
};

TEST_P(ButtonInput, ATapOnAButtonRunsItsOperationAndNotThePick) {
    MakeButton({0, -600});
    engine_.StepFixed();
    // The button spans x from -100 to 100 and y from -650 to -550, so this point is 10 units
    // inside both edges. The second tap, at x = 110, is 10 units outside.
    Tap(Screen({90, -560}));  // inside, near a corner
    EXPECT_EQ(receiver->clicks, 1);
    EXPECT_EQ(receiver->picks, 0);
    Tap(Screen({110, -600}));  // just beside it: the scene gets it
    EXPECT_EQ(receiver->clicks, 1);
    EXPECT_EQ(receiver->picks, 1);
}

TEST_P(ButtonInput, AButtonThatHidesItselfOnItsTapStillKeepsTheTapFromTheScene) {
    Button* button = MakeButton({0, 0});
    // The named operation and onClick both run on a tap: the click is counted and the button
    // hides. With the interface subscribed first, the button can already be hidden when the picker
    // asks about the point, and the tap must still count as consumed.
    button->onClick = [button] { button->gameObject().SetActive(false); };
    engine_.StepFixed();
    Tap(Screen({0, 0}));
    EXPECT_EQ(receiver->clicks, 1);
    EXPECT_EQ(receiver->picks, 0);
    EXPECT_FALSE(button->gameObject().activeSelf());
    Tap(Screen({0, 0}));  // gone now: the scene gets the next tap
    EXPECT_EQ(receiver->picks, 1);
}

TEST_P(ButtonInput, OnlyActiveEnabledButtonsAndTouchBlockingPanelsTakeTaps) {
    Button* button = MakeButton({0, 0});
    const glm::vec2 onIt = Screen({0, 0});
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool consumed;
        int clicks;
    };
    // The first two cases differ on purpose: isEnabled = false leaves a greyed button that still
    // swallows the tap, while SetEnabled(false) turns the component off and lets the scene have
    // it. A panel on top matters only if it blocks touches; otherwise the button below still gets
    // its click.
    const Case cases[] = {
        {"not enabled: taken, nothing runs", [&] { button->isEnabled = false; }, true, 0},
        {"component disabled", [&] { button->SetEnabled(false); }, false, 0},
        {"object hidden", [&] { button->gameObject().SetActive(false); }, false, 0},
        {"scaled to nothing (a panel popping up)", [&] { button->transform().SetLocalScale(glm::vec3(0)); }, false, 0},
        {"under a panel that blocks touches",
         [&] {
             GameObject* panel = GameObject::Create("Panel", &root->transform());  // later sibling: on top
             auto* background = panel->AddComponent<Sprite>();
             background->SetSize({600, 600});
             background->blocksTouches = true;
         },
         true, 0},
        {"under a panel that lets touches through",
         [&] { GameObject::Create("Panel", &root->transform())->AddComponent<Sprite>()->SetSize({600, 600}); }, true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        engine_.StepFixed();
        // Asked directly before the tap too, so the answer is checked apart from the tap's
        // delivery.
        EXPECT_EQ(UIInput::ConsumesPoint(onIt), c.consumed);
        // The counters run on across the cases, so each case is judged by its difference.
        const int clicksBefore = receiver->clicks, picksBefore = receiver->picks;
        Tap(onIt);
        EXPECT_EQ(receiver->clicks - clicksBefore, c.clicks);
        EXPECT_EQ(receiver->picks - picksBefore, c.consumed ? 0 : 1);
        // Undo the arrangement for the next case.
        for (Transform* child : root->transform().children()) {
            if (child->gameObject().name() == "Panel") GameObject::Destroy(&child->gameObject());
        }
        button->isEnabled = true;
        button->SetEnabled(true);
        button->gameObject().SetActive(true);
        button->transform().SetLocalScale(glm::vec3(1));
        engine_.StepFixed();
    }
}

// Runs each ButtonInput test with false and true. The name function puts the order into the test
// name, so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(SubscriptionOrder, ButtonInput, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PickerFirst" : "InterfaceFirst"; });

class ButtonLooks : public UiTest {};

TEST_F(ButtonLooks, HoverLightensPressDarkensAndNotEnabledGreys) {
    UIRoot* root = MakeRoot();
    GameObject* o = GameObject::Create("Pass", &root->transform());
    auto* sprite = o->AddComponent<Sprite>();
    sprite->SetSize({300, 120});
    // A child sprite, there to show that the button tints what lies below it and not just its own
    // sprite.
    GameObject* iconObject = GameObject::Create("Icon", &o->transform());
    auto* icon = iconObject->AddComponent<Sprite>();
    icon->SetIcon(Icon::Pass);
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->onClick = [&clicks] { ++clicks; };
    // The button reaches 60 units above its centre, so a point 400 units up is clear of it.
    const glm::vec2 on = root->UIToScreen({0, 0}), off = root->UIToScreen({0, 400});

    // Queues one action and runs one step, so each check below sees the state right after that
    // action.
    auto step = [&](std::function<void(input::Input&)> action) {
        InputSystem::Get().Queue(std::move(action));
        engine_.StepFixed();
    };
    step([&](input::Input& in) { in.MoveMouse(off); });
    EXPECT_EQ(button->state(), ButtonState::Normal);
    EXPECT_EQ(sprite->tint(), render::Color(1.0f));
    step([&](input::Input& in) { in.MoveMouse(on); });
    EXPECT_EQ(button->state(), ButtonState::Hover);
    // The normal tint is exactly 1, so hovering multiplies the colour above its own value and
    // pressing takes it below.
    EXPECT_GT(sprite->tint().r, 1.0f);
    step([&](input::Input& in) { in.PressButton(input::MouseButton::Left); });
    EXPECT_EQ(button->state(), ButtonState::Pressed);
    EXPECT_LT(sprite->tint().r, 1.0f);
    EXPECT_EQ(icon->tint(), sprite->tint());  // the whole button darkens
    step([&](input::Input& in) { in.MoveMouse(off); });  // dragged off while held
    EXPECT_EQ(button->state(), ButtonState::Normal);
    step([&](input::Input& in) { in.ReleaseButton(input::MouseButton::Left); });
    EXPECT_EQ(clicks, 0);  // a press dragged away is no click
    // The move and the press share one step, so a button can be pressed without a hover step
    // first.
    step([&](input::Input& in) {
        in.MoveMouse(on);
        in.PressButton(input::MouseButton::Left);
    });
    step([&](input::Input& in) { in.ReleaseButton(input::MouseButton::Left); });
    EXPECT_EQ(clicks, 1);  // a click is a tap of the mouse

    // A finger pressing it darkens it too; a finger has no hover.
    step([&](input::Input& in) { in.TouchDown(3, on); });
    EXPECT_EQ(button->state(), ButtonState::Pressed);
    step([&](input::Input& in) { in.TouchUp(3, on); });
    step([](input::Input&) {});
    EXPECT_EQ(clicks, 2);
    // The mouse was last moved onto the button, so this also shows that Disabled wins over Hover.
    // The state is read after a step, and the greyed look includes an alpha below 1.
    button->isEnabled = false;
    engine_.StepFixed();
    EXPECT_EQ(button->state(), ButtonState::Disabled);
    EXPECT_LT(sprite->tint().a, 1.0f);
}

}  // namespace
}  // namespace engine::ui
