/*
 * Checks the physics world by casting spheres at colliders and comparing the hit with distances
 * worked out by hand. A fixture holds the world and hands out colliders as unique_ptrs, so a
 * collider stays in the world for as long as the test keeps its pointer. Most casts start at z =
 * 10 and go straight down, which makes the expected distance 10 minus the height of the surface
 * minus the cast radius. Further tests cover overlaps at the start, shapes without volume,
 * lifetimes, odd cast arguments and the validation of mesh data.
 */
#include "engine/physics/physics_world.hpp"

#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace engine::physics {
namespace {

// A cast straight down the -z axis from z = 10, the way a camera above the board looks.
constexpr glm::vec3 kDown{0.0f, 0.0f, -1.0f};
// Expected distances are derived from this height, so colliders must lie well below it, or the
// cast would start inside them.
constexpr float kStartHeight = 10.0f;

glm::vec3 Above(float x, float y = 0.0f) { return {x, y, kStartHeight}; }

// Scale comes before rotation here, since more tests need it, while Pose itself takes rotation
// first. The default quaternion is the identity, as glm's constructor takes w first.
Pose At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
        glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    return Pose{position, rotation, scale};
}

std::shared_ptr<const TriangleMesh> UnitQuad() {
    // A 1 x 1 square in the xy plane, centred on the origin.
    std::array<glm::vec3, 4> corners{glm::vec3{-0.5f, -0.5f, 0.0f}, glm::vec3{0.5f, -0.5f, 0.0f},
                                     glm::vec3{0.5f, 0.5f, 0.0f}, glm::vec3{-0.5f, 0.5f, 0.0f}};
    // Two triangles share the diagonal from corner 0 to corner 2. Both run counter-clockwise seen
    // from +z, so casts from above meet their front side.
    std::array<std::uint32_t, 6> triangles{0, 1, 2, 0, 2, 3};
    return TriangleMesh::Create(corners, triangles);
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    // The caller must keep the returned pointer: dropping it takes the collider out of the world.
    // Each collider gets the address of an owner slot as its user pointer, and after four the
    // slots are reused, so user pointers tell at most four colliders apart.
    std::unique_ptr<Collider> Add(ColliderShape shape, const Pose& pose) {
        return world.AddCollider(std::move(shape), pose, &owners[next++ % owners.size()]);
    }
    // The small default radius makes the cast nearly a ray, so outlines can be probed to within
    // about 0.01.
    std::optional<SphereCastHit> CastDown(glm::vec3 from, float radius = 0.01f,
                                          float maxDistance = 100.0f) const {
        return world.SphereCast(from, kDown, radius, maxDistance);
    }

    PhysicsWorld world;
    // Only the addresses of these slots matter; their values are never read.
    std::array<int, 4> owners{};
    std::size_t next = 0;
};

TEST_F(PhysicsWorldTest, CastStraightAtASphereHitsItsNearSide) {
    auto ball = Add(SphereShape{0.5f, {}}, At({2.0f, 1.0f, 0.0f}));
    auto hit = CastDown(Above(2.0f, 1.0f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ball.get());
    EXPECT_EQ(hit->user, ball->User());
    // The distance is how far the sphere's centre travels, not how far away the surface is: 10 -
    // 0.5 - 0.01 = 9.49. The hit point below lies on the ball itself, at z = 0.5.
    EXPECT_NEAR(hit->distance, kStartHeight - 0.5f - 0.01f, 0.01f);
    EXPECT_NEAR(hit->point.x, 2.0f, 0.01f);
    EXPECT_NEAR(hit->point.y, 1.0f, 0.01f);
    EXPECT_NEAR(hit->point.z, 0.5f, 0.01f);
}

// A tap whose ray passes 0.5 units beside a ball's collider: the growing casts of the picker
// miss up to radius 0.41 and catch it at 0.51. The second row is a ball scaled down by its object.
struct BesideCase {
    float colliderRadius;
    float objectScale;
};

class SphereCastBesideTest : public PhysicsWorldTest,
                             public ::testing::WithParamInterface<BesideCase> {};

TEST_P(SphereCastBesideTest, MissesUpToRadius041AndHitsAt051) {
    auto [colliderRadius, objectScale] = GetParam();
    auto ball = Add(SphereShape{colliderRadius, {}}, At({}, glm::vec3(objectScale)));
    float worldRadius = colliderRadius * objectScale;
    // The gap between the ray and the ball's edge is 0.5 for either scale. With scale 0.8 the
    // ball's radius is 0.4, so the tap is at x = 0.9.
    glm::vec3 tap = Above(worldRadius + 0.5f);
    // The limit lies midway between the steps 0.41 and 0.51, so rounding in the repeated additions
    // cannot change the number of casts.
    for (float radius = 0.01f; radius < 0.45f; radius += 0.1f) {
        EXPECT_FALSE(CastDown(tap, radius)) << "radius " << radius;
    }
    auto hit = CastDown(tap, 0.51f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ball.get());
}

INSTANTIATE_TEST_SUITE_P(Balls, SphereCastBesideTest,
                         ::testing::Values(BesideCase{0.5f, 1.0f}, BesideCase{0.5f, 0.8f}));

TEST_F(PhysicsWorldTest, DisabledColliderLetsCastsThroughToTheOneBehind) {
    auto front = Add(SphereShape{0.5f, {}}, At({0.0f, 0.0f, 2.0f}));
    auto back = Add(SphereShape{0.5f, {}}, At({}));
    // The front ball is still in the world and nearer to the start, so only its disabled state can
    // let the cast reach the back one.
    front->SetEnabled(false);
    auto hit = CastDown(Above(0.0f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, back.get());

    back->SetEnabled(false);
    EXPECT_FALSE(CastDown(Above(0.0f)));

    front->SetEnabled(true);
    hit = CastDown(Above(0.0f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, front.get());
}

TEST_F(PhysicsWorldTest, NearestOfTwoCollidersIsReturnedWhicheverWasAddedFirst) {
    for (bool nearFirst : {true, false}) {
        // Declared inside the loop, so both balls leave the world before the second order is
        // tried.
        std::unique_ptr<Collider> nearBall, farBall;
        if (nearFirst) {
            nearBall = Add(SphereShape{0.5f, {}}, At({0.0f, 0.0f, 3.0f}));
            farBall = Add(SphereShape{0.5f, {}}, At({0.0f, 0.0f, 0.0f}));
        } else {
            farBall = Add(SphereShape{0.5f, {}}, At({0.0f, 0.0f, 0.0f}));
            nearBall = Add(SphereShape{0.5f, {}}, At({0.0f, 0.0f, 3.0f}));
        }
        auto hit = CastDown(Above(0.0f), 0.21f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, nearBall.get()) << "near added first: " << nearFirst;
        // The near ball's top is at 3.5, so the centre travels 10 - 3.5 - 0.21 = 6.29.
        EXPECT_NEAR(hit->distance, kStartHeight - 3.0f - 0.5f - 0.21f, 0.01f);
    }
}

// Boxes carry a centre offset that follows the object's scale and rotation.
struct BoxCase {
    const char* name;
    BoxShape box;
    Pose pose;
    glm::vec2 worldCentreXY;  // where the box ends up
    float topZ;               // its top face
    float halfWidthX;         // its half size along x in the world
};

// Each case is probed 0.05 inside and 0.05 outside its edge along x. Both margins exceed the cast
// radius of 0.01, so the radius cannot turn the miss into a hit.
class BoxColliderTest : public PhysicsWorldTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxColliderTest, IsHitOnItsTopFaceAndMissedBesideIt) {
    const BoxCase& c = GetParam();
    auto box = Add(c.box, c.pose);
    glm::vec2 centre = c.worldCentreXY;
    auto hit = CastDown(Above(centre.x + c.halfWidthX - 0.05f, centre.y));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box.get());
    EXPECT_NEAR(hit->distance, kStartHeight - c.topZ - 0.01f, 0.01f);
    EXPECT_NEAR(hit->point.z, c.topZ, 0.01f);
    EXPECT_FALSE(CastDown(Above(centre.x + c.halfWidthX + 0.05f, centre.y)));
}

// BoxShape takes half sizes and then a centre offset, and the object's scale applies to both. For
// offsetAndScaled the centre rises to 1 * 2 = 2 and the half height is 0.5 * 2 = 1, so the top is
// at 3. For turnedAboutY the scaled offset (0, 0, 2) turns to (2, 0, 0), and the half sizes along
// x and z trade places: 0.5 along x, 1 along z. The last argument names the tests, so case names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Poses, BoxColliderTest,
                         ::testing::Values(BoxCase{"plain",
                                                   BoxShape{{1.0f, 0.5f, 0.25f}, {}},
                                                   At({0.0f, 0.0f, 0.0f}),
                                                   {0.0f, 0.0f},
                                                   0.25f,
                                                   1.0f},
                                           BoxCase{"offsetAndScaled",
                                                   BoxShape{{0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 1.0f}},
                                                   At({3.0f, 0.0f, 0.0f}, glm::vec3(2.0f)),
                                                   {3.0f, 0.0f},
                                                   3.0f,
                                                   1.0f},
                                           BoxCase{
                                               "turnedAboutY",
                                               BoxShape{{0.5f, 0.5f, 0.25f}, {0.0f, 0.0f, 1.0f}},
                                               At({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f),
                                                  glm::angleAxis(glm::half_pi<float>(),
                                                                 glm::vec3(0.0f, 1.0f, 0.0f))),
                                               {2.0f, 0.0f},
                                               1.0f,
                                               0.5f},
                                           BoxCase{"stretchedAlongX",
                                                   BoxShape{{0.5f, 0.5f, 0.5f}, {}},
                                                   At({0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 1.0f}),
                                                   {0.0f, 0.0f},
                                                   0.5f,
                                                   2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, MeshColliderIsHitInsideItsScaledOutlineOnly) {
    auto mesh = UnitQuad();
    ASSERT_TRUE(mesh);
    auto small = Add(MeshShape{mesh}, At({-5.0f, 0.0f, 0.0f}));
    // Both colliders share one mesh, so each must apply its own scale without changing the
    // other's. This one covers x from 4 to 6, the small one from -5.5 to -4.5.
    auto large = Add(MeshShape{mesh}, At({5.0f, 0.0f, 1.0f}, {2.0f, 2.0f, 1.0f}));

    auto hit = CastDown(Above(5.9f, 0.9f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, large.get());
    EXPECT_NEAR(hit->distance, kStartHeight - 1.0f - 0.01f, 0.01f);
    EXPECT_FALSE(CastDown(Above(6.1f, 0.0f)));

    hit = CastDown(Above(-5.4f, 0.4f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, small.get());
    EXPECT_FALSE(CastDown(Above(-4.4f, 0.0f)));
}

TEST_F(PhysicsWorldTest, MovingAColliderMovesWhereItIsHit) {
    auto ball = Add(SphereShape{0.5f, {}}, At({}));
    // The old place must be empty as well as the new one filled; the top is now at 1 + 0.5 = 1.5.
    ball->SetPose(At({4.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(CastDown(Above(0.0f)));
    auto hit = CastDown(Above(4.0f));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, kStartHeight - 1.5f - 0.01f, 0.01f);

    // Scaling rebuilds the shape: the doubled ball now reaches 0.9 beside its centre.
    ball->SetPose(At({4.0f, 0.0f, 1.0f}, glm::vec3(2.0f)));
    EXPECT_TRUE(CastDown(Above(4.9f)));
}

TEST_F(PhysicsWorldTest, ChangingTheShapeChangesWhatIsHit) {
    auto collider = Add(SphereShape{0.5f, {}}, At({}));
    // The corner probe at (1.9, 1.9) lies inside the box but far outside the old ball, so a hit
    // there proves the shape was replaced.
    collider->SetShape(BoxShape{{2.0f, 2.0f, 0.5f}, {}});
    EXPECT_TRUE(CastDown(Above(1.9f, 1.9f)));
    // The offset moves the ball 3 along x while the pose stays at the origin.
    collider->SetShape(SphereShape{0.5f, {3.0f, 0.0f, 0.0f}});
    EXPECT_FALSE(CastDown(Above(0.0f)));
    EXPECT_TRUE(CastDown(Above(3.0f)));
}

TEST_F(PhysicsWorldTest, MaxDistanceIsRespected) {
    auto ball = Add(SphereShape{0.5f, {}}, At({}));
    // The limit applies to the travel of the sphere's centre, so contact comes at 9.49: a limit of
    // 9.44 falls short and 9.54 reaches it.
    float reach = kStartHeight - 0.5f - 0.01f;
    EXPECT_FALSE(CastDown(Above(0.0f), 0.01f, reach - 0.05f));
    EXPECT_TRUE(CastDown(Above(0.0f), 0.01f, reach + 0.05f));
}

// A sweep alone misses what the sphere overlaps at its start when it moves away from it.
TEST_F(PhysicsWorldTest, CastStartingInsideOrTouchingAColliderHitsItAtDistanceZero) {
    struct Case {
        const char* name;
        ColliderShape shape;
        glm::vec3 origin;
        glm::vec3 direction;
        float radius;
    };
    const glm::vec3 up{0.0f, 0.0f, 1.0f};
    const Case cases[] = {
        {"inside a box, leaving it",
         BoxShape{{3.0f, 3.0f, 3.0f}, {}},
         {0.0f, 0.0f, 1.0f},
         up,
         0.01f},
        {"inside a ball, leaving it", SphereShape{0.5f, {}}, {0.0f, 0.0f, 0.1f}, up, 0.01f},
        {"grazing a ball, leaving it", SphereShape{0.5f, {}}, {0.0f, 0.0f, 0.6f}, up, 0.3f},
        {"lying on a mesh, sliding along it",
         MeshShape{UnitQuad()},
         {0.0f, 0.0f, 0.1f},
         {1.0f, 0.0f, 0.0f},
         0.3f},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so a case cannot hit the collider of the one before.
        auto collider = Add(c.shape, At({}));
        auto hit = world.SphereCast(c.origin, c.direction, c.radius, 100.0f);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->collider, collider.get()) << c.name;
        EXPECT_FLOAT_EQ(hit->distance, 0.0f) << c.name;
    }
}

// Every overlap at the start has distance 0, so distance cannot choose between them; depth does.
// The radii add up to 0.8, so the ball at 0.75 is entered by 0.05 and the one at -0.1 by 0.7. Both
// orders of adding are tried because a tie settled by order would pass one of them by luck.
TEST_F(PhysicsWorldTest, OfSeveralOverlapsAtTheStartTheDeepestWins) {
    for (bool grazedFirst : {true, false}) {
        std::unique_ptr<Collider> grazed, engulfing;
        if (grazedFirst) grazed = Add(SphereShape{0.5f, {}}, At({0.75f, 0.0f, 0.0f}));
        engulfing = Add(SphereShape{0.5f, {}}, At({-0.1f, 0.0f, 0.0f}));
        if (!grazedFirst) grazed = Add(SphereShape{0.5f, {}}, At({0.75f, 0.0f, 0.0f}));
        auto hit = world.SphereCast({}, kDown, 0.3f, 100.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, engulfing.get()) << "grazed added first: " << grazedFirst;
    }
}

// Covers three ways to have no volume: a scale of zero on one axis, a null mesh and a half size of
// zero. The colliders still exist and can be changed. The wide cast of radius 0.5 would catch even
// a very thin remnant.
TEST_F(PhysicsWorldTest, CollidersWithoutVolumeAreNeverHit) {
    auto flattened = Add(SphereShape{0.5f, {}}, At({}, {1.0f, 0.0f, 1.0f}));
    auto empty = Add(MeshShape{nullptr}, At({}));
    auto pointLike = Add(BoxShape{{0.0f, 1.0f, 1.0f}, {}}, At({}));
    EXPECT_FALSE(CastDown(Above(0.0f), 0.5f));
    // A normal scale brings the ball back without a new SetShape, so the collider must remember
    // its shape while it cannot be hit.
    flattened->SetPose(At({}));
    EXPECT_TRUE(CastDown(Above(0.0f), 0.5f));
}

TEST_F(PhysicsWorldTest, DestroyedColliderIsGone) {
    auto ball = Add(SphereShape{0.5f, {}}, At({}));
    ball.reset();
    EXPECT_FALSE(CastDown(Above(0.0f)));
}

TEST(PhysicsWorldLifetime, CollidersMayOutliveTheirWorld) {
    auto world = std::make_unique<PhysicsWorld>();
    int owner = 0;
    auto ball = world->AddCollider(SphereShape{}, Pose{}, &owner);
    // The world goes first, so the calls below must not reach into it. The scale of 2 matters,
    // since a changed scale rebuilds the shape and is not just a move.
    world.reset();
    ball->SetPose(Pose{{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, glm::vec3(2.0f)});
    ball->SetEnabled(false);
    ball->SetEnabled(true);
    EXPECT_EQ(ball->User(), &owner);
}

TEST(PhysicsWorldCast, DegenerateCastsFindNothing) {
    PhysicsWorld world;
    auto ball = world.AddCollider(SphereShape{}, Pose{}, nullptr);
    // A zero direction gives the cast nowhere to go, and a zero maximum distance no room to move;
    // both return no hit.
    EXPECT_FALSE(world.SphereCast({0.0f, 0.0f, 5.0f}, glm::vec3(0.0f), 0.1f, 100.0f));
    EXPECT_FALSE(world.SphereCast({0.0f, 0.0f, 5.0f}, kDown, 0.1f, 0.0f));
    // Radius zero works as a ray; the direction need not be normalised.
    auto hit = world.SphereCast({0.0f, 0.0f, 5.0f}, 3.0f * kDown, 0.0f, 100.0f);
    ASSERT_TRUE(hit);
    // The distance is in world units, 5 - 0.5 = 4.5, and not in multiples of the direction's
    // length, which would give 1.5.
    EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
}

TEST(TriangleMeshCreate, RejectsGeometryThatIsNotWholeTrianglesAndSaysSo) {
    std::vector<glm::vec3> corners{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    struct Case {
        std::vector<std::uint32_t> indices;
        bool accepted;
    };
    int errors = 0;
    // The sink counts errors only, so messages of other levels do not disturb the count. It holds
    // a reference to a local variable and must be removed before the test returns.
    Log::SetSink([&errors](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    // The rejected lists are an empty one, one that ends in the middle of a triangle, and one
    // whose index 3 is past the last of three corners. Each must log exactly one error.
    for (const Case& c : {Case{{0, 1, 2}, true}, Case{{}, false}, Case{{0, 1}, false},
                          Case{{0, 1, 3}, false}}) {
        errors = 0;
        auto mesh = TriangleMesh::Create(corners, c.indices);
        EXPECT_EQ(mesh != nullptr, c.accepted) << c.indices.size() << " indices";
        EXPECT_EQ(errors, c.accepted ? 0 : 1) << c.indices.size() << " indices";
        if (mesh) {
            EXPECT_EQ(mesh->TriangleCount(), 1);
        }
    }
    Log::SetSink({});
}

}  // namespace
}  // namespace engine::physics
