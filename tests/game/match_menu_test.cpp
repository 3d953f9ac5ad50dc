// The in-game menu: layout width, the options and quit panels through buttons and Escape.
#include <gtest/gtest.h>

#include "camera/touch_manager.hpp"
#include "camera/view_camera.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/match_fixture.hpp"
#include "scene/game_menu.hpp"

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
