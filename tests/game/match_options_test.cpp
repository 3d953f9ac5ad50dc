// The switches of the match's options panel, pressed during a match: music, sound and the 3D
// view act at once; the long-jump rule waits for the next turn.
#include <gtest/gtest.h>

#include <algorithm>

#include "camera/touch_manager.hpp"
#include "camera/view_camera.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/runtime/audio_system.hpp"
#include "game/match_fixture.hpp"
#include "scene/player_pickup.hpp"
#include "scene/sound_control.hpp"

using GameDefine::Location;

namespace match_test {
namespace {

class OptionsInMatch : public ::testing::Test {
protected:
    explicit OptionsInMatch(const MatchOptions& options = {}) : m_(options) {
        m_.Open();
        m_.Run(2.1);  // the options button shows 2 s after the first turn is announced
    }
    // Opens the options, presses the named switches in turn and closes the panel again.
    void Switch(std::initializer_list<const char*> names) {
        m_.Press(ui_.optionButton);
        m_.Run(0.3);
        for (const char* name : names) m_.PressOption(name);
        m_.Press(ui_.optionBackButton);
        m_.Run(0.3);
    }
    // Whether any effect clip (not the music) started since the last ClearPlays.
    bool EffectPlayed() const {
        const auto& plays = m_.audio().Plays();
        return std::any_of(plays.begin(), plays.end(), [](const auto& play) { return play.clip->Name() != "music"; });
    }
    void StepAndWait(Location from, Location to) {
        m_.TapBall(from);
        m_.TapHole(to);
        m_.Run(0.5);
    }

    MatchFixture m_;
    const InterfaceParts& ui_ = m_.scene().interface;
};

TEST_F(OptionsInMatch, MusicAndSoundStopAndStartAtOnce) {
    engine::AudioSource& music = *m_.scene().sound->music;
    ASSERT_TRUE(music.isPlaying());
    Switch({"Music", "Sound"});
    EXPECT_FALSE(music.isPlaying());
    m_.audio().ClearPlays();
    StepAndWait({4, 3}, {4, 4});
    EXPECT_FALSE(EffectPlayed());

    m_.Press(ui_.finishButton);
    m_.Run(1.0);
    Switch({"Music", "Sound"});
    EXPECT_TRUE(music.isPlaying());
    m_.audio().ClearPlays();
    StepAndWait({5, 3}, {5, 4});
    EXPECT_TRUE(EffectPlayed());
}

class ViewSwitchInMatch : public OptionsInMatch {
protected:
    static MatchOptions Full3D() {
        MatchOptions options;
        options.full3DView = true;
        return options;
    }
    ViewSwitchInMatch() : OptionsInMatch(Full3D()) {}
    // A right-button drag across the upper board, which turns the view in the full 3D view.
    void TurnDrag() { m_.DragRight({300.0f, 800.0f}, {420.0f, 800.0f}); }
    float Turned() const { return m_.scene().viewCamera->totalDelta(); }
};

TEST_F(ViewSwitchInMatch, OffFliesHomeStopsTheGesturesAndHidesResetViewOnBringsThemBack) {
    ASSERT_TRUE(m_.Shown(ui_.homeViewButton));
    TurnDrag();
    ASSERT_NE(Turned(), 0.0f);

    Switch({"View"});
    m_.Run(1.5);  // the flight home
    EXPECT_EQ(Turned(), 0.0f);
    EXPECT_FALSE(m_.scene().viewCamera->isGoingToHome);
    EXPECT_FALSE(m_.Shown(ui_.homeViewButton));
    TurnDrag();
    EXPECT_EQ(Turned(), 0.0f);
    m_.TapBall({4, 3});  // taps still pick
    EXPECT_NE(m_.scene().pickup->pickupedBall, nullptr);

    Switch({"View"});
    EXPECT_TRUE(m_.Shown(ui_.homeViewButton));
    TurnDrag();
    EXPECT_NE(Turned(), 0.0f);
}

// A person with a long jump on offer: the ball on 4,3 may jump the blocker on 4,5 to 4,7.
class RuleChangeInTurn : public ::testing::Test {
protected:
    static MatchOptions LongJumps() {
        MatchOptions options;
        options.longJump = true;
        return options;
    }
    RuleChangeInTurn() : m_(LongJumps()) {
        m_.Block({4, 5});
        m_.Open();
        m_.Run(2.1);
    }
    bool LongJumpMarked() {
        m_.TapBall({4, 3});
        const auto marked = m_.MarkedHoles();
        return std::find(marked.begin(), marked.end(), Location{4, 7}) != marked.end();
    }
    void SwitchLongJumps() {
        m_.Press(ui_.optionButton);
        m_.Run(0.3);
        m_.PressOption("LongJump");
        m_.Press(ui_.optionBackButton);
        m_.Run(0.3);
    }

    MatchFixture m_;
    const InterfaceParts& ui_ = m_.scene().interface;
};

TEST_F(RuleChangeInTurn, HoldsUntilTheTurnEndsAndAppliesFromTheNext) {
    ASSERT_TRUE(LongJumpMarked());
    SwitchLongJumps();
    EXPECT_TRUE(LongJumpMarked()) << "the turn began with long jumps";
    m_.TapHole({4, 7});
    ASSERT_TRUE(m_.RunUntil([&] { return m_.Shown(ui_.finishButton); }, 2.0));
    ASSERT_NE(m_.BallAt({4, 7}), nullptr);
    m_.Press(ui_.finishButton);
    m_.Run(0.1);
    // The next turn plays without them: the same ball cannot jump back over the blocker.
    ASSERT_EQ(m_.board().currentPlayer->stepCount, 1);
    m_.TapBall({4, 7});
    const auto marked = m_.MarkedHoles();
    EXPECT_EQ(std::find(marked.begin(), marked.end(), Location{4, 3}), marked.end());
}

}  // namespace
}  // namespace match_test
