/*
 * Casts rays and overlap spheres at terrain, mesh, box and sphere colliders and compares the hits
 * with geometry worked out by hand. Most queries run straight after the scene is built, without a
 * step, so they also show that new colliders can be found at once. Small helpers inside the tests
 * turn a query into an object or a distance, with null or -1 for a miss, because the hit is only
 * read when the query succeeded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/engine/PhysicsTestSupport.h"

namespace {

class PhysicsQuery : public PhysicsFixture {};

// Rolling ground: a plane tilted along both axes plus hills that the grid samples exactly at its points.
float Ground(float x, float z) {
    // Linear in x and z, so flat triangles between grid points reproduce it exactly and any point
    // can be tested. At the origin it is 3.
    return 3.0f + 0.1f * x + 0.05f * z;
}
// Curved, so the triangles cut across it between samples and only the grid points can be compared
// closely.
float Hills(float x, float z) {
    return 20.0f * std::sin(x * 0.05f) * std::cos(z * 0.07f);
}

TEST_F(PhysicsQuery, ARayDownOntoTheTerrainFindsTheHeightBelow) {
    GameObject* terrain = GameObject::Create("terrain");
    terrain->transform.localPosition = glm::vec3(1000, -5, 200);  // heights are local to the terrain
    auto* ground = terrain->AddComponent<TerrainCollider>();
    ASSERT_TRUE(ground->SetHeights(Ground, glm::vec2(-200, -100), glm::vec2(200, 300), 41, 41));
    GameObject* hills = GameObject::Create("hills");
    hills->transform.localPosition = glm::vec3(-1000, 0, 0);
    // 101 samples over 1000 units put a grid point every 10 units. The hill probes below all use
    // multiples of 10 for that reason.
    ASSERT_TRUE(
        hills->AddComponent<TerrainCollider>()->SetHeights(Hills, glm::vec2(-500), glm::vec2(500), 101, 101));

    struct Probe {
        glm::vec3 world;
        float expected;
    };
    // Expected heights are in world space. The point (123.4, 56.7) on the tilted terrain has a
    // local height of 3 + 12.34 + 2.835 = 18.175 and, with the terrain 5 down, lies at 13.175
    // below world position (1123.4, 256.7).
    std::vector<Probe> probes;
    // Anywhere on the tilted plane, between grid points included: it is flat within each cell.
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(-199, -99), glm::vec2(123.4f, 56.7f), glm::vec2(199, 299)})
        probes.push_back({glm::vec3(1000 + p.x, 0, 200 + p.y), -5.0f + Ground(p.x, p.y)});
    // On the hills at grid points, where the sampled height is exact.
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(-250, 130), glm::vec2(490, -480), glm::vec2(30, 70)})
        probes.push_back({glm::vec3(-1000 + p.x, 0, p.y), Hills(p.x, p.y)});

    for (const Probe& probe : probes) {
        RaycastHit hit;
        glm::vec3 from = probe.world + glm::vec3(0, 500, 0);
        ASSERT_TRUE(Physics::Raycast(from, glm::vec3(0, -1, 0), 1000.0f, &hit)) << probe.world.x;
        EXPECT_NEAR(hit.point.y, probe.expected, 1e-2f) << probe.world.x << ", " << probe.world.z;
        EXPECT_NEAR(hit.distance, 500.0f - probe.expected, 1e-2f);
        // Also catches a normal that points into the ground. The hills' steepest slope is 20 *
        // 0.07 = 1.4, which still leaves an upward part of about 0.58.
        EXPECT_GT(hit.normal.y, 0.5f);
    }
    RaycastHit miss;
    // This ray comes down far outside both terrains, which do not extend past their grids.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 500, 5000), glm::vec3(0, -1, 0), 1000.0f, &miss));
    EXPECT_FALSE(
        Physics::Raycast(glm::vec3(1000, 500, 200), glm::vec3(0, -1, 0), 100.0f, &miss));  // too short
}

TEST_F(PhysicsQuery, BadHeightsAndMeshesAreRefusedWithAnError) {
    LogCapture log;
    GameObject* o = GameObject::Create("ground");
    auto* terrain = o->AddComponent<TerrainCollider>();
    EXPECT_FALSE(terrain->SetHeights(Ground, glm::vec2(0), glm::vec2(10), 1, 5));
    EXPECT_TRUE(
        log.Contains("terrain collider on 'ground': height grid needs at least 2 x 2 samples, got 1 x 5"));
    EXPECT_FALSE(terrain->SetHeights([](float, float) { return NAN; }, glm::vec2(0), glm::vec2(10), 3, 3));
    // Both corners are the same, so the grid would cover no area.
    EXPECT_FALSE(terrain->SetHeights(Ground, glm::vec2(10), glm::vec2(10), 3, 3));
    // None of the refused calls may leave heights behind.
    EXPECT_EQ(terrain->heights(), nullptr);

    auto* mesh = o->AddComponent<MeshCollider>();
    // Three positions allow the indices 0 to 2. The mesh after it fails for another reason: two
    // indices do not make a triangle.
    EXPECT_FALSE(mesh->SetMesh({{glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)}, {0, 1, 3}}));
    EXPECT_TRUE(log.Contains("mesh collider on 'ground': mesh has index 3 past its 3 positions"));
    EXPECT_FALSE(mesh->SetMesh({{glm::vec3(0), glm::vec3(1, 0, 0)}, {0, 1}}));
    Steps(2);  // colliders without data take no part
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.2f, 10, 0.2f), glm::vec3(0, -1, 0)));
}

TEST_F(PhysicsQuery, AMeshObstacleIsHitOnItsTriangles) {
    GameObject* wall = GameObject::Create("wall");
    wall->transform.localPosition = glm::vec3(0, 0, -10);
    // Doubling stretches the quad to 10 either side and 10 high, so a ray at (8, 9) hits only if
    // the scale is applied.
    wall->transform.localScale = glm::vec3(2.0f);
    CollisionMesh quad{{glm::vec3(-5, 0, 0), glm::vec3(5, 0, 0), glm::vec3(5, 5, 0), glm::vec3(-5, 5, 0)},
                       {0, 1, 2, 0, 2, 3}};
    ASSERT_TRUE(wall->AddComponent<MeshCollider>()->SetMesh(quad));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(8, 9, 0), glm::vec3(0, 0, -1), Physics::Infinity, &hit));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    // Either sign is accepted, so the check does not depend on which way the triangles face.
    EXPECT_NEAR(std::abs(hit.normal.z), 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(glm::vec3(8, 11, 0), glm::vec3(0, 0, -1)));  // above the scaled quad
}

// Colliders sharing one mesh share its physics shape only at the same scale; each stays where it is, and
// one going leaves the other whole.
TEST_F(PhysicsQuery, CollidersSharingAMeshEachKeepTheirPlaceAndScale) {
    auto quad = std::make_shared<const CollisionMesh>(
        CollisionMesh{{glm::vec3(-5, 0, 0), glm::vec3(5, 0, 0), glm::vec3(5, 5, 0), glm::vec3(-5, 5, 0)},
                      {0, 1, 2, 0, 2, 3}});
    auto wall = [&](const char* name, float z, float scale) {
        GameObject* o = GameObject::Create(name);
        o->transform.localPosition = glm::vec3(0, 0, z);
        o->transform.localScale = glm::vec3(scale);
        EXPECT_TRUE(o->AddComponent<MeshCollider>()->SetMesh(quad));
        return o;
    };
    GameObject* near = wall("near", -10.0f, 1.0f);
    wall("far", -20.0f, 1.0f);
    // Three times the size makes this wall 15 high, while the other two end at 5. A ray at height
    // 12 therefore passes over both and meets only this one.
    wall("tall", -30.0f, 3.0f);
    auto distanceAt = [](float height) {
        RaycastHit hit;
        return Physics::Raycast(glm::vec3(0, height, 0), glm::vec3(0, 0, -1), Physics::Infinity, &hit)
                   ? hit.distance
                   : -1.0f;
    };
    EXPECT_NEAR(distanceAt(2.0f), 10.0f, 1e-3f);
    EXPECT_NEAR(distanceAt(12.0f), 30.0f, 1e-3f);  // above the unscaled walls, inside the tall one
    Destroy(near);
    Steps(1);
    // The far wall used the same mesh at the same scale as the destroyed one, so finding it at 20
    // shows that the shared shape outlived one of its users.
    EXPECT_NEAR(distanceAt(2.0f), 20.0f, 1e-3f);
}

TEST_F(PhysicsQuery, RaysRespectLayersTriggersAndWhatTakesPart) {
    GameObject* gate = Volume("gate", glm::vec3(0, 0, -5), glm::vec3(4), true, 1);
    GameObject* rock = Volume("rock", glm::vec3(0, 0, -10), glm::vec3(2), false, 3);
    GameObject* hill = Volume("hill", glm::vec3(0, 0, -20), glm::vec3(2), false, 4);
    const glm::vec3 from(0), ahead(0, 0, -1);
    // Returns the nearest object hit. The mask has one bit for each layer, so 1u << 4 lets the ray
    // see layer 4 alone.
    auto first = [&](uint32_t mask, bool triggers) {
        RaycastHit hit;
        return Physics::Raycast(from, ahead, 100.0f, &hit, mask, triggers) ? hit.collider->gameObject()
                                                                           : nullptr;
    };
    // The gate is nearer but is a trigger, so it is passed over unless triggers are asked for.
    EXPECT_EQ(first(Physics::AllLayers, false), rock);
    EXPECT_EQ(first(Physics::AllLayers, true), gate);
    EXPECT_EQ(first(1u << 4, true), hill);
    EXPECT_EQ(first(1u << 5, true), nullptr);

    auto all = Physics::RaycastAll(from, ahead, 100.0f, Physics::AllLayers, true);
    // Hits come nearest first. The gate is 4 deep around z -5, so its front face is at a distance
    // of 3.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject(), gate);
    EXPECT_NEAR(all[0].distance, 3.0f, 1e-3f);
    EXPECT_EQ(all[1].collider->gameObject(), rock);
    EXPECT_EQ(all[2].collider->gameObject(), hill);

    // Deactivating an object, disabling a collider and destroying an object all have to show in
    // the next query, with no step in between.
    rock->SetActive(false);
    EXPECT_EQ(first(Physics::AllLayers, false), hill);
    rock->SetActive(true);
    hill->GetComponent<Collider>()->SetEnabled(false);
    Destroy(rock);
    EXPECT_EQ(first(Physics::AllLayers, false), nullptr);
    // A direction without length, or one that is not a number, yields no hit.
    EXPECT_TRUE(Physics::RaycastAll(from, glm::vec3(0), 100.0f).empty());
    EXPECT_FALSE(Physics::Raycast(from, glm::vec3(NAN, 0, 0)));
}

TEST_F(PhysicsQuery, QueriesSeeCollidersMadeThisFrameAndMovedOnesAfterASync) {
    GameObject* rock = Volume("rock", glm::vec3(0, 0, -10), glm::vec3(2), false);
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, -1)));
    rock->transform.localPosition = glm::vec3(50, 0, -10);
    // Carries changed transforms over to the physics scene without advancing time. The rock must
    // then be gone from its old place and found at the new one.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, -1)));
    EXPECT_TRUE(Physics::Raycast(glm::vec3(50, 0, 0), glm::vec3(0, 0, -1)));
}

TEST_F(PhysicsQuery, OverlapSphereFindsWhatTouchesTheBallOnTheWantedLayers) {
    GameObject* near1 = Volume("near", glm::vec3(3, 0, 0), glm::vec3(2), false, 2);
    GameObject* near2 = Volume("nearTrigger", glm::vec3(0, 3, 0), glm::vec3(2), true, 2);
    Volume("far", glm::vec3(30, 0, 0), glm::vec3(2), false, 2);
    GameObject* other = Volume("otherLayer", glm::vec3(-3, 0, 0), glm::vec3(2), false, 6);
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<Rigidbody>()->useGravity = false;
    ball->transform.localPosition = glm::vec3(0, 0, 3);
    auto* ballCollider = ball->AddComponent<SphereCollider>();

    // Maps the colliders to their objects and keeps the order, which the comparisons below depend
    // on.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<GameObject*> out;
        for (Collider* c : found)
            out.push_back(c->gameObject());
        return out;
    };
    // The boxes are 3 away and reach 1 towards the centre, so their faces lie at 2, within the
    // radius of 2.5. The trigger is just as near but left out by default. The results are expected
    // in the order the objects were created.
    EXPECT_EQ(names(Physics::OverlapSphere(glm::vec3(0), 2.5f)),
              (std::vector<GameObject*>{near1, other, ball}));
    EXPECT_EQ(names(Physics::OverlapSphere(glm::vec3(0), 2.5f, 1u << 2, true)),
              (std::vector<GameObject*>{near1, near2}));
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0), 2.5f, 1u << 6).front(), other->GetComponent<Collider>());
    // A radius of 1 ends short of the nearest faces at 2, so nothing is found.
    EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(0), 1.0f).empty());
    EXPECT_EQ(ballCollider->attachedRigidbody(), ball->GetComponent<Rigidbody>());
}

}  // namespace
