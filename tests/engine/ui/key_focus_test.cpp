// The keyboard focus: the nearest target in an arrow's direction, reading order for Tab, real
// buttons pressed by Enter, hidden buttons left out, and the ring that a key shows and a tap
// hides.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/key_focus.hpp"
#include "engine/ui/sprite.hpp"
#include "ui_fixture.hpp"

namespace engine::ui {
namespace {

using input::Key;
using testing::UiTest;

// Builds targets from their centres alone, with no button behind them, so the search and the
// sorting can be tested without an engine or a scene.
std::vector<FocusTarget> Points(std::initializer_list<glm::vec2> centres) {
    std::vector<FocusTarget> targets;
    for (const glm::vec2 c : centres) targets.push_back(FocusTarget{nullptr, c, {10, 10}, {}});
    return targets;
}

TEST(NearestInDirection, TakesTheNearestTargetThatWayKeepingToTheRowOrColumn) {
    // A row of three at y 100, a row of two at y 0 under the outer ones, one far below the middle.
    const std::vector<FocusTarget> t = Points({{0, 100}, {100, 100}, {200, 100}, {0, 0}, {200, 0}, {100, -300}});
    // The expected value is an index into t, and y grows upwards, so down is {0, -1}. Going down
    // from {100, 100}, target 5 is 400 away but straight below, and beats target 3, which is 141
    // away at 45 degrees. Going right from {100, -300}, the target at {200, 0} is 100 across and
    // 300 up, about 72 degrees off, and does not count.
    const struct {
        const char* what;
        glm::vec2 from, way;
        std::optional<std::size_t> expected;
    } cases[] = {
        {"right along the row", {0, 100}, {1, 0}, 1},
        {"left along the row", {200, 100}, {-1, 0}, 1},
        {"nothing right of the row's end", {200, 100}, {1, 0}, std::nullopt},
        {"down keeps to the column before a nearer target off it", {100, 100}, {0, -1}, 5},
        {"down to the next row in the column", {0, 100}, {0, -1}, 3},
        {"up from the far one along its column", {100, -300}, {0, 1}, 1},
        {"nothing above the top row", {100, 100}, {0, 1}, std::nullopt},
        {"the row's own target beats a nearer one off the row", {0, 0}, {1, 0}, 4},
        {"targets more than 60 degrees off are not that way", {100, -300}, {1, 0}, std::nullopt},
        {"no direction, no target", {0, 0}, {0, 0}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NearestInDirection(t, c.from, c.way), c.expected) << c.what;
}

// Heights that differ a little still make one row: 103, 100 and 97 are read together and ordered
// by x as 10, 30, 90. Sorting strictly by height would put 90 before 30.
TEST(NearestInDirection, ReadingOrderIsRowsTopDownThenLeftToRight) {
    std::vector<FocusTarget> t = Points({{50, 0}, {10, 103}, {0, 0}, {90, 100}, {30, 97}});
    SortInReadingOrder(t);
    std::vector<glm::vec2> order;
    for (const FocusTarget& target : t) order.push_back(target.centre);
    EXPECT_EQ(order, (std::vector<glm::vec2>{{10, 103}, {30, 97}, {90, 100}, {0, 0}, {50, 0}}));
}

// Three buttons in a row above one wide button, each counting its clicks by name.
class KeyFocusTest : public UiTest {
protected:
    KeyFocusTest() {
        root_ = MakeRoot();
        GameObject* holder = GameObject::Create("Holder", &root_->transform());
        focus_ = holder->AddComponent<KeyFocus>();
        focus_->MakeRing(*root_);
        panel_ = GameObject::Create("Panel", &root_->transform());
        for (const auto& [name, at] : {std::pair<const char*, glm::vec2>{"A", {-300, 200}},
                                       {"B", {0, 200}}, {"C", {300, 200}}, {"Wide", {0, -100}}}) {
            GameObject* o = GameObject::Create(name, &panel_->transform());
            o->transform().SetLocalPosition(glm::vec3(at, 0.0f));
            o->AddComponent<Sprite>()->SetSize({name == std::string("Wide") ? 800.0f : 200.0f, 100.0f});
            auto* button = o->AddComponent<Button>();
            // The name is copied into the handler as a string, because the loop's own variables
            // are gone by the time a click comes.
            button->onClick = [this, n = std::string(name)] { clicks_ += n; };
            buttons_[name] = button;
        }
        // Builds the list from the panel on request instead of keeping it, so buttons hidden or
        // disabled during a test drop out.
        focus_->gather = [this] {
            std::vector<FocusTarget> targets;
            AddButtonTargets(targets, *panel_, *root_);
            return targets;
        };
        // Leaves a mark of its own in clicks_, which tells Enter without a focus apart from a
        // click on a button.
        focus_->pressWithoutFocus = [this] { clicks_ += "none"; };
        engine_.StepFixed();
    }
    // Takes two frames, one with the key down and one with it let go, so the next call with the
    // same key is a new press. A held key goes down before the key and comes up after it, so it is
    // down throughout.
    void PressKey(Key key, std::optional<Key> held = std::nullopt) {
        InputSystem::Get().Queue([=](input::Input& in) {
            if (held) in.PressKey(*held);
            in.PressKey(key);
        });
        engine_.StepFixed();
        InputSystem::Get().Queue([=](input::Input& in) {
            in.ReleaseKey(key);
            if (held) in.ReleaseKey(*held);
        });
        engine_.StepFixed();
    }
    // Turns the focused button into its name, or an empty string when nothing has the focus.
    std::string Focused() const {
        for (const auto& [name, button] : buttons_) {
            if (button == focus_->focused()) return name;
        }
        return "";
    }
    // Looks among the root's direct children, where the ring is found even while inactive; null if
    // there is none.
    GameObject* FindRing() const {
        for (Transform* child : root_->transform().children()) {
            if (child->gameObject().name() == "Key Focus") return &child->gameObject();
        }
        return nullptr;
    }

    UIRoot* root_ = nullptr;
    KeyFocus* focus_ = nullptr;
    GameObject* panel_ = nullptr;
    std::map<std::string, Button*> buttons_;
    std::string clicks_;
};

TEST_F(KeyFocusTest, TabStepsInReadingOrderArrowsGoByScreenAndEnterClicks) {
    std::string visited;
    for (int k = 0; k < 5; ++k) {
        PressKey(Key::Tab);
        visited += Focused() + " ";
    }
    EXPECT_EQ(visited, "A B C Wide A ");
    PressKey(Key::Tab, Key::LeftShift);
    EXPECT_EQ(Focused(), "Wide");
    // Shift pressed and let go around Tab within one frame, as a quick chord comes.
    InputSystem::Get().Queue([](input::Input& in) {
        in.PressKey(Key::LeftShift);
        in.PressKey(Key::Tab);
        in.ReleaseKey(Key::Tab);
        in.ReleaseKey(Key::LeftShift);
    });
    engine_.StepFixed();
    // Both keys are up again by the end of that frame, so going back from Wide to C means Shift
    // was judged at the moment Tab went down.
    EXPECT_EQ(Focused(), "C");
    PressKey(Key::Tab);
    EXPECT_EQ(Focused(), "Wide");
    PressKey(Key::Up);
    // B is straight above Wide, while A and C lie 45 degrees to the sides.
    EXPECT_EQ(Focused(), "B");
    PressKey(Key::Right);
    EXPECT_EQ(Focused(), "C");
    PressKey(Key::Right);  // nothing further right: the focus stays
    EXPECT_EQ(Focused(), "C");
    PressKey(Key::Down);
    // Wide's centre is 300 left of C and 300 below it, 45 degrees off and so still within reach of
    // Down.
    EXPECT_EQ(Focused(), "Wide");
    PressKey(Key::Return);
    PressKey(Key::Up);
    PressKey(Key::Left);
    PressKey(Key::Space);
    // Return clicked Wide; Up then led to B and Left to A, which Space clicked.
    EXPECT_EQ(clicks_, "WideA");
}

TEST_F(KeyFocusTest, OnlyButtonsOnShowAndEnabledTakeTheFocus) {
    // Two different ways to leave the order: B is hidden, C stays on show but is disabled.
    buttons_["B"]->gameObject().SetActive(false);
    buttons_["C"]->isEnabled = false;
    std::string visited;
    for (int k = 0; k < 3; ++k) {
        PressKey(Key::Tab);
        visited += Focused() + " ";
    }
    EXPECT_EQ(visited, "A Wide A ");
    // The focused button going away leaves nothing focused; Enter then does the scene's default.
    buttons_["A"]->gameObject().SetActive(false);
    // The step lets the focus notice that its button has gone.
    engine_.StepFixed();
    EXPECT_EQ(Focused(), "");
    PressKey(Key::Return);
    EXPECT_EQ(clicks_, "none");
    // The next arrow starts from where the focus stood.
    PressKey(Key::Right);
    // A stood at {-300, 200}; Wide is 300 to the right and 300 below, which counts as right with B
    // and C out of the way.
    EXPECT_EQ(Focused(), "Wide");
}

TEST_F(KeyFocusTest, AnArrowGoesOnFromTheLastPlaceOnlyInTheSameGroup) {
    int group = 1;
    focus_->scope = [&group]() -> const void* { return &group + group; };
    PressKey(Key::Tab);
    PressKey(Key::Tab);
    PressKey(Key::Tab);
    ASSERT_EQ(Focused(), "C");
    buttons_["C"]->gameObject().SetActive(false);
    engine_.StepFixed();
    PressKey(Key::Down);  // from where C stood
    // A start from the first target would have given A, so this shows that C's place was
    // remembered.
    EXPECT_EQ(Focused(), "Wide");
    buttons_["Wide"]->gameObject().SetActive(false);
    group = 2;  // as a panel opening
    engine_.StepFixed();
    PressKey(Key::Down);  // the first target, not the one below where Wide stood
    // Nothing lies below Wide's place, so going on from there would have found no target.
    EXPECT_EQ(Focused(), "A");
}

TEST_F(KeyFocusTest, TheRingShowsAroundTheFocusAfterAKeyAndATapHidesIt) {
    GameObject* ring = FindRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->activeSelf());
    PressKey(Key::Tab);
    ASSERT_TRUE(ring->activeSelf());
    const glm::vec3 at = ring->transform().localPosition();
    // The panel was never moved, so A's position in it is also its position under the root, where
    // the ring lives.
    EXPECT_NEAR(at.x, -300.0f, 0.5f);
    EXPECT_NEAR(at.y, 200.0f, 0.5f);
    const glm::vec2 size = ring->GetComponent<Sprite>()->size();
    // The margin is added on both sides of A's 200 by 100, and is read from the default look so
    // that the test follows a change to it.
    EXPECT_NEAR(size.x, 200.0f + 2 * FocusRingLook{}.margin, 0.5f);
    EXPECT_NEAR(size.y, 100.0f + 2 * FocusRingLook{}.margin, 0.5f);
    Tap({5.0f, 5.0f});
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_FALSE(focus_->ringShown());
    PressKey(Key::Return);  // nothing focused after the tap
    // Only the default ran, so the tap itself clicked no button either.
    EXPECT_EQ(clicks_, "none");
}

}  // namespace
}  // namespace engine::ui
