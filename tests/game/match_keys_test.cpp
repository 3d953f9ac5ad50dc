// The match played from the keyboard through real key presses: the focus over the person's
// balls and the marked holes, Enter and the turn keys, the hub's refusals while a ball is under
// way, a panel owning the focus, and a tap hiding the ring.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "camera/view_camera.hpp"
#include "engine/ui/key_focus.hpp"
#include "game/match_fixture.hpp"
#include "match/centre_input_control.hpp"
#include "scene/ball_control.hpp"
#include "scene/game_menu.hpp"
#include "scene/game_menu_keys.hpp"
#include "scene/menu_effect.hpp"
#include "scene/player_pickup.hpp"

using GameDefine::Location;
using engine::input::Key;

namespace match_test {
namespace {

using Locations = std::vector<Location>;

class MatchKeys : public ::testing::Test {
protected:
    void Restart(const MatchOptions& options) {
        m_.reset();  // one engine at a time
        m_ = std::make_unique<MatchFixture>(options);
    }
    GameMenuKeys& Keys() const { return *m_->scene().keys; }
    std::string Focus() const { return Keys().FocusName(); }
    BallControl* Lifted() const { return m_->scene().pickup->pickupedBall; }
    bool Moving() const { return m_->scene().centre->isBallMoving(); }
    int Current() const { return m_->board().currentPlayer ? m_->board().currentPlayer->info.color : -1; }
    // Tabs until the ring stands on `name`; false when a whole round of Tabs never reaches it.
    bool TabTo(const std::string& name) {
        for (int k = 0; k < 24; ++k) {
            m_->PressKey(Key::Tab);
            if (Focus() == name) return true;
        }
        return false;
    }
    bool IsBallOf(int color, const std::string& name) const {
        for (const BallControl* ball : m_->Seat(color)->balls) {
            if (ball->location.key() == name) return true;
        }
        return false;
    }
    void Land() { EXPECT_TRUE(m_->RunUntil([this] { return !Moving(); }, 3.0)); }
    // Opens the match and hands the turn to seat 0, whose balls the cases name, whoever the
    // opening drew.
    void OpenAtSeatZero() {
        m_->Open();
        ASSERT_TRUE(m_->TurnTo(0));
    }
    // Where the focused ball stands on screen.
    glm::vec2 FocusPoint() const {
        for (BallControl* ball : m_->board().currentPlayer->balls) {
            if (ball->location.key() == Focus()) return m_->ScreenPointOf(ball->gameObject());
        }
        ADD_FAILURE() << "no ball of the seat is focused";
        return {};
    }

    std::unique_ptr<MatchFixture> m_ = std::make_unique<MatchFixture>(Seats({kHuman, kEmpty, kEmpty, kHuman, kEmpty, kEmpty}));
};

TEST_F(MatchKeys, EnterLiftsTheFocusedBallMovesToTheFocusedHoleAndWithNothingFocusedEndsTheTurn) {
    OpenAtSeatZero();
    m_->Run(0.8);
    EXPECT_EQ(Focus(), "");  // no ring before a key is used
    ASSERT_TRUE(TabTo("4,3"));
    EXPECT_TRUE(Keys().focus->ringShown());
    m_->PressKey(Key::Return);
    ASSERT_EQ(Lifted(), m_->BallAt({4, 3}));
    EXPECT_EQ(m_->MarkedHoles(), (Locations{{4, 4}, {5, 4}}));
    // The lifted ball is no target any more; an arrow goes on from it to a marked hole.
    m_->Frames(1);
    EXPECT_EQ(Focus(), "");
    m_->PressKey(Key::Up);
    EXPECT_TRUE(Focus() == "4,4" || Focus() == "5,4") << Focus();
    ASSERT_TRUE(TabTo("4,4"));
    m_->PressKey(Key::Space);
    EXPECT_TRUE(Moving());
    Land();
    EXPECT_EQ(m_->BallAt({4, 4}), Lifted());
    m_->Run(0.6);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(Focus(), "");  // the hole it stood on went with the move
    m_->PressKey(Key::Return);
    EXPECT_EQ(Current(), 3);
    EXPECT_EQ(m_->InvariantFailure(), "");
}

TEST_F(MatchKeys, EveryBallIsReachedByArrowsEachInItsScreenDirection) {
    OpenAtSeatZero();
    m_->PressKey(Key::Tab);
    std::set<std::string> reached{Focus()};
    // Every arrow from every ball reached: the focus moves that way on screen or stays.
    struct Arrow {
        Key key;
        glm::vec2 way;
    };
    const Arrow arrows[] = {{Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};
    std::vector<std::string> open{Focus()};
    while (!open.empty()) {
        const std::string from = open.back();
        open.pop_back();
        for (const Arrow& arrow : arrows) {
            ASSERT_TRUE(TabTo(from));
            const glm::vec2 start = FocusPoint();
            m_->PressKey(arrow.key);
            const glm::vec2 offset = FocusPoint() - start;
            if (Focus() == from) continue;
            EXPECT_GT(glm::dot(offset, arrow.way), 0.5f * glm::length(offset)) << from << " to " << Focus();
            if (reached.insert(Focus()).second) open.push_back(Focus());
        }
    }
    EXPECT_EQ(reached.size(), 10u);
}

TEST_F(MatchKeys, TurnKeysPressOnlyTheBarButtonsOnShow) {
    struct Case {
        const char* what;
        bool stepFirst;
        Key key;
        std::optional<Key> held;
        // After the key: the seat to move, the ball on (4, 3) still there, a pass announced.
        int current;
        bool ballHome;
        bool passing;
    };
    const Case cases[] = {
        {"Done before any move: no Done button", false, Key::D, std::nullopt, 0, true, false},
        {"Undo before any move: no Undo button", false, Key::U, std::nullopt, 0, true, false},
        {"Pass before any move", false, Key::P, std::nullopt, 0, true, true},
        {"Done after a step", true, Key::D, std::nullopt, 3, false, false},
        {"Undo after a step", true, Key::U, std::nullopt, 0, true, false},
        {"Ctrl+Z after a step", true, Key::Z, Key::LeftControl, 0, true, false},
        {"Z alone does nothing", true, Key::Z, std::nullopt, 0, false, false},
        {"Pass after a step: no Pass button", true, Key::P, std::nullopt, 0, false, false},
    };
    for (const Case& c : cases) {
        Restart(Seats({kHuman, kEmpty, kEmpty, kHuman, kEmpty, kEmpty}));
        OpenAtSeatZero();
        m_->Run(0.8);
        if (c.stepFirst) {
            m_->TapBall({4, 3});
            m_->TapHole({4, 4});
            Land();
            m_->Run(0.6);
        }
        m_->PressKey(c.key, c.held);
        Land();
        EXPECT_EQ(Current(), c.current) << c.what;
        EXPECT_EQ(m_->BallAt({4, 3}) != nullptr, c.ballHome) << c.what;
        EXPECT_EQ(m_->board().lastMessageKey == "k_playerPassTurn", c.passing) << c.what;
        EXPECT_EQ(m_->InvariantFailure(), "") << c.what;
    }
}

TEST_F(MatchKeys, ResetViewKeyFliesHomeOnlyInTheFull3DView) {
    for (const bool full3D : {true, false}) {
        MatchOptions options;
        options.full3DView = full3D;
        Restart(options);
        m_->Open();
        m_->Run(3.0);  // the opening flight is over
        ViewCamera& camera = *m_->scene().viewCamera;
        ASSERT_FALSE(camera.isGoingToHome);
        m_->PressKey(Key::H);
        EXPECT_EQ(camera.isGoingToHome, full3D) << full3D;
    }
}

TEST_F(MatchKeys, TheHubRefusesAKeyPressedBallWhileOneIsUnderWay) {
    OpenAtSeatZero();
    ASSERT_TRUE(TabTo("4,3"));
    m_->PressKey(Key::Return);
    ASSERT_TRUE(TabTo("4,4"));
    m_->PressKey(Key::Return);
    ASSERT_TRUE(Moving());
    // The balls are targets again while it flies; Enter on another one changes nothing.
    ASSERT_TRUE(TabTo("5,3"));
    m_->PressKey(Key::Return);
    EXPECT_EQ(Lifted(), m_->BallAt({4, 4}));
    Land();
    EXPECT_EQ(m_->BallAt({4, 4}), Lifted());
    EXPECT_EQ(m_->board().movingCount, 1);
    EXPECT_EQ(m_->InvariantFailure(), "");
}

TEST_F(MatchKeys, BackspaceReturnsFromTheMarkedHolesToTheBalls) {
    OpenAtSeatZero();
    ASSERT_TRUE(TabTo("4,3"));
    m_->PressKey(Key::Return);
    m_->PressKey(Key::Backspace);
    EXPECT_EQ(Focus(), "4,3");  // back on the lifted ball
    ASSERT_TRUE(TabTo("5,3"));
    m_->PressKey(Key::Return);
    EXPECT_EQ(Lifted(), m_->BallAt({5, 3}));
    EXPECT_EQ(m_->MarkedHoles(), (Locations{{5, 4}, {6, 4}}));
}

TEST_F(MatchKeys, AnOpenPanelOwnsTheFocusAndTheTurnKeysWait) {
    OpenAtSeatZero();
    m_->Run(0.8);
    m_->PressKey(Key::Escape);
    m_->Run(0.5);
    const GameMenu& menu = *m_->scene().menu;
    ASSERT_TRUE(m_->Shown(&menu.optionMenu->gameObject()));
    std::set<std::string> focused;
    for (int k = 0; k < 12; ++k) {
        m_->PressKey(Key::Tab);
        focused.insert(Focus());
    }
    EXPECT_EQ(focused, (std::set<std::string>{"Music", "Sound", "View", "LongJump", "Quit", "Back"}));
    m_->PressKey(Key::P);
    m_->Run(1.2);
    EXPECT_NE(m_->board().lastMessageKey, "k_playerPassTurn");
    // Enter on Back closes the panel; the balls take the focus again.
    ASSERT_TRUE(TabTo("Back"));
    m_->PressKey(Key::Return);
    m_->Run(0.5);
    EXPECT_FALSE(m_->Shown(&menu.optionMenu->gameObject()));
    m_->PressKey(Key::Tab);
    EXPECT_TRUE(IsBallOf(0, Focus())) << Focus();
}

TEST_F(MatchKeys, ATapHidesTheRingAndAComputerTurnOffersNothing) {
    m_->Open();
    m_->PressKey(Key::Tab);
    ASSERT_NE(Focus(), "");
    m_->TapScreen({5.0f, 1000.0f});
    EXPECT_EQ(Focus(), "");
    EXPECT_FALSE(Keys().focus->ringShown());

    Restart(Seats({kEmpty, kEmpty, kEmpty, kNormal, kEmpty, kEmpty}));
    m_->Open();
    for (int k = 0; k < 3; ++k) {
        m_->PressKey(Key::Tab);
        EXPECT_EQ(Focus(), "");
    }
}

}  // namespace
}  // namespace match_test
