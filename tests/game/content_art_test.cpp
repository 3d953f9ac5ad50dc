// The board's art pieces, run headless: where the corner stains and the outline fall, the
// hole images' destination mark, the lifted ball, trails and the sound clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/board.hpp"
#include "content/ball_art.hpp"
#include "content/ball_look.hpp"
#include "content/board_art.hpp"
#include "content/board_geometry.hpp"
#include "content/hole_art.hpp"
#include "content/layer_highlight.hpp"
#include "content/scene_layers.hpp"
#include "content/sounds.hpp"
#include "content/trail_art.hpp"
#include "engine/audio/sound_designs.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"

namespace {

using content::board_geometry::HoleSpot;
namespace geometry = content::board_geometry;

// Projects the point onto each edge, clamped to the edge's ends, and keeps the shortest distance.
// Starting j at the last point includes the edge that closes the shape. For the edge (0,0) to
// (2,0) and the point (3,1), t is 6/4, clamped to 1, and the distance is that to (2,0), about
// 1.41. Neighbouring points must differ, as their squared distance is the divisor.
float DistanceToOutline(const engine::render::Polygon2& outline, glm::vec2 p) {
    float nearest = 1e9f;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec2 a = outline[j], ab = outline[i] - a;
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(p - (a + ab * t)));
    }
    return nearest;
}

TEST(BoardGeometry, CornersLieWhereTheirSeatsSit) {
    // Seat 0 at negative y, 3 at positive y, 1 and 2 on the negative x side, 4 and 5 on the other.
    const glm::vec2 expected[6] = {{0, -1}, {-1, -0.5f}, {-1, 0.5f}, {0, 1}, {1, 0.5f}, {1, -0.5f}};
    for (int seat = 0; seat < 6; ++seat) {
        const glm::vec2 centroid = geometry::CornerCentroid(seat);
        EXPECT_NEAR(glm::length(centroid), 9.0f, 1e-3f) << seat;  // two thirds of a row past the hexagon's edge
        // The expected vectors are rough directions, so the test asks for a cosine above 0.99,
        // which is within about 8 degrees. Seat 1, for instance, may lie at 30 degrees where the
        // table's (-1, -0.5) gives 26.6.
        EXPECT_GT(glm::dot(glm::normalize(centroid), glm::normalize(expected[seat])), 0.99f) << seat;
    }
}

TEST(BoardGeometry, EachCornerFieldHoldsExactlyItsOwnTenHoles) {
    const auto holes = geometry::Holes();
    // The 121 holes are 61 in the middle hexagon and six corners of 10.
    ASSERT_EQ(holes.size(), 121u);
    for (int seat = 0; seat < 6; ++seat) {
        const auto field = geometry::CornerFieldOf(seat);
        int inside = 0;
        for (const HoleSpot& hole : holes) {
            // Positive means inside the corner's field, negative outside. The distance check
            // applies on both sides of the line, so rounding cannot move a hole across it.
            const float beyond = field.Beyond(hole.point);
            EXPECT_GT(std::abs(beyond), 0.7f) << "hole " << hole.location.key() << " sits on the line of " << seat;
            if (beyond > 0.0f) {
                ++inside;
                EXPECT_EQ(hole.corner, seat) << hole.location.key();
            }
        }
        // Together with the owner check above, this proves the field complete: ten holes inside,
        // none of them from another corner.
        EXPECT_EQ(inside, 10) << seat;
    }
}

TEST(BoardGeometry, TheOutlineKeepsItsMarginAroundEveryHole) {
    const float margin = content::board_art::kMargin;
    const auto outline = geometry::BoardOutline(margin);
    float nearest = 1e9f, widest = 0.0f;
    for (const HoleSpot& hole : geometry::Holes()) nearest = std::min(nearest, DistanceToOutline(outline, hole.point));
    for (const glm::vec2& p : outline) widest = std::max(widest, std::abs(p.x));
    // Near works in both directions, so an outline drawn too far out fails as well as one drawn
    // too close.
    EXPECT_NEAR(nearest, margin, 0.02f);  // the outer holes touch the margin, none comes closer
    // 10.3923 is six steps of about 1.73205, the reach of the outermost holes to the side. A sharp
    // corner would stick out past the margin added to it.
    EXPECT_LE(widest, 10.3923f + margin + 1e-3f);  // round tips: no point juts out
}

// Layers are registered before a test looks one up by name, and after the engine member has been
// constructed.
class ArtTest : public ::testing::Test {
protected:
    void SetUp() override { content::scene_layers::Register(); }
    int Layer(const char* name) { return engine::RenderSystem::NameToLayer(name); }
    engine::Engine e;
};

TEST_F(ArtTest, AHoleImageIsPickableOnlyOnceEnabledAndShowsItsMarkOnlyOnTheSelectedLayer) {
    const auto look = content::hole_art::MakeHoleLook();
    for (engine::GameObject* image : {content::hole_art::CreateCommonImage(look), content::hole_art::CreateCentreImage(look),
                                      content::hole_art::CreateCornerImage(look, 4)}) {
        ASSERT_NE(image->GetComponent<engine::MeshRenderer>(), nullptr);
        auto* collider = image->GetComponent<engine::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        // The collider exists from the start but is switched off, so an image cannot be picked
        // until something enables it.
        EXPECT_FALSE(collider->isCollidable());
        auto* highlight = image->GetComponent<content::LayerHighlight>();
        ASSERT_NE(highlight, nullptr);
        // Two frames let the new component start and then look at its layer, so "not showing" is a
        // settled state and not just the initial value.
        e.RunFrames(2);
        EXPECT_FALSE(highlight->showing());
        // The image goes back to the layer it was created with, not to a fixed one, because the
        // kinds of image need not share a layer.
        const int own = image->layer();
        image->SetLayer(Layer("SelectedLayer"));
        e.RunFrames(2);
        EXPECT_TRUE(highlight->showing());
        image->SetLayer(own);
        e.RunFrames(1);
        EXPECT_FALSE(highlight->showing());
    }
}

TEST_F(ArtTest, TheMarkPulsesThenRestsAtFullSizeAndPulsesAgainWhenShownAgain) {
    const auto look = content::hole_art::MakeHoleLook();
    engine::GameObject* image = content::hole_art::CreateCommonImage(look);
    image->SetLayer(Layer("SelectedLayer"));
    engine::Transform* mark = image->transform().Find("Destination Mark");
    ASSERT_NE(mark, nullptr);
    // The starting values lie outside the range of the pulse, so the first frame replaces both.
    float smallest = 10.0f, largest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        e.StepFixed();
        smallest = std::min(smallest, mark->localScale().x);
        largest = std::max(largest, mark->localScale().x);
    }
    // The scale must go clearly below and above 1; a mark that merely grew or merely shrank would
    // fail one of the two checks.
    EXPECT_LT(smallest, 0.97f);
    EXPECT_GT(largest, 1.03f);

    // At rest: full size and brightness, frame after frame, so a still screen costs nothing.
    e.RunSeconds(2.0);
    auto* band = mark->gameObject().GetComponent<engine::MeshRenderer>();
    for (int frame = 0; frame < 30; ++frame) {
        e.StepFixed();
        // Exact comparison is intended: the pulse has to end on precisely 1, not creep towards it
        // with tiny changes in each frame.
        ASSERT_EQ(mark->localScale().x, 1.0f);
        ASSERT_EQ(band->material->color.a, 1.0f);
    }
    image->SetLayer(0);
    // One frame on the other layer is needed for the highlight to notice that it was hidden.
    // Without it the layer would be back before anyone looked, and the pulse would not restart.
    e.StepFixed();
    image->SetLayer(Layer("SelectedLayer"));
    e.RunSeconds(0.3);
    EXPECT_NE(mark->localScale().x, 1.0f);
}

TEST_F(ArtTest, ALiftedBallRisesAndGlowsAndItsShadowStaysOnTheBoard) {
    const auto looks = content::ball_art::MakeBallLooks();
    engine::GameObject* parent = engine::GameObject::Create("Balls");
    parent->transform().SetLocalPosition({0, 0, content::ball_art::kParentDepth});
    engine::GameObject* ball = content::ball_art::CreateBall(looks, 2);
    // False keeps the ball's local position, so it takes on the depth of its parent.
    ball->transform().SetParent(&parent->transform(), false);
    // A turn about z changes no depth, so the z values expected below hold for a turned ball too.
    ball->transform().SetLocalEulerAngles({0, 0, 137});
    auto* look = ball->GetComponent<content::BallLook>();
    auto* body = ball->transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
    engine::Transform* shadow = ball->transform().Find("Shadow");
    EXPECT_FALSE(ball->GetComponent<engine::SphereCollider>()->isCollidable());
    // Smaller z is higher above the board. The shadow rests a small gap above the surface, and
    // this one value must hold at rest, when lifted and in mid-jump.
    const float surfaceShadowZ = content::board_art::kSurfaceZ - look->shadowGap;

    e.RunSeconds(0.5);
    EXPECT_FALSE(look->lifted());
    // Compares pointers: the look switches between two shared materials of colour 2 and does not
    // make one for each ball.
    EXPECT_EQ(body->material, looks.resting[2]);
    EXPECT_NEAR(shadow->position().z, surfaceShadowZ, 1e-4f);

    ball->SetLayer(Layer("BallSelectedLayer"));
    // The lift is animated, so the test waits until it has settled before measuring the height.
    e.RunSeconds(0.6);
    EXPECT_TRUE(look->lifted());
    EXPECT_EQ(body->material, looks.lifted[2]);
    EXPECT_NEAR(body->transform().position().z, content::ball_art::kParentDepth - look->liftHeight, 1e-3f);

    // Mid-jump the ball object itself is high above the board; its shadow is not.
    ball->transform().SetLocalPosition({1.7320509f, 0, -1.8f});
    e.StepFixed();
    EXPECT_NEAR(shadow->position().z, surfaceShadowZ, 1e-4f);
    // The shadow widens with the ball's height, while its depth stays the same.
    EXPECT_GT(shadow->localScale().x, 1.5f);

    ball->SetLayer(0);
    e.RunSeconds(0.6);
    EXPECT_EQ(body->material, looks.resting[2]);
    // Lowering is gradual as well; the resting material and a lift near 0 must both be back after
    // the wait.
    EXPECT_NEAR(look->lift(), 0.0f, 1e-3f);
}

TEST_F(ArtTest, ATrailTakesItsBallsColourAndRemovesItselfOnceFaded) {
    engine::GameObject* trail = content::trail_art::CreateTrail(3);
    auto* renderer = trail->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->style().endColor, content::trail_art::TrailStyleFor(3).endColor);
    EXPECT_NE(renderer->style().startColor, content::trail_art::TrailStyleFor(0).startColor);
    // The trail removes itself, after which the raw pointer may not be used; the reference can
    // still be asked whether the object is alive.
    const engine::ObjectRef ref(trail);
    // Moving the object lays down a trail 1.8 units long. While it moves it must not be removed;
    // once it stands still it has one second to fade.
    for (int frame = 0; frame < 10; ++frame) {
        trail->transform().SetPosition({0.2f * static_cast<float>(frame), 0, 0});
        e.StepFixed();
    }
    EXPECT_TRUE(ref.alive());
    e.RunSeconds(1.0);
    EXPECT_FALSE(ref.alive());
}

TEST(Sounds, EffectsStartWithTheTouchClickFollowedByDistinctJumpVariants) {
    const auto set = content::sounds::MakeSoundSet();
    const auto effects = set.Effects();
    // The touch click and at least two jump variants, so that the comparison of names below has a
    // pair to work on.
    ASSERT_GE(effects.size(), 3u);
    EXPECT_EQ(effects.front(), set.touch);
    // Index 0 is the click, so the jump variants start at 1. Each is compared with the variants
    // before it: number 3 with 1 and 2, which covers every pair once.
    for (std::size_t k = 1; k < effects.size(); ++k) {
        ASSERT_FALSE(effects[k]->IsEmpty());
        EXPECT_LT(effects[k]->Duration(), 1.0f);
        for (std::size_t j = 1; j < k; ++j) EXPECT_NE(effects[j]->Name(), effects[k]->Name());
    }
    EXPECT_GT(set.music->Duration(), 20.0f);
}

TEST(Sounds, TheMusicMadeWhenFirstHeardIsTheLoopAsTheDevicePlaysIt) {
    const auto set = content::sounds::MakeSoundSet();
    const auto loop = engine::audio::MakeMusicLoop();
    // Builds the reference through the same clip type, so both sides have gone through the clip's
    // own handling of the samples. The span merely views the loop, which stays alive to the end of
    // the test.
    const engine::audio::AudioClip direct(std::span<const float>(loop.samples), 1, loop.sampleRate);
    EXPECT_EQ(set.music->FrameCount(), direct.FrameCount());
    // The form with both end iterators also returns false for different lengths, so it never reads
    // past the shorter clip.
    EXPECT_TRUE(std::equal(set.music->Samples().begin(), set.music->Samples().end(),
                           direct.Samples().begin(), direct.Samples().end()));
}

}  // namespace
