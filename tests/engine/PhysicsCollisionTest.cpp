/*
 * Brings bodies into contact and checks what each side is told: the other object, its layer and
 * body, the contact point, the normal and the closing speed. PhysicsProbe components receive the
 * events. Each keeps its own list of collisions, and a journal shared by all probes is counted by
 * entries of the form receiver, event and other object. Volume() objects carry a probe already,
 * while objects made by hand need one added to be told anything.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/PhysicsTestSupport.h"

namespace {

class PhysicsCollision : public PhysicsFixture {};

constexpr int kObstacleLayer = 3;

TEST_F(PhysicsCollision, ADroppedBodyHitsTheGroundOnceAndReadsItsLayer) {
    // A slab 2 high with its centre at -1 has its top at y 0, so a crate with sides of 1 comes to
    // rest with its centre at 0.5.
    GameObject* ground = Volume("ground", glm::vec3(0, -1, 0), glm::vec3(100, 2, 100), false, kObstacleLayer);
    GameObject* crate = GameObject::Create("crate");
    crate->transform.localPosition = glm::vec3(0, 5, 0);
    auto* body = crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    auto* probe = crate->AddComponent<PhysicsProbe>();
    Steps(150);  // falls for about a second, then rests

    // The fall takes about 48 steps, so the crate rests on the ground for some 100 more. One entry
    // shows that a contact which lasts is not reported again.
    ASSERT_EQ(probe->collisions.size(), 1u);
    const Collision& hit = probe->collisions.front();
    EXPECT_EQ(hit.gameObject, ground);
    EXPECT_EQ(hit.gameObject->layer, kObstacleLayer);
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
    // The ground has no body, so there is none to report, while the ground's own entry below names
    // the crate's.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.2f);  // within one step's fall of the surface
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Fell 4.5 m: about 9.4 m/s of closing speed, the ground rising towards the crate.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 4.5f), 0.5f);

    auto& groundHits = ground->GetComponent<PhysicsProbe>()->collisions;
    ASSERT_EQ(groundHits.size(), 1u);
    EXPECT_EQ(groundHits.front().gameObject, crate);
    EXPECT_EQ(groundHits.front().rigidbody, body);
    // Each side gets the normal that points towards itself: up for the crate, down for the ground.
    EXPECT_NEAR(groundHits.front().normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(crate->transform.position().y, 0.5f, 0.05f);
    EXPECT_EQ(PhysicsProbe::Count("crate:Collision:ground"), 1);
}

TEST_F(PhysicsCollision, AKinematicPlaneCrashingIntoObstaclesTellsTheirLayers) {
    Volume("tower", glm::vec3(0, 0, -10), glm::vec3(4, 40, 4), false, kObstacleLayer);
    Volume("balloon", glm::vec3(0, 0, -30), glm::vec3(4, 40, 4), false, 0);
    GameObject* plane = KinematicPlane("plane", glm::vec3(0));
    auto* probe = plane->GetComponent<PhysicsProbe>();
    // Passes through both obstacles and ends at -40. Nothing stops a kinematic body, but its
    // contacts with static objects must still be reported, in the order they were met.
    for (int i = 0; i < 40; ++i) {
        plane->transform.localPosition.z -= 1.0f;
        Steps(1);
    }
    ASSERT_EQ(probe->collisions.size(), 2u);
    EXPECT_EQ(probe->collisions[0].gameObject->name, "tower");
    EXPECT_EQ(probe->collisions[0].gameObject->layer, kObstacleLayer);
    EXPECT_EQ(probe->collisions[1].gameObject->name, "balloon");
    EXPECT_EQ(probe->collisions[1].gameObject->layer, 0);
    // The speed is that of the other object as seen from the receiver: the plane flies at -50, so
    // the tower comes towards it at +50.
    EXPECT_NEAR(probe->collisions[0].relativeVelocity.z, 50.0f, 0.1f);
    // Triggers and collisions are told apart: nothing about either came as a trigger.
    EXPECT_EQ(PhysicsProbe::Count("plane:Enter:tower"), 0);
    // The tower is told about the object that holds the touching collider, planeHull, while the
    // plane's own probe receives the plane's side.
    EXPECT_EQ(PhysicsProbe::Count("tower:Collision:planeHull"), 1);
}

TEST_F(PhysicsCollision, IgnoredLayersPassThroughEachOther) {
    Physics::IgnoreLayerCollision(kObstacleLayer, 8);
    Volume("ground", glm::vec3(0, -1, 0), glm::vec3(100, 2, 100), false, kObstacleLayer);
    GameObject* ghost = GameObject::Create("ghost");
    ghost->layer = 8;
    ghost->transform.localPosition = glm::vec3(0, 2, 0);
    ghost->AddComponent<Rigidbody>();
    ghost->AddComponent<SphereCollider>();
    Steps(50);
    // One second of falling covers about 5 units, from 2 down to -3, which is below the underside
    // of the slab at -2.
    EXPECT_LT(ghost->transform.position().y, -2.0f);
    EXPECT_TRUE(PhysicsProbe::journal.empty());
}

// The contact pools hold a few hundred pairs; a pile of crates beyond them still rests on the ground,
// each with its landing reported once.
TEST_F(PhysicsCollision, MoreTouchingPairsThanThePoolsHoldStillCollide) {
    constexpr int kCrates = 600;
    Volume("ground", glm::vec3(0, -1, 0), glm::vec3(200, 2, 200), false, kObstacleLayer);
    std::vector<GameObject*> crates;
    for (int i = 0; i < kCrates; ++i) {
        GameObject* crate = GameObject::Create("crate");
        // Rows of 30 stand 3 apart, so crates with sides of 1 never touch each other and each
        // makes one pair with the ground. They start 0.1 above their resting height and land well
        // within the 25 steps.
        crate->transform.localPosition = glm::vec3(static_cast<float>(i % 30) * 3.0f - 45.0f, 0.6f,
                                                   static_cast<float>(i / 30) * 3.0f - 30.0f);
        crate->AddComponent<Rigidbody>();
        crate->AddComponent<BoxCollider>();
        crates.push_back(crate);
    }
    Steps(25);
    // Counted from the ground's side because the crates carry no probe.
    EXPECT_EQ(PhysicsProbe::Count("ground:Collision:crate"), kCrates);
    for (GameObject* crate : crates)
        EXPECT_NEAR(crate->transform.position().y, 0.5f, 0.05f);
}

}  // namespace
