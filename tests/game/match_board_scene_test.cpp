// The board scene: holes on the lattice with their images, marks and pick colliders, balls,
// the lifted ball with its trail, and sound.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/null_audio_device.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"
#include "game/match_fixture.hpp"
#include "match/board_control.hpp"
#include "scene/ball_control.hpp"
#include "scene/create_board.hpp"
#include "scene/player_pickup.hpp"
#include "scene/sound_control.hpp"

using GameDefine::Location;

namespace match_test {
namespace {

// Gives null when the location has no BaseHole. The tests use the result unchecked, so they should
// pass only locations on the board.
BaseHole* HoleAt(MatchFixture& m, Location l) { return dynamic_cast<BaseHole*>(m.board().board.GetHole(l)); }

TEST(BoardScene, HolesSitOnTheLatticeWithTheirImages) {
    MatchFixture m;
    const GameDefine::Board& board = m.board().board;
    // One centre hole, 60 common ones and six corners of ten make 121.
    EXPECT_EQ(board.TotalHole(), 121);
    struct Case {
        Location location;
        glm::vec3 position;
    };
    // A step in x goes 1.732 to the right; a step in y goes 1.5 up and 0.866 to the left, counted
    // from (8, 8). For (4, 9) that is -4 * 1.732 - 0.866 = -7.794 and 1.5.
    for (const Case& c : {Case{{9, 8}, {1.7320509f, 0, 0}}, Case{{4, 9}, {-7.7942f, 1.5f, 0}},
                          Case{{13, 9}, {7.7942f, 1.5f, 0}}, Case{{9, 13}, {-2.5981f, 7.5f, 0}},
                          Case{{7, 3}, {2.5981f, -7.5f, 0}}, Case{{12, 16}, {0, 12, 0}}}) {
        const glm::vec3 p = HoleAt(m, c.location)->transform().localPosition();
        // The expected values are rounded to four decimals, hence a tolerance and no exact
        // comparison.
        EXPECT_NEAR(glm::distance(p, c.position), 0.0f, 1e-3f) << c.location;
    }
    int common = 0;
    for (GameDefine::BoardHole* entry : board.allHoles()) {
        auto* hole = dynamic_cast<BaseHole*>(entry);
        // Stops the test here, since the next line follows imageBody.
        ASSERT_TRUE(hole->hasImage) << hole->location;
        EXPECT_EQ(hole->imageBody->transform().parent(), &hole->transform());
        common += hole->isCommon ? 1 : 0;
    }
    // Neither the centre nor the corners count as common, which the checks below confirm by image
    // name and flag.
    EXPECT_EQ(common, 60);
    EXPECT_EQ(HoleAt(m, {8, 8})->imageBody->name(), "CentreImage");
    for (int seat = 0; seat < 6; ++seat) {
        for (Location l : board.BaseArea(seat)) {
            EXPECT_EQ(HoleAt(m, l)->imageBody->name(), "CornerImage") << l;
            EXPECT_FALSE(HoleAt(m, l)->isCommon);
        }
    }
}

TEST(BoardScene, AHolesDebugTextShowsItsLocationAboveIt) {
    MatchFixture m;
    BaseHole* hole = HoleAt(m, {9, 13});
    hole->DebugInfo();
    engine::TextMesh* text = nullptr;
    // The text is a child of the hole and has no field to reach it by, so it is found by its
    // component.
    for (engine::Transform* child : hole->transform().children()) {
        if (auto* t = child->gameObject().GetComponent<engine::TextMesh>()) text = t;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "(9,13)");
    EXPECT_EQ(text->transform().localPosition(), glm::vec3(0, 0, 2));
    EXPECT_EQ(text->transform().localScale(), glm::vec3(0.01f));
}

TEST(BoardScene, CaptureBallsFillTheCommonHolesWithDisplayOnlyBalls) {
    MatchFixture m;
    BoardControl& board = m.board();
    board.CreateCaptureBalls();
    ASSERT_EQ(board.captureBalls.size(), 60u);
    std::set<std::string> holes;
    for (const BallControl* ball : board.captureBalls) {
        EXPECT_EQ(ball->ballColor, BallControl::displayOnlyColor);
        EXPECT_TRUE(HoleAt(m, ball->location)->isCommon);
        // The balls are entered in the board's map as well as placed in the scene, so the map
        // treats their holes as taken.
        EXPECT_TRUE(board.map.hasBallOnBoard(ball->location));
        EXPECT_EQ(ball->transform().localPosition(), board.BoardPosition(ball->location));
        // The set drops duplicates. Sixty balls on sixty different common holes mean that each
        // common hole has exactly one.
        holes.insert(ball->location.key());
    }
    EXPECT_EQ(holes.size(), 60u);
}

TEST(BoardScene, AMarkedHoleIsOnTheSelectedLayerAndPickableUntilUnmarked) {
    MatchFixture m;
    BaseHole* hole = HoleAt(m, {8, 8});
    // Read before marking, so that UnSelect can be checked to restore the layer the image really
    // had.
    const int own = hole->imageBody->layer();
    EXPECT_FALSE(hole->imageCollider->isCollidable());  // images start unpickable
    hole->Selected();
    EXPECT_EQ(hole->imageBody->layer(), engine::RenderSystem::NameToLayer("SelectedLayer"));
    EXPECT_TRUE(hole->imageCollider->isCollidable());
    hole->UnSelect();
    EXPECT_EQ(hole->imageBody->layer(), own);
    EXPECT_FALSE(hole->imageCollider->isCollidable());
}

TEST(BoardScene, LiftingAnotherBallDropsTheFirst) {
    MatchFixture m;
    BallControl* a = m.BallAt({4, 3});
    BallControl* b = m.BallAt({5, 3});
    const int own = a->gameObject().layer();
    const int lifted = engine::RenderSystem::NameToLayer("BallSelectedLayer");
    PlayerPickup& hand = *m.scene().pickup;
    hand.PickUp(a);
    // Lifting the ball already in hand must change nothing. If the second call took the lifted
    // layer for the ball's own, the ball could not get its old layer back when dropped.
    hand.PickUp(a);
    EXPECT_EQ(a->gameObject().layer(), lifted);
    hand.PickUp(b);
    EXPECT_EQ(a->gameObject().layer(), own);
    EXPECT_EQ(b->gameObject().layer(), lifted);
    EXPECT_EQ(hand.pickupedBall, b);
    hand.ReleaseBall();
    // Releasing with an empty hand has to be harmless and must leave the ball on its own layer.
    hand.ReleaseBall();
    EXPECT_EQ(b->gameObject().layer(), own);
    EXPECT_EQ(hand.pickupedBall, nullptr);
}

TEST(BoardScene, AReleasedTrailStaysWhileTheHandFollowsTheBall) {
    MatchFixture m;
    BallControl* ball = m.BallAt({4, 3});
    PlayerPickup& hand = *m.scene().pickup;
    hand.PickUp(ball);
    hand.CreateTrail(0.3f);
    // The raw pointer is kept to follow this one trail after its release; the alive check further
    // down guards its later use.
    engine::GameObject* trail = hand.trail.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->GetComponent<engine::TrailRenderer>()->time(), 0.3f);
    // The hand catches up with the ball during a frame, so the trail's position means nothing
    // before one has run.
    m.Frames(1);
    EXPECT_NEAR(glm::distance(trail->transform().position(), ball->transform().position()), 0.0f, 1e-4f);
    hand.ReleaseTrail();
    // Noted before the ball moves, as this is the place where the trail has to stay.
    const glm::vec3 released = trail->transform().position();
    // Moving 3 units puts the ball and the trail clearly apart, so a trail that still followed the
    // hand would fail the last check.
    ball->transform().SetLocalPosition(ball->transform().localPosition() + glm::vec3(3, 0, 0));
    m.Frames(2);
    EXPECT_NEAR(glm::distance(hand.transform().position(), ball->transform().position()), 0.0f, 1e-4f);
    ASSERT_TRUE(hand.trail.alive());
    EXPECT_NEAR(glm::distance(trail->transform().position(), released), 0.0f, 1e-4f);
}

TEST(BoardScene, ABallWithItsColliderOffLetsRaysPass) {
    MatchFixture m;
    BallControl* ball = m.BallAt({4, 3});
    const glm::vec3 p = ball->transform().position();
    // Starts 5 units before the ball along z and runs 10 towards +z, so it passes right through
    // the ball's centre. As a lambda it casts anew at each call, after the collider has changed.
    const auto castDown = [&] { return engine::PhysicsSystem::Get().SphereCast(p - glm::vec3(0, 0, 5), {0, 0, 1}, 0.01f, 10); };
    ball->ReadyForTouch(true);
    ASSERT_TRUE(castDown());
    EXPECT_EQ(castDown()->object, &ball->gameObject());
    ball->ReadyForTouch(false);
    // The ray may still hit something else behind the ball, so only a hit on the ball itself
    // counts as a failure.
    EXPECT_FALSE(castDown() && castDown()->object == &ball->gameObject());
}

TEST(BoardScene, EffectsFollowTheSoundSwitchAndMusicTheMusicSwitch) {
    for (bool on : {true, false}) {
        MatchOptions options;
        options.sound = on;
        options.music = on;
        MatchFixture m(options);
        // Music starts while the fixture is being built, so this count is the base from which the
        // two effects are measured.
        const size_t musicPlays = m.audio().Plays().size();
        EXPECT_EQ(musicPlays, on ? 1u : 0u);
        SoundControl::share->PlayJumpSound();
        SoundControl::share->PlayTouchSound();
        EXPECT_EQ(m.audio().Plays().size() - musicPlays, on ? 2u : 0u);
        if (on) {
            // The music was played first and the touch sound last, so front and back pick them out
            // of the list of three.
            EXPECT_TRUE(m.audio().Plays().front().loop);
            EXPECT_FLOAT_EQ(m.audio().Plays().front().volume, 0.7f);
            EXPECT_EQ(m.audio().Plays().back().clip->Name(), "touch");
        }
    }
}

}  // namespace
}  // namespace match_test
