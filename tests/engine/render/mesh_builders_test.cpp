/*
 * Compares built meshes and polygons with the areas and volumes that geometry gives for them.
 * Corner and FrontNormal read single triangles, Area and Volume sum over them, and the two Expect
 * helpers check winding and closedness. The tests feed tables of shapes through these, so a new
 * shape needs only a row with its expected measure. The helpers follow the mesh's indices
 * unchecked, which is why the tables assert IsValid first.
 */
#include "engine/render/mesh_builders.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::render {
namespace {

constexpr float kPi = glm::pi<float>();

// Triangles are stored as three indices in a row: corner 1 of triangle 2 is index 7.
glm::vec3 Corner(const MeshData& mesh, std::size_t triangle, int k) {
    return mesh.positions[mesh.indices[triangle * 3 + static_cast<std::size_t>(k)]];
}

// Twice the area, pointing out of the triangle's front by the clockwise-front rule.
glm::vec3 FrontNormal(const MeshData& mesh, std::size_t t) {
    const glm::vec3 a = Corner(mesh, t, 0), b = Corner(mesh, t, 1), c = Corner(mesh, t, 2);
    // For a = (0,0,0), b = (0,1,0), c = (1,0,0) this gives (0,0,-1): clockwise as seen from the -Z
    // side, so the front faces -Z.
    return glm::cross(b - a, c - a);
}

float Area(const MeshData& mesh) {
    float area = 0.0f;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) area += glm::length(FrontNormal(mesh, t)) * 0.5f;
    return area;
}

// Sums the signed tetrahedra between the origin and each triangle. What lies outside the shape
// cancels, so the result holds only for a closed mesh, wherever the origin is. Fronts turned
// inwards would make it negative.
float Volume(const MeshData& mesh) {
    float volume = 0.0f;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        volume += glm::dot(Corner(mesh, t, 0), glm::cross(Corner(mesh, t, 1), Corner(mesh, t, 2))) / 6.0f;
    }
    return volume;
}

// Every triangle has area and its front agrees with its vertex normals.
void ExpectFrontsMatchNormals(const MeshData& mesh, const std::string& name) {
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const glm::vec3 front = FrontNormal(mesh, t);
        ASSERT_GT(glm::length(front), 1e-7f) << name << " triangle " << t << " has no area";
        // The three vertex normals are summed, because on a curved surface each leans its own way
        // and only their common direction has to agree with the front.
        glm::vec3 normals(0.0f);
        for (int k = 0; k < 3; ++k) normals += mesh.normals[mesh.indices[t * 3 + static_cast<std::size_t>(k)]];
        ASSERT_GT(glm::dot(front, normals), 0.0f) << name << " triangle " << t << " faces against its normals";
    }
}

// Closed and consistently wound: after merging coincident vertices, every directed
// edge appears once and its reverse once.
void ExpectClosed(const MeshData& mesh, const std::string& name) {
    // Vertices at one place may be stored several times with different normals, which would make
    // every seam look open. The search compares each vertex with all kept ones, so its cost grows
    // with the square of the count; keep the meshes small.
    std::vector<glm::vec3> unique;
    std::vector<std::size_t> weld(mesh.VertexCount());
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        std::size_t k = 0;
        while (k < unique.size() && glm::distance(unique[k], mesh.positions[i]) > 1e-4f) ++k;
        if (k == unique.size()) unique.push_back(mesh.positions[i]);
        weld[i] = k;
    }
    std::map<std::pair<std::size_t, std::size_t>, int> edges;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const std::size_t a = weld[mesh.indices[t * 3 + static_cast<std::size_t>(k)]];
            // The modulo closes the loop: edges run 0 to 1, 1 to 2 and 2 to 0.
            const std::size_t b = weld[mesh.indices[t * 3 + static_cast<std::size_t>((k + 1) % 3)]];
            ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        // A count of 2 means two triangles run along an edge in the same direction, so one is
        // flipped or doubled.
        ASSERT_EQ(count, 1) << name << " repeats a directed edge";
        ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << name << " has an open edge";
    }
}

// With an inner radius of 10 / sqrt(3), about 5.77, the notches lie where the sides of two large
// triangles cross, which makes a true hexagram.
Polygon2 SixPointedStar() { return StarOutline(6, 10.0f, 10.0f / std::sqrt(3.0f)); }

// Curved shapes need a looser tolerance because flat facets cut inside the surface: a 64-sided
// prism inscribed in a cylinder holds about 0.16% less.
struct ClosedCase {
    std::string name;
    std::function<MeshData()> build;
    float volume;
    float tolerance;  // relative
};

TEST(MeshBuilders, ClosedShapesAreWatertightWithOutwardFronts) {
    const float starArea = std::abs(SignedArea(SixPointedStar()));
    const ClosedCase cases[] = {
        {"sphere", [] { return SphereMesh(2.0f, 48, 24); }, 4.0f / 3.0f * kPi * 8.0f, 0.02f},
        {"cylinder", [] { return CylinderMesh(1.0f, 2.0f, 64); }, 2.0f * kPi, 0.01f},
        {"box", [] { return BoxMesh({1, 2, 3}); }, 6.0f, 1e-4f},
        {"plain slab", [] { return ExtrudedOutlineMesh(SixPointedStar(), {0.5f, 0.0f, 0.0f, 1}); },
         starArea * 0.5f, 1e-3f},
        // The bevel removes a little volume along the perimeter.
        {"bevelled slab", [] { return ExtrudedOutlineMesh(SixPointedStar(), {0.8f, 0.3f, 0.2f, 4}); },
         starArea * 0.8f, 0.03f},
    };
    for (const ClosedCase& c : cases) {
        const MeshData mesh = c.build();
        ASSERT_TRUE(mesh.IsValid()) << c.name;
        ExpectFrontsMatchNormals(mesh, c.name);
        ExpectClosed(mesh, c.name);
        EXPECT_NEAR(Volume(mesh), c.volume, c.volume * c.tolerance) << c.name;
    }
}

struct FlatCase {
    std::string name;
    MeshData mesh;
    float area;
    float tolerance;  // relative
};

TEST(MeshBuilders, FlatShapesFaceMinusZWithTheirArea) {
    const float r = 0.5f;
    // Rounding a corner removes a square of side r less a quarter circle. Four corners with r =
    // 0.5 take (4 - pi) * 0.25, about 0.215, from 8; the bar rounds two and loses half of that.
    const FlatCase cases[] = {
        {"disc", DiscMesh(2.0f, 128), kPi * 4.0f, 0.002f},
        {"ring", RingMesh(1.0f, 2.0f, 128), kPi * 3.0f, 0.002f},
        {"plane", PlaneMesh({4, 2}, 4, 3), 8.0f, 1e-5f},
        {"quad", QuadMesh({3, 1}), 3.0f, 1e-5f},
        {"rounded rect", RoundedRectMesh({4, 2}, CornerRadii::All(r), 32), 8.0f - (4.0f - kPi) * r * r, 0.002f},
        {"star polygon", PolygonMesh(SixPointedStar()), std::abs(SignedArea(SixPointedStar())), 1e-4f},
        {"bar with rounded top", RoundedRectMesh({4, 2}, {r, r, 0, 0}, 32), 8.0f - (2.0f - kPi / 2) * r * r,
         0.002f},
    };
    for (const FlatCase& c : cases) {
        ASSERT_TRUE(c.mesh.IsValid()) << c.name;
        ExpectFrontsMatchNormals(c.mesh, c.name);
        // Normals and z are compared exactly, so the builders must write them as constants and not
        // compute them.
        for (const glm::vec3& n : c.mesh.normals) ASSERT_EQ(n, glm::vec3(0, 0, -1)) << c.name;
        for (const glm::vec3& p : c.mesh.positions) ASSERT_EQ(p.z, 0.0f) << c.name;
        EXPECT_NEAR(Area(c.mesh), c.area, c.area * c.tolerance) << c.name;
        for (const glm::vec2& uv : c.mesh.uvs) {
            ASSERT_GE(uv.x, -1e-5f) << c.name;
            ASSERT_LE(uv.y, 1.0f + 1e-5f) << c.name;
        }
    }
}

TEST(MeshBuilders, SlabFrontIsTheInsetOutlineAtZeroAndBackAtThickness) {
    const SlabShape shape{0.8f, 0.3f, 0.2f, 4};
    const MeshData mesh = ExtrudedOutlineMesh(SixPointedStar(), shape);
    float front = 0.0f, back = 0.0f;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const glm::vec3 n = glm::normalize(FrontNormal(mesh, t));
        // Picks the front cap by direction and depth, which leaves out the bevel and the sides.
        // One corner is enough for the depth, since a triangle facing along z has nearly the same
        // z throughout.
        if (n.z < -0.999f && Corner(mesh, t, 0).z == 0.0f) front += glm::length(FrontNormal(mesh, t)) * 0.5f;
        if (n.z > 0.999f && Corner(mesh, t, 0).z == shape.thickness) back += glm::length(FrontNormal(mesh, t)) * 0.5f;
    }
    // The outline is made counter-clockwise first, so that the inset's signed area is positive and
    // can be compared without abs.
    const Polygon2 inset = OffsetInwards(CounterClockwise(SixPointedStar()), shape.bevelWidth);
    EXPECT_NEAR(front, SignedArea(inset), 1e-2f);
    EXPECT_NEAR(back, std::abs(SignedArea(SixPointedStar())), 1e-2f);
}

TEST(Polygon, TriangulatesAConcaveStarCounterClockwise) {
    for (const Polygon2& polygon : {SixPointedStar(), CounterClockwise(SixPointedStar())}) {
        const auto triangles = Triangulate(polygon);
        // A simple polygon of n corners splits into n - 2 triangles: 12 corners give 10 triangles
        // and 30 indices.
        ASSERT_EQ(triangles.size(), (polygon.size() - 2) * 3);
        float area = 0.0f;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const Polygon2 triangle = {polygon[triangles[i]], polygon[triangles[i + 1]], polygon[triangles[i + 2]]};
            // With every triangle positive, areas cannot cancel, so a triangle reaching across a
            // notch would make the sum below too large.
            EXPECT_GT(SignedArea(triangle), 0.0f);
            area += SignedArea(triangle);
        }
        EXPECT_NEAR(area, std::abs(SignedArea(polygon)), 1e-3f);
    }
}

TEST(Polygon, StarAndOffsetsHaveTheirGeometry) {
    const Polygon2 star = SixPointedStar();
    ASSERT_EQ(star.size(), 12u);
    EXPECT_NEAR(star[0].x, 0.0f, 1e-5f);  // first tip straight up
    EXPECT_NEAR(star[0].y, 10.0f, 1e-5f);
    EXPECT_GT(SignedArea(star), 0.0f);
    // Two overlapping triangles of circumradius 10: the hexagram's area is 2/3 of both.
    const float triangle = 3.0f * std::sqrt(3.0f) / 4.0f * 100.0f;
    // Each large triangle has area 129.9 and divides into 9 small ones. The star covers 12 of
    // these, so its area is 12/9 of one triangle, about 173.2.
    EXPECT_NEAR(SignedArea(star), triangle * 4.0f / 3.0f, 1e-2f);
    // Offsetting a square moves each side by the distance.
    const Polygon2 square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // Each side moves by 0.5, so the 2 x 2 square becomes 1 x 1; the negative distance below grows
    // it to 3 x 3.
    const Polygon2 inner = OffsetInwards(square, 0.5f);
    EXPECT_NEAR(SignedArea(inner), 1.0f, 1e-5f);
    EXPECT_NEAR(SignedArea(OffsetInwards(square, -0.5f)), 9.0f, 1e-5f);
}

TEST(MeshData, AppendTransformsAndKeepsFrontsOutwardUnderMirroring) {
    MeshData combined;
    combined.Append(BoxMesh({1, 1, 1}));
    // The matrix is given by columns: it mirrors x and then moves by 5, so the sphere spans x from
    // 4.5 to 5.5. Mirroring reverses the winding, and without swapped indices the fronts would
    // face inwards.
    combined.Append(SphereMesh(0.5f, 16, 8), glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0),
                                                     glm::vec4(0, 0, 1, 0), glm::vec4(5, 0, 0, 1)));
    ASSERT_TRUE(combined.IsValid());
    ExpectFrontsMatchNormals(combined, "box and mirrored sphere");
    EXPECT_GT(combined.positions.back().x, 4.0f);
    MeshData coloured = QuadMesh({1, 1});
    coloured.Fill(Color(1, 0, 0, 1));
    combined.Append(coloured);
    EXPECT_TRUE(combined.IsValid());  // colours padded for the earlier vertices
    EXPECT_EQ(combined.colors.size(), combined.positions.size());
}

}  // namespace
}  // namespace engine::render
