/*
 * Builds the game's meshes and ground in code and checks their geometry against the rules that
 * drawing and flying rely on. Catalog, plane and terrain meshes go through ExpectWellFormed, which
 * reads triangles with Corner; BoundsOf then gives the extents by which size, symmetry and heading
 * are judged. Terrain is checked as numbers too, since the height the game asks for must agree
 * with the triangles it draws. The catalog tests each make their own ModelCatalog, so sharing and
 * build counts start from nothing.
 */
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "content/models/AirfieldModel.h"
#include "content/models/CityModel.h"
#include "content/models/ModelCatalog.h"
#include "content/models/Terrain.h"

namespace {

// Triangles are stored as three consecutive indices, so corner 1 of triangle 2 is indices[7].
// Neither lookup is range checked; callers must have checked the indices first.
glm::vec3 Corner(const Mesh& mesh, size_t triangle, int corner) {
    return mesh.vertices[mesh.indices[triangle * 3 + static_cast<size_t>(corner)]].position;
}

// Whole triangles, indices in range, finite positions, unit normals that agree with the winding (so
// back-face culling and lighting see the same front).
void ExpectWellFormed(const Mesh& mesh) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the trace is what
    // ties the message to a mesh.
    SCOPED_TRACE(mesh.name);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // This has to pass before the triangle loop below, where Corner uses the indices unchecked.
    for (uint32_t index : mesh.indices)
        ASSERT_LT(index, mesh.vertices.size());
    for (const MeshVertex& vertex : mesh.vertices) {
        ASSERT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y) &&
                    std::isfinite(vertex.position.z));
        // A NaN normal fails here too, because no comparison with NaN holds.
        ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-3f);
    }
    for (size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        // The cross product points to the side from which the corners run counter-clockwise.
        // Corners (0,0,0), (0,0,1), (1,0,0) give edges (0,0,1) and (1,0,0) and the product
        // (0,1,0), a face looking up.
        const glm::vec3 winding =
            glm::cross(Corner(mesh, t, 1) - Corner(mesh, t, 0), Corner(mesh, t, 2) - Corner(mesh, t, 0));
        // Must come before normalize, which would divide by zero for a triangle without area.
        ASSERT_GT(glm::length(winding), 0.0f) << "triangle " << t << " has no area";
        const glm::vec3 normal = mesh.vertices[mesh.indices[t * 3]].normal;
        // A dot product of 0.95 allows about 18 degrees between the face and its first corner's
        // normal, which leaves room for smooth shading but not for a flipped face.
        ASSERT_GT(glm::dot(glm::normalize(winding), normal), 0.95f)
            << "triangle " << t << " faces the wrong way";
    }
}

// An axis-aligned box that starts inside out, so the first vertex replaces both limits. For a mesh
// without vertices it stays that way and Size() is negative.
struct Bounds {
    glm::vec3 low{1e30f};
    glm::vec3 high{-1e30f};
    glm::vec3 highestPoint{0.0f};
    glm::vec3 Size() const { return high - low; }
};

Bounds BoundsOf(const Mesh& mesh) {
    Bounds bounds;
    for (const MeshVertex& vertex : mesh.vertices) {
        // Compares with the old maximum, so it must run before high is updated; afterwards no
        // vertex could be above it. Of several equally high vertices the first is kept.
        if (vertex.position.y > bounds.high.y) bounds.highestPoint = vertex.position;
        bounds.low = glm::min(bounds.low, vertex.position);
        bounds.high = glm::max(bounds.high, vertex.position);
    }
    return bounds;
}

TEST(ModelCatalog, EveryMeshBuildsWellFormedAndBlendsOnlyWhatShouldBeSeenThrough) {
    const std::set<std::string> seeThrough = {"Water",  "Fire",   "CheckpointRing", "Cloud",
                                              "Cloud2", "Cloud3", "CloudField"};
    ModelCatalog catalog;
    for (const std::string& name : ModelCatalog::MeshNames()) {
        const Mesh& mesh = catalog.Get(name);
        EXPECT_EQ(mesh.name, name);
        ExpectWellFormed(mesh);
        // Comparing the two booleans catches both mistakes: a listed mesh that is opaque and an
        // unlisted one that blends.
        EXPECT_EQ(mesh.transparent, seeThrough.count(name) == 1) << name;
    }
}

TEST(ModelCatalog, SharesOneCopyPerNameAndPerPlaneScheme) {
    ModelCatalog catalog;
    EXPECT_EQ(&catalog.Get("Coin"), &catalog.Get("Coin"));
    // Leaving the colours out and passing the default ones must lead to the same cached plane.
    EXPECT_EQ(&catalog.Plane("Racer"), &catalog.Plane("Racer", ModelCatalog::DefaultColors("Racer")));
    PlaneColors green = ModelCatalog::DefaultColors("Racer");
    green.primary = {0.1f, 0.8f, 0.2f, 1.0f};
    // The reference is read again after later Plane calls, so the catalog must keep built planes
    // at a fixed address as it grows.
    const ModelParts& greenRacer = catalog.Plane("Racer", green);
    EXPECT_NE(&greenRacer, &catalog.Plane("Racer"));
    // Coin, the default Racer and the green Racer; the repeated requests above add nothing.
    EXPECT_EQ(catalog.BuiltCount(), 3u);

    // Looks for an exact match, so the scheme's colour has to reach at least one vertex unchanged,
    // without shading mixed in.
    auto uses = [](const Mesh& mesh, const glm::vec4& color) {
        for (const MeshVertex& vertex : mesh.vertices) {
            if (vertex.color == color) return true;
        }
        return false;
    };
    EXPECT_TRUE(uses(greenRacer.body, green.primary));
    EXPECT_FALSE(uses(catalog.Plane("Racer").body, green.primary));
}

TEST(ModelCatalog, UnknownNamesAreRefusedNamingWhatExists) {
    ModelCatalog catalog;
    // Caught by hand instead of with EXPECT_THROW because the message matters: it must quote the
    // wrong name and list a valid one.
    try {
        catalog.Get("Zeppelin");
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("'Zeppelin'"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("CheckpointRing"), std::string::npos);
    }
    try {
        catalog.Plane("Blimp");
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("NightHawk"), std::string::npos);
    }
    EXPECT_THROW(ModelCatalog::DefaultColors("racer"), std::invalid_argument);  // names are exact
    // A refused name must not leave an entry behind.
    EXPECT_EQ(catalog.BuiltCount(), 0u);
}

// One row of expectations per plane; spinning holds the exact names of its moving parts and is
// empty for planes without any.
struct PlaneCase {
    std::string look;
    float minLength, maxLength;  // nose to tail, metres
    std::set<std::string> spinning;
};

class PlaneModels : public testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneModels, HaveTheirKindsSizeFaceMinusZAndStandOnTheirWheels) {
    ModelCatalog catalog;
    const ModelParts& plane = catalog.Plane(GetParam().look);
    ExpectWellFormed(plane.body);
    const Bounds bounds = BoundsOf(plane.body);
    EXPECT_GE(bounds.Size().z, GetParam().minLength);
    EXPECT_LE(bounds.Size().z, GetParam().maxLength);
    EXPECT_NEAR(bounds.low.x, -bounds.high.x, 0.05f) << "not symmetric about its centre line";
    // The tail is the highest part of the body and sits behind the middle, so the nose points to -Z.
    EXPECT_GT(bounds.highestPoint.z, 0.0f);
    // The lowest vertex must lie groundClearance below the origin: with a clearance of 1.2, low.y
    // may be between -1.28 and -1.12.
    EXPECT_NEAR(-bounds.low.y, plane.groundClearance, 0.08f) << "the wheels or skids do not reach the ground";

    std::set<std::string> names;
    for (const SpinningPart& part : plane.spinning) {
        names.insert(part.name);
        ExpectWellFormed(part.mesh);
        EXPECT_NEAR(glm::length(part.axis), 1.0f, 1e-5f) << part.name;
        // Find must return this very part, so two parts sharing a name would fail here even though
        // the set of names hides the duplicate.
        EXPECT_EQ(plane.Find(part.name), &part);
        // A propeller spins about the flight axis and stands at the front of its engine.
        if (part.name.rfind("propeller", 0) == 0) {
            // The rfind test means "starts with", so propeller and propeller4 get here and
            // mainRotor does not. The axis may point either way along Z.
            EXPECT_GT(std::abs(part.axis.z), 0.999f) << part.name;
            EXPECT_LT(part.pivot.z, 0.0f) << part.name;
        }
    }
    EXPECT_EQ(names, GetParam().spinning);
    EXPECT_EQ(plane.Find("wing"), nullptr);
}

// The look becomes the test's name, so it may hold only letters, digits and underscores and must
// be unique.
INSTANTIATE_TEST_SUITE_P(
    ModelCatalog, PlaneModels,
    testing::Values(PlaneCase{"Racer", 6.5f, 8.0f, {"propeller"}},
                    PlaneCase{"Trainer", 7.5f, 9.0f, {"propeller"}},
                    PlaneCase{"PrivateJet", 15.0f, 20.0f, {}}, PlaneCase{"Fighter", 14.0f, 16.0f, {}},
                    PlaneCase{
                        "Cargo", 28.0f, 32.0f, {"propeller1", "propeller2", "propeller3", "propeller4"}},
                    PlaneCase{"Helicopter", 11.0f, 15.0f, {"mainRotor", "tailRotor"}},
                    PlaneCase{"NightHawk", 16.0f, 21.0f, {}}),
    [](const testing::TestParamInfo<PlaneCase>& info) { return info.param.look; });

TEST(PlaneColors, ParseHexReadsTheDataFormatAndRefusesAnythingElse) {
    // The leading # is optional, six digits mean full opacity, and a fourth pair is the alpha: 80
    // in hex is 128, giving 128/255.
    EXPECT_EQ(PlaneColors::ParseHex("#FF8000"), glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(PlaneColors::ParseHex("00ff0080"), glm::vec4(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));
    // "#12 456" has the right length, but its middle pair is " 4", which a number parser that
    // skips blanks would let through.
    for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "red", "#12 456"}) {
        EXPECT_FALSE(PlaneColors::ParseHex(bad).has_value()) << bad;
    }
}

// A small world keeps the terrain tests quick; the rules are the same at full size.
Terrain::Settings SmallWorld(uint32_t seed) {
    Terrain::Settings settings;
    settings.seed = seed;
    // With 48 cells a side, each cell is 3000 / 48 = 62.5 wide.
    settings.size = 3000.0f;
    settings.cells = 48;
    settings.flatAreas = {Terrain::AirfieldArea()};
    return settings;
}

TEST(Terrain, SameSeedSameGroundOtherSeedOtherGround) {
    const Terrain a(SmallWorld(3)), b(SmallWorld(3)), c(SmallWorld(4));
    EXPECT_EQ(a.Heights(), b.Heights());
    EXPECT_NE(a.Heights(), c.Heights());
    EXPECT_EQ(a.Height(123.4f, -567.8f), b.Height(123.4f, -567.8f));
}

TEST(Terrain, HeightFollowsTheDrawnTrianglesEverywhere) {
    const Terrain terrain(SmallWorld(9));
    const Mesh mesh = terrain.BuildMesh();
    ExpectWellFormed(mesh);
    ASSERT_EQ(mesh.indices.size() / 3, 48u * 48u * 2u);
    // Corners and centroids: a centroid only matches when both split the cells along the same diagonal.
    for (size_t t = 0; t < mesh.indices.size() / 3; t += 7) {
        // The step of 7 is odd, so the sample alternates between even and odd triangle numbers
        // while testing about 660 of the 4608.
        const glm::vec3 a = Corner(mesh, t, 0), b = Corner(mesh, t, 1), c = Corner(mesh, t, 2);
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        ASSERT_NEAR(terrain.Height(a.x, a.z), a.y, 1e-3f);
        ASSERT_NEAR(terrain.Height(centroid.x, centroid.z), centroid.y, 1e-3f) << "triangle " << t;
        ASSERT_GT(mesh.vertices[mesh.indices[t * 3]].normal.y, 0.0f) << "ground facing down";
    }
}

TEST(Terrain, TheAirfieldIsLevelUnderEveryPartOfIt) {
    const Terrain& world = WorldTerrain();
    using L = AirfieldLayout;
    const float halfLength = L::kRunwayLength * 0.5f;
    const float airfield = Terrain::AirfieldArea().height;
    // Covers the runway with 40 to spare at both ends, and sideways from beyond its left edge to
    // past the apron's centre.
    for (float z = -halfLength - 40.0f; z <= halfLength + 40.0f; z += 23.0f) {
        for (float x = -L::kRunwayWidth; x <= L::kApronCenter.x + 60.0f; x += 11.0f) {
            ASSERT_NEAR(world.Height(x, z), airfield, 1e-3f) << "at " << x << ", " << z;
        }
    }
    for (const glm::vec3& building : {L::kTowerPosition, L::kHangarPosition}) {
        // The four corners of a 50 by 50 square around the building's position.
        for (float dx : {-25.0f, 25.0f}) {
            for (float dz : {-25.0f, 25.0f}) {
                EXPECT_NEAR(world.Height(building.x + dx, building.z + dz), airfield, 1e-3f);
            }
        }
    }
    EXPECT_NEAR(TerrainHeight(L::kLineUp.x, L::kLineUp.z), airfield, 1e-3f);
    EXPECT_LT(airfield, L::kRunwayTop);                  // the runway stands proud of it
    EXPECT_EQ(TerrainHeight(-1300.0f, -1500.0f), 0.0f);  // the city's ground
}

TEST(Terrain, HasWaterInTheLowsAndHillsAboveIt) {
    const Terrain& world = WorldTerrain();
    size_t wet = 0;
    float highest = -1e9f;
    for (float height : world.Heights()) {
        // The share is counted over grid heights, so it approximates the flooded area rather than
        // measuring it.
        if (height < world.WaterLevel()) ++wet;
        highest = std::max(highest, height);
    }
    const float share = static_cast<float>(wet) / static_cast<float>(world.Heights().size());
    EXPECT_GT(share, 0.03f);
    EXPECT_LT(share, 0.4f);
    EXPECT_GT(highest, 150.0f);
    // The water plane reaches past the edge of the ground on every side.
    const Bounds water = BoundsOf(world.BuildWaterMesh());
    EXPECT_GT(water.high.x, world.settings().size * 0.5f);
    EXPECT_LT(water.low.z, -world.settings().size * 0.5f);
}

TEST(Terrain, OffTheGridAndBadInputAreSafe) {
    const Terrain terrain(SmallWorld(2));
    // The ground is centred on the origin, so it ends at half its size, here 1500.
    const float edge = terrain.settings().size * 0.5f;
    // Positions outside take the height of the nearest edge point: x = 7500 reads as x = 1500. The
    // far corner below would overflow an integer cell index if it were not limited first.
    EXPECT_EQ(terrain.Height(edge * 5.0f, 10.0f), terrain.Height(edge, 10.0f));
    EXPECT_EQ(terrain.Height(-1e30f, -1e30f), terrain.Height(-edge, -edge));
    // NaN has no nearest edge point, so the water level is the agreed answer.
    EXPECT_EQ(terrain.Height(NAN, 0.0f), terrain.WaterLevel());
    Terrain::Settings bad = SmallWorld(2);
    bad.cells = 0;
    EXPECT_THROW(Terrain{bad}, std::invalid_argument);
    bad = SmallWorld(2);
    bad.size = -5.0f;
    EXPECT_THROW(Terrain{bad}, std::invalid_argument);
}

TEST(Forest, StaysOffTheWaterTheAirfieldAndTheCity) {
    ModelCatalog catalog;
    const Mesh& forest = catalog.Get("Forest");
    const Terrain& world = catalog.WorldTerrain();
    for (const MeshVertex& vertex : forest.vertices) {
        ASSERT_GT(vertex.position.y, world.WaterLevel() + 2.0f);
        for (const Terrain::FlatArea& area : world.settings().flatAreas) {
            // The absolute offset folds the rectangle's four quarters into one. A point is inside
            // only if both axes are: with half sizes 10 and 20, an offset of (5, 25) is outside.
            const glm::vec2 offset = glm::abs(glm::vec2(vertex.position.x, vertex.position.z) - area.center);
            ASSERT_FALSE(offset.x < area.halfSize.x && offset.y < area.halfSize.y)
                << "a tree at " << vertex.position.x << ", " << vertex.position.z;
        }
    }
}

TEST(City, SameSeedSameCityAndBadSizesRefused) {
    const Mesh a = BuildCityBlocks(3, 2, 3), b = BuildCityBlocks(3, 2, 3), c = BuildCityBlocks(4, 2, 3);
    // Must stop the test on a mismatch, because std::equal below reads as many vertices from b as
    // a has.
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    EXPECT_TRUE(
        std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(),
                   [](const MeshVertex& x, const MeshVertex& y) { return x.position == y.position; }));
    // The size test comes first so that std::equal never runs past the end of c; a different count
    // already proves a different city.
    EXPECT_FALSE(
        a.vertices.size() == c.vertices.size() &&
        std::equal(a.vertices.begin(), a.vertices.end(), c.vertices.begin(),
                   [](const MeshVertex& x, const MeshVertex& y) { return x.position == y.position; }));
    const Bounds bounds = BoundsOf(a);
    // Two blocks across and three deep, plus 16 in each direction beyond the whole pitches.
    EXPECT_NEAR(bounds.Size().x, 2 * kCityBlockPitch + 16.0f, 1.0f);
    EXPECT_NEAR(bounds.Size().z, 3 * kCityBlockPitch + 16.0f, 1.0f);
    EXPECT_THROW(BuildCityBlocks(1, 0, 3), std::invalid_argument);
    EXPECT_THROW(BuildCityBlocks(1, 3, 1000), std::invalid_argument);
}

}  // namespace
