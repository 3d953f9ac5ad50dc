// Every button of the two scenes, on shown and hidden panels alike, sends an operation that its
// target has: a misspelt name would make a button that does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "game/match_fixture.hpp"
#include "game/menus_fixture.hpp"

namespace {

// Checks each button of the world that sends an operation; returns how many there were.
int ExpectEveryButtonBound(const engine::World& world) {
    int sending = 0;
    world.ForEachComponent([&sending](engine::Component& c) {
        const auto* button = dynamic_cast<const engine::ui::Button*>(&c);
        if (!button || button->operation.empty()) return;
        ++sending;
        const engine::GameObject* target = button->target.get();
        const std::string name = button->gameObject().name();
        ASSERT_NE(target, nullptr) << "button " << name << " sends " << button->operation << " to no target";
        EXPECT_TRUE(target->HasOperation(button->operation))
            << "button " << name << " sends " << button->operation << " that " << target->name() << " lacks";
    });
    return sending;
}

class MainMenuBindings : public menutest::MenuTest {
protected:
    MainMenuBindings() : MenuTest(menutest::MenuArt::Real) {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~MainMenuBindings() override { engine::Log::SetSink({}); }

    std::vector<std::string> errors;
};

TEST_F(MainMenuBindings, EveryButtonOfTheMainMenuSendsAnOperationOfItsTarget) {
    Start();
    EXPECT_EQ(errors, std::vector<std::string>{});
    // The walk reaches the hidden panels too: the main menu has 22 such buttons.
    EXPECT_GE(ExpectEveryButtonBound(engine().world()), 22);
}

TEST(GameSceneBindings, EveryButtonOfTheMatchSendsAnOperationOfItsTarget) {
    match_test::MatchFixture match;
    EXPECT_EQ(engine::ui::ButtonBindingFaults(match.engine().world()), std::vector<std::string>{});
    EXPECT_GE(ExpectEveryButtonBound(match.engine().world()), 10);
}

}  // namespace
