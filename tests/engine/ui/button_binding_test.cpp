/*
 * Checks that a button bound to an operation its target does not have is reported when the scene
 * loads. Each case builds the same small scene with one binding changed, loads it and compares the
 * errors that reach the log with the expected texts. A separate test covers the lookup of
 * operations on an object itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "ui_fixture.hpp"

namespace engine::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Turns : Component {
    Turns() { Expose("OnClickUndoButton", std::function<void()>([] {})); }
};
// Sits on the same object as Turns, so finding HomeView means looking past the first component.
struct Views : Component {
    Views() { Expose("HomeView", std::function<void()>([] {})); }
};

enum class Target { Menu, Bystander, None };

struct BindingCase {
    const char* what;
    Target target;
    std::string operation;
    bool onHiddenPanel;
    // The exact messages in order; empty for a binding that is in order.
    std::vector<std::string> errors;
};

// GoogleTest finds this by argument type and uses it to name the case in its output instead of
// dumping the bytes of the struct.
void PrintTo(const BindingCase& c, std::ostream* out) { *out << c.what; }

// A scene with a menu object (two components, one operation each), a bystander object with no
// operations, and one button on the interface, bound as the case says. Loading it is when the
// bindings are checked.
class ButtonBinding : public testing::UiTest, public ::testing::WithParamInterface<BindingCase> {
protected:
    ButtonBinding() {
        // Collects errors of every origin, so an unrelated one would fail the case too.
        Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        // Only registers the builder; Build runs when the test loads the scene.
        engine_.scenes().Register("Bindings", [this] { Build(GetParam()); });
    }
    // The sink holds this and writes to errors, so it has to go before that member is destroyed.
    // The base class with the engine is torn down later still and may log.
    ~ButtonBinding() override { Log::SetSink({}); }

    void Build(const BindingCase& c) {
        GameObject* menu = GameObject::Create("Menu");
        menu->AddComponent<Turns>();
        menu->AddComponent<Views>();
        GameObject* bystander = GameObject::Create("Bystander");
        UIRoot* root = MakeRoot();
        GameObject* panel = GameObject::Create("Panel", &root->transform());
        // Set before the button is created under it, so in the hidden case the button is never on
        // show, and its binding must be checked all the same.
        panel->SetActive(!c.onHiddenPanel);
        auto* button = GameObject::Create("Undo", &panel->transform())->AddComponent<Button>();
        button->target = c.target == Target::Menu ? menu : c.target == Target::Bystander ? bystander : nullptr;
        button->operation = c.operation;
        button->onClick = [] {};
    }

    std::vector<std::string> errors;
};

TEST_P(ButtonBinding, AnOperationTheTargetLacksIsAnErrorWhenTheSceneIsWired) {
    engine_.LoadSceneNow("Bindings");
    EXPECT_EQ(errors, GetParam().errors);
    // Asking for the faults directly has to give the same texts that loading wrote to the log.
    EXPECT_EQ(ButtonBindingFaults(engine_.world()), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonBinding,
    ::testing::Values(
        BindingCase{"an operation of the target", Target::Menu, "OnClickUndoButton", false, {}},
        BindingCase{"an operation of the target's second component", Target::Menu, "HomeView", false, {}},
        BindingCase{"a button that sends nothing", Target::None, "", false, {}},
        BindingCase{"a misspelt operation",
                    Target::Menu,
                    "OnClickUndoButon",
                    false,
                    {"button \"Undo\" sends \"OnClickUndoButon\" but \"Menu\" has no such operation"}},
        BindingCase{"a misspelt operation on a hidden panel",
                    Target::Menu,
                    "HomeVeiw",
                    true,
                    {"button \"Undo\" sends \"HomeVeiw\" but \"Menu\" has no such operation"}},
        BindingCase{"the right name sent to the wrong object",
                    Target::Bystander,
                    "OnClickUndoButton",
                    false,
                    {"button \"Undo\" sends \"OnClickUndoButton\" but \"Bystander\" has no such operation"}},
        BindingCase{"an operation with no target",
                    Target::None,
                    "HomeView",
                    false,
                    {"button \"Undo\" sends \"HomeView\" to no target"}}));

TEST(ObjectOperations, AnObjectHasTheOperationsOfItsLiveComponents) {
    Engine engine;
    GameObject* menu = GameObject::Create("Menu");
    menu->AddComponent<Turns>();
    auto* views = menu->AddComponent<Views>();
    EXPECT_TRUE(menu->HasOperation("OnClickUndoButton"));
    EXPECT_TRUE(menu->HasOperation("HomeView"));
    // Names are matched with their case.
    EXPECT_FALSE(menu->HasOperation("homeview"));
    GameObject::Destroy(views);
    // The operation is looked up again only after a step, which lets the destruction take effect.
    engine.StepFixed();
    EXPECT_FALSE(menu->HasOperation("HomeView"));
}

}  // namespace
}  // namespace engine::ui
