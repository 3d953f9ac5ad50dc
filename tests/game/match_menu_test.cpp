// The in-game menu: layout width, the options and quit panels through buttons and Escape.
#include <gtest/gtest.h>

#include "camera/touch_manager.hpp"
#include "camera/view_camera.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/match_fixture.hpp"
#include "scene/ball_control.hpp"
#include "scene/game_menu.hpp"
#include "scene/player_pickup.hpp"

namespace match_test {
namespace {

class InGameMenu : public ::testing::Test {
protected:
    void SetUp() override {
        m_.engine().scenes().Register("MainMenu", [] {});
        m_.Open();
        m_.Run(2.1);  // the options button shows 2 s after the first turn is announced
    }
    bool TouchOpen() const { return m_.scene().touch->isTouchEnable; }
    MatchFixture m_;
    const InterfaceParts& ui_ = m_.scene().interface;
};

TEST_F(InGameMenu, AScreenLessThanOnePointFourTimesAsHighAsWideGetsTheWideLayout) {
    EXPECT_EQ(m_.scene().uiRoot->manualWidth, 1100);  // the headless screen is 768 x 1024
}

TEST_F(InGameMenu, OptionsOpenAndCloseWithTheirButtons) {
    ASSERT_TRUE(m_.Shown(ui_.optionButton));
    m_.Press(ui_.optionButton);
    EXPECT_TRUE(m_.Shown(ui_.optionPanel));
    EXPECT_FALSE(TouchOpen());
    m_.Run(0.3);
    m_.Press(ui_.optionBackButton);
    EXPECT_TRUE(TouchOpen());
    m_.Run(0.3);
    EXPECT_FALSE(m_.Shown(ui_.optionPanel));
    m_.Press(ui_.optionButton);
    m_.Run(0.3);
    m_.Press(ui_.optionButton);  // a second press on the bar closes the panel again
    m_.Run(0.3);
    EXPECT_FALSE(m_.Shown(ui_.optionPanel));
    EXPECT_TRUE(TouchOpen());
}

TEST_F(InGameMenu, EscapeOpensTheOptionsThenTheQuitPanelThenLeaves) {
    GameMenu& menu = *m_.scene().menu;
    menu.OnClickEscButton();
    m_.Run(0.3);
    EXPECT_TRUE(m_.Shown(ui_.optionPanel));
    menu.OnClickEscButton();
    m_.Run(0.3);
    EXPECT_TRUE(m_.Shown(ui_.quitPanel));
    EXPECT_FALSE(m_.Shown(ui_.optionPanel));
    EXPECT_FALSE(m_.Shown(ui_.optionButton));
    m_.Press(ui_.quitBackButton);
    m_.Run(0.3);
    EXPECT_TRUE(m_.Shown(ui_.optionPanel));
    EXPECT_TRUE(m_.Shown(ui_.optionButton));
    menu.OnClickEscButton();
    m_.Run(0.3);
    menu.OnClickEscButton();
    m_.Frames(1);
    EXPECT_EQ(m_.engine().scenes().activeName(), "MainMenu");
}

// Escape at the opening, once (the options card) or twice (the quit question): whatever the
// opening schedules later, touch stays off and the Options button stays as the panel left it.
struct OpeningEscape {
    const char* name;
    int escapes;
    bool optionsShown, quitShown, optionButtonShown;
};

class EscapeAtTheOpening : public ::testing::TestWithParam<OpeningEscape> {};

TEST_P(EscapeAtTheOpening, KeepsTheBoardStillBehindThePanel) {
    const OpeningEscape& c = GetParam();
    MatchFixture m;
    const InterfaceParts& ui = m.scene().interface;
    m.Run(0.2);
    for (int k = 0; k < c.escapes; ++k) m.PressEscape();
    // Past the opening's touch switch (1.75 s) and the showing of the Options button (4.1 s).
    for (const double end = m.now() + 4.5; m.now() < end;) {
        m.Frames(1);
        ASSERT_FALSE(m.scene().touch->isTouchEnable) << "at " << m.now();
    }
    EXPECT_EQ(m.Shown(ui.optionPanel), c.optionsShown);
    EXPECT_EQ(m.Shown(ui.quitPanel), c.quitShown);
    EXPECT_EQ(m.Shown(ui.optionButton), c.optionButtonShown);
    m.TapBall(m.board().currentPlayer->balls[0]->location);
    EXPECT_EQ(m.scene().pickup->pickupedBall, nullptr);

    // Closed again, the board is the player's.
    if (c.quitShown) m.Press(ui.quitBackButton);
    m.Run(0.3);
    m.Press(ui.optionBackButton);
    m.Run(0.3);
    EXPECT_TRUE(m.scene().touch->isTouchEnable);
    EXPECT_TRUE(m.Shown(ui.optionButton));
    EXPECT_FALSE(m.Shown(ui.optionPanel));
    EXPECT_FALSE(m.Shown(ui.quitPanel));
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeAtTheOpening,
                         ::testing::Values(OpeningEscape{"Options", 1, true, false, true},
                                           OpeningEscape{"QuitQuestion", 2, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InGameMenuResults, EscapeOnTheResultsLeavesAsTheirButtonDoesAndNeverOpensAPanel) {
    MatchFixture m;
    m.engine().scenes().Register("MainMenu", [] {});
    const InterfaceParts& ui = m.scene().interface;
    BallControl* last = m.ArrangeNearlyHome(0);
    m.Open();
    m.TapBall(last->location);
    m.TapHole(m.board().board.TargetArea(0)[9]);
    ASSERT_TRUE(m.RunUntil([&] { return m.Shown(ui.resultsPanel); }, 5.0));
    m.PressEscape();
    EXPECT_FALSE(m.Shown(ui.optionPanel));
    EXPECT_FALSE(m.scene().touch->isTouchEnable);
    m.Frames(1);
    EXPECT_EQ(m.engine().scenes().activeName(), "MainMenu");
}

TEST(InGameMenuView, TheHomeViewButtonAndFlightNeedTheFull3DView) {
    for (bool full3D : {false, true}) {
        MatchOptions options;
        options.full3DView = full3D;
        MatchFixture m(options);
        m.Open();
        m.Run(2.1);  // past the first flight home and the showing of the control buttons
        EXPECT_EQ(m.Shown(m.scene().interface.homeViewButton), full3D);
        ViewCamera& camera = *m.scene().viewCamera;
        ASSERT_FALSE(camera.isGoingToHome);
        camera.ChangeAngle(30.0f);
        m.scene().menu->HomeView();
        EXPECT_EQ(camera.isGoingToHome, full3D);
    }
}

}  // namespace
}  // namespace match_test
