/*
 * Checks the triangle meshes that MeshBuilder produces: solids, flat shapes, polygons, transforms,
 * merging, colours and refused input. The helpers judge a mesh by its geometry, using signed
 * volume, summed face normals and the agreement of normals with winding. The solids share one
 * parameterised test, where each case supplies a function that adds a shape to an empty builder
 * and the volume it should enclose.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

const glm::vec4 kWhite{1.0f};
constexpr float kPi = 3.14159265f;

// Triangle t owns the indices 3t, 3t + 1 and 3t + 2, and this looks up the position behind one of
// them.
glm::vec3 Corner(const Mesh& mesh, size_t triangle, int corner) {
    return mesh.vertices[mesh.indices[triangle * 3 + static_cast<size_t>(corner)]].position;
}

// Divergence theorem: positive, and equal to the enclosed volume, only when every face of a closed
// surface faces outwards.
float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    for (size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        // a · (b × c) / 6 is the signed volume of the tetrahedron between the triangle and the
        // origin. Triangles facing the origin count negative, so the space outside the shape
        // cancels and the origin may lie anywhere.
        volume += glm::dot(Corner(mesh, t, 0), glm::cross(Corner(mesh, t, 1), Corner(mesh, t, 2))) / 6.0f;
    }
    return volume;
}

// The cross product is twice a triangle's area along its normal. Over a closed surface these
// vectors cancel to zero, while a flat shape leaves its area along its facing.
glm::vec3 AreaWeightedNormalSum(const Mesh& mesh) {
    glm::vec3 sum(0.0f);
    for (size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        sum += glm::cross(Corner(mesh, t, 1) - Corner(mesh, t, 0), Corner(mesh, t, 2) - Corner(mesh, t, 0));
    }
    return sum * 0.5f;
}

// Indices in range, whole triangles, and each stored normal agreeing with its triangle's winding.
void ExpectWellFormed(const Mesh& mesh) {
    // A fatal assertion leaves only this helper, so the calling test carries on with its own
    // checks afterwards.
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t index : mesh.indices)
        ASSERT_LT(index, mesh.vertices.size());
    for (size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        // A triangle without area has no direction to normalise. The result is NaN, and the
        // comparison below then fails.
        const glm::vec3 winding = glm::normalize(
            glm::cross(Corner(mesh, t, 1) - Corner(mesh, t, 0), Corner(mesh, t, 2) - Corner(mesh, t, 0)));
        for (int corner = 0; corner < 3; ++corner) {
            const glm::vec3 normal = mesh.vertices[mesh.indices[t * 3 + static_cast<size_t>(corner)]].normal;
            ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
            // 0.99 allows about 8 degrees between normal and face, so normals smoothed across
            // coarse facets would not pass.
            ASSERT_GT(glm::dot(normal, winding), 0.99f) << "triangle " << t << " of " << mesh.name;
        }
    }
}

// One solid for the test below. The allowed error is expectedVolume times tolerance: for the
// sphere, 33.5 times 0.08 is about 2.7.
struct ClosedShapeCase {
    std::string name;
    std::function<void(MeshBuilder&)> add;
    float expectedVolume;
    float tolerance;  // relative
};

class ClosedShapes : public testing::TestWithParam<ClosedShapeCase> {};

TEST_P(ClosedShapes, AreWatertightFacingOutwardsWithTheirVolume) {
    MeshBuilder builder;
    GetParam().add(builder);
    const Mesh mesh = builder.Build(GetParam().name);
    ExpectWellFormed(mesh);
    // A missing face would leave its own area in this sum, whereas a shape that is wholly inside
    // out still sums to zero and is caught by the sign of the volume.
    EXPECT_LT(glm::length(AreaWeightedNormalSum(mesh)), 1e-3f) << "not closed";
    EXPECT_NEAR(SignedVolume(mesh), GetParam().expectedVolume,
                GetParam().expectedVolume * GetParam().tolerance);
}

// Four corners at height z, counter-clockwise when seen from +Z, or the same corners reversed.
// With `half` at zero all four fall on one point, which makes a tip for a loft.
std::vector<glm::vec3> Square(float z, float half, bool clockwise) {
    std::vector<glm::vec3> points = {{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}};
    if (clockwise) std::reverse(points.begin(), points.end());
    return points;
}

// An L: a 2 x 2 square with one 1 x 1 quarter cut away, area 3; concave at (1, 1).
const std::vector<glm::vec2> kLShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// The lambda at the end names each test after its case, so case names must stay unique and free of
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    MeshBuilder, ClosedShapes,
    testing::Values(
        ClosedShapeCase{"Box",
                        [](MeshBuilder& b) {
                            // The second argument holds full edge lengths: 2 x 3 x 4 = 24. Half
                            // extents would give eight times that.
                            b.Box({1, 2, 3}, {2, 3, 4}, kWhite);
                        },
                        24.0f, 1e-4f},
        ClosedShapeCase{"Wedge",
                        [](MeshBuilder& b) {
                            // Half of the 2 x 3 x 4 box.
                            b.Wedge({0, 0, 0}, {2, 3, 4}, kWhite);
                        },
                        12.0f, 1e-4f},
        // A 4-sided cylinder is a square prism of side r * sqrt(2).
        ClosedShapeCase{"SquareCylinder",
                        [](MeshBuilder& b) {
                            // The base is a square of side sqrt(2), area 2, so a height of 5 gives
                            // 10.
                            b.Cylinder({0, 0, 0}, {0, 5, 0}, 1.0f, 4, kWhite);
                        },
                        10.0f, 1e-4f},
        ClosedShapeCase{"SlantedFrustum",
                        [](MeshBuilder& b) {
                            // The axis (2, -5, 3) does not line up with a world axis, which tests
                            // the ring placement. Swapping the end radii leaves the volume the
                            // same.
                            b.Frustum({1, 1, 1}, {3, -2, 4}, 1.5f, 0.5f, 12, kWhite);
                        },
                        // Frustum volume h/3 (A1 + A2 + sqrt(A1 A2)) with 12-gon areas 3 r^2.
                        std::sqrt(4.0f + 9.0f + 9.0f) / 3.0f * (3.0f * 2.25f + 3.0f * 0.25f + 3.0f * 0.75f),
                        1e-3f},
        ClosedShapeCase{"ConeAlongMinusZ",
                        [](MeshBuilder& b) {
                            // Base area 2 times height 3, divided by 3.
                            b.Cone({0, 0, 0}, {0, 0, -3}, 1.0f, 4, kWhite);
                        },
                        2.0f, 1e-4f},
        ClosedShapeCase{"Icosphere",
                        [](MeshBuilder& b) {
                            // Flat faces between points on the sphere cut inside it, so the mesh
                            // holds less than the true volume, hence the wide tolerance.
                            b.Sphere({5, 0, 0}, 2.0f, 2, kWhite);
                        },
                        4.0f / 3.0f * kPi * 8.0f, 0.08f},
        ClosedShapeCase{"ConcaveExtrusion", [](MeshBuilder& b) { b.Extrude(kLShape, 2.0f, kWhite); }, 6.0f,
                        1e-4f},
        ClosedShapeCase{"ClockwiseExtrusion",
                        [](MeshBuilder& b) {
                            // The L outline walked backwards. The solid must still face outwards,
                            // with the same positive volume.
                            b.Extrude(std::vector<glm::vec2>(kLShape.rbegin(), kLShape.rend()), 2.0f, kWhite);
                        },
                        6.0f, 1e-4f},
        ClosedShapeCase{"DownwardExtrusion", [](MeshBuilder& b) { b.Extrude(kLShape, -2.0f, kWhite); }, 6.0f,
                        1e-4f},
        ClosedShapeCase{"Torus", [](MeshBuilder& b) { b.Torus(3.0f, 0.5f, 32, 12, kWhite); },
                        2.0f * kPi* kPi * 3.0f * 0.25f, 0.07f},
        ClosedShapeCase{"LoftCounterClockwise",
                        [](MeshBuilder& b) {
                            // Two 2 x 2 squares, 2 apart, enclose 8.
                            b.Loft({Square(0, 1, false), Square(-2, 1, false)}, kWhite);
                        },
                        8.0f, 1e-4f},
        ClosedShapeCase{"LoftClockwiseToAPoint",
                        [](MeshBuilder& b) {
                            // A prism of 8, then a pyramid from the 2 x 2 square to a point 3
                            // further on: 4 x 3 / 3 = 4.
                            b.Loft({Square(0, 1, true), Square(-2, 1, true), Square(-5, 0, true)}, kWhite);
                        },
                        8.0f + 4.0f, 1e-4f},
        ClosedShapeCase{"MirroredBox",
                        [](MeshBuilder& b) {
                            // Mirroring one axis reverses the winding of each triangle. Unless the
                            // builder turns them back, the volume comes out as -1.
                            b.Scale({-1, 1, 1});
                            b.Box({1, 0, 0}, {1, 1, 1}, kWhite);
                        },
                        1.0f, 1e-4f},
        ClosedShapeCase{"MergedMirroredBox",
                        [](MeshBuilder& b) {
                            MeshBuilder part;
                            part.Box({1, 0, 0}, {1, 2, 1}, kWhite);
                            // Here the mirroring meets triangles that were already built, so Merge
                            // has to correct their winding and normals as well.
                            b.Rotate(30, {0, 1, 1}).Scale({1, -1, 1});
                            b.Merge(part.Build("part"));
                        },
                        2.0f, 1e-4f}),
    [](const testing::TestParamInfo<ClosedShapeCase>& info) { return info.param.name; });

TEST(MeshBuilder, TransformStackAppliesLastCallFirstAndPopRestores) {
    MeshBuilder builder;
    // Points pass through Rotate first and Translate second. In the opposite order the first
    // vertex would be swung round the world origin instead of ending at x = 9.
    builder.Push().Translate({10, 0, 0}).Rotate(90, {0, 1, 0});
    builder.Triangle({0, 0, -1}, {1, 0, -1}, {0, 1, -1}, kWhite);  // rotated about its own origin, then moved
    builder.Pop();
    builder.Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kWhite);
    const Mesh mesh = builder.Build("t");
    ASSERT_EQ(mesh.vertices.size(), 6u);
    EXPECT_NEAR(mesh.vertices[0].position.x, 9.0f, 1e-5f);  // (0,0,-1) turned 90 degrees about Y is (-1,0,0)
    EXPECT_NEAR(mesh.vertices[0].position.z, 0.0f, 1e-5f);
    // Vertex 3 opens the second triangle, untouched by the popped transform.
    EXPECT_EQ(mesh.vertices[3].position, glm::vec3(0, 0, 0));
    // The only Push has already been matched, so there is nothing left to restore.
    EXPECT_THROW(builder.Pop(), std::logic_error);
}

TEST(MeshBuilder, FacesWithoutAreaAreDropped) {
    MeshBuilder builder;
    // Three points on one line.
    builder.Triangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, kWhite);
    EXPECT_EQ(builder.TriangleCount(), 0u);
    // The first two corners coincide, so one of the quad's two triangles has no area and one is
    // kept.
    builder.Quad({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kWhite);  // a quad with a collapsed edge
    EXPECT_EQ(builder.TriangleCount(), 1u);
    // A zero scale on y turns the four side faces into lines. The top and bottom keep two
    // triangles each, which gives the four added below.
    builder.Scale({1, 0, 1});
    builder.Box({0, 0, 0}, {1, 1, 1}, kWhite);  // flattened: only the top and bottom keep an area
    EXPECT_EQ(builder.TriangleCount(), 1u + 4u);
}

TEST(MeshBuilder, FlatShapesFaceUpWithTheirArea) {
    MeshBuilder builder;
    builder.Disc(2.0f, 6, kWhite);
    builder.Translate({0, 1, 0}).Ring(1.0f, 2.0f, 6, kWhite);
    const Mesh mesh = builder.Build("flat");
    ExpectWellFormed(mesh);
    for (const MeshVertex& vertex : mesh.vertices)
        EXPECT_GT(vertex.normal.y, 0.999f);
    // Hexagon area 3 sqrt(3) / 2 r^2: a disc of radius 2, and a ring of 2 minus 1.
    const float hexagon = 1.5f * std::sqrt(3.0f);
    // The squared radii are 4 for the disc and 4 - 1 = 3 for the ring, so the sum is 7 x 2.598,
    // about 18.19. Lifting the ring by 1 does not alter its area.
    EXPECT_NEAR(AreaWeightedNormalSum(mesh).y, hexagon * 4.0f + hexagon * 3.0f, 1e-3f);
}

TEST(MeshBuilder, ConcavePolygonsComeOutWholeAndFacingOneWay) {
    // The L outline standing upright in the XY plane, facing +Z, then turned to face +X.
    std::vector<glm::vec3> outline;
    for (const glm::vec2& p : kLShape)
        outline.push_back({p.x, p.y, 0.0f});
    MeshBuilder builder;
    builder.Polygon(outline, kWhite);
    // A quarter turn about Y takes +Z to +X.
    builder.Rotate(90, {0, 1, 0}).Polygon(outline, kWhite);
    const Mesh mesh = builder.Build("L");
    ExpectWellFormed(mesh);
    // Each copy adds the L's area of 3 along its own facing, one along +Z and one along +X.
    EXPECT_NEAR(glm::length(AreaWeightedNormalSum(mesh) - glm::vec3(3.0f, 0.0f, 3.0f)), 0.0f, 1e-4f);
}

TEST(MeshBuilder, ColoursAndFlagsReachTheMesh) {
    MeshBuilder builder;
    const glm::vec4 red{1, 0, 0, 0.5f};
    builder.Box({0, 0, 0}, {1, 1, 1}, red);
    const Mesh mesh = builder.Build("glass", true);
    EXPECT_EQ(mesh.name, "glass");
    EXPECT_TRUE(mesh.transparent);
    // Eight shared corners could not each hold the three different normals that flat faces need,
    // so it is 6 x 4 = 24.
    EXPECT_EQ(mesh.vertices.size(), 24u);  // flat: four corners per face
    for (const MeshVertex& vertex : mesh.vertices)
        EXPECT_EQ(vertex.color, red);
}

TEST(MeshBuilder, BadInputIsRefusedWithoutChangingTheMesh) {
    MeshBuilder builder;
    builder.Box({0, 0, 0}, {1, 1, 1}, kWhite);
    EXPECT_THROW(builder.Cylinder({0, 0, 0}, {0, 1, 0}, 1.0f, 2, kWhite), std::invalid_argument);
    EXPECT_THROW(builder.Sphere({0, 0, 0}, 1.0f, 9, kWhite), std::invalid_argument);
    // The first ring has four points and the second has three, so they cannot be joined corner to
    // corner.
    EXPECT_THROW(builder.Loft({Square(0, 1, false), {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}}, kWhite),
                 std::invalid_argument);
    Mesh broken;
    broken.name = "broken";
    broken.vertices.resize(3);
    // With three vertices the last valid index is 2.
    broken.indices = {0, 1, 3};
    EXPECT_THROW(builder.Merge(broken), std::out_of_range);
    // Only the first box is left, 6 faces x 2 triangles. The refused calls must check their input
    // before adding anything, or leftovers would show up here or in the vertex count.
    EXPECT_EQ(builder.TriangleCount(), 12u);
    EXPECT_EQ(builder.Build("box").vertices.size(), 24u);
}

}  // namespace
