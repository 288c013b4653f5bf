/*
 * Drives moving bodies through trigger volumes one fixed step at a time and checks which enter,
 * stay and exit hooks arrive, how often and in what order. A test builds its scene with the
 * fixture's helpers, moves an object by writing its transform, then calls Steps so that physics
 * sees the new position. The probes on the objects append to one shared static journal, which the
 * tests read by exact count or as a whole sequence. Loops that build a scene twice must clear that
 * journal and destroy their objects themselves, because SetUp runs once per test and not once per
 * round.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/PhysicsTestSupport.h"

// Stands in for a hook that fails. The failing-hook test expects this class name in the log text,
// so renaming the class means changing that text too.
class PhysicsThrower : public Component {
public:
    void OnTriggerEnter(Collider*) override { throw std::runtime_error("boom"); }
};

namespace {

using Journal = std::vector<std::string>;

// Adds nothing to the fixture; it gives these tests their own suite name and a base for the two
// parameterized suites below.
class PhysicsTrigger : public PhysicsFixture {};

// The half unit in the start position keeps the hull's ends off the gate's faces at each step, so
// no result hangs on whether mere touching counts as overlap.
TEST_F(PhysicsTrigger, PlaneFlyingThroughAVolumeEntersOnceStaysEachStepAndExitsOnce) {
    Volume("gate", glm::vec3(0, 0, -20), glm::vec3(10, 10, 2));
    GameObject* plane = KinematicPlane("plane", glm::vec3(0, 0, 0.5f));
    // 1 unit per step towards -Z: the hull (4 long) overlaps the gate (2 deep) for 6 steps.
    int insideSteps = 0;
    for (int i = 0; i < 40; ++i) {
        // The move comes before the step, so the position read back below is the one that step
        // tested.
        plane->transform.localPosition.z -= 1.0f;
        Steps(1);
        float z = plane->transform.localPosition.z;
        // 3 is half the hull's length plus half the gate's depth, 2 + 1. From 0.5 the plane stops
        // at -17.5, -18.5 and so on to -22.5 inside that distance, which makes 6 steps.
        if (std::abs(z - -20.0f) < 3.0f) ++insideSteps;
    }
    EXPECT_EQ(insideSteps, 6);
    // Both sides hear of it; the plane's hooks land on its body's object, naming the gate.
    EXPECT_EQ(PhysicsProbe::Count("gate:Enter:planeHull"), 1);
    // The step that enters sends no Stay, so 6 steps inside give 1 Enter and 5 Stays.
    EXPECT_EQ(PhysicsProbe::Count("gate:Stay:planeHull"), insideSteps - 1);
    EXPECT_EQ(PhysicsProbe::Count("gate:Exit:planeHull"), 1);
    EXPECT_EQ(PhysicsProbe::Count("plane:Enter:gate"), 1);
    EXPECT_EQ(PhysicsProbe::Count("plane:Stay:gate"), insideSteps - 1);
    EXPECT_EQ(PhysicsProbe::Count("plane:Exit:gate"), 1);
    // Each side gets 1 Enter, 5 Stays and 1 Exit, so the journal holds 2 * 7 = 14 entries. The
    // total catches stray hooks that the counts by name would miss.
    EXPECT_EQ(PhysicsProbe::journal.size(), static_cast<size_t>(2 * (insideSteps + 1)));
}

// The capsule never comes near a face: x stays within 30 and z runs from -40 to 39.2, while the
// volume reaches 100 each way. A gap in the Stays would therefore come from the overlap test
// itself, not from the path.
TEST_F(PhysicsTrigger, DeepInsideABigVolumeItStaysEveryStepWithoutFlicker) {
    Volume("filler", glm::vec3(0), glm::vec3(200, 200, 200));
    GameObject* plane = GameObject::Create("plane");
    plane->AddComponent<Rigidbody>()->isKinematic = true;
    auto* capsule = plane->AddComponent<CapsuleCollider>();
    capsule->axis = CapsuleCollider::Axis::Z;
    for (int i = 0; i < 100; ++i) {
        plane->transform.localPosition = glm::vec3(std::sin(i * 0.1f) * 30.0f, 5.0f, -40.0f + i * 0.8f);
        // Turning the body as well as moving it gives the overlap test a different capsule pose on
        // each step.
        plane->transform.localRotation = glm::angleAxis(i * 0.05f, glm::vec3(0, 1, 0));
        Steps(1);
    }
    EXPECT_EQ(PhysicsProbe::Count("filler:Enter:plane"), 1);
    // 100 steps less the one that entered. The plane carries no probe here, so only the volume's
    // side is journalled.
    EXPECT_EQ(PhysicsProbe::Count("filler:Stay:plane"), 99);
    EXPECT_EQ(PhysicsProbe::Count("filler:Exit:plane"), 0);
}

// One row of the layer table: where the two objects sit, which pair is ignored, and whether they
// should still meet.
struct LayerCase {
    int planeLayer, volumeLayer;
    std::pair<int, int> ignored;
    bool enters;
};

// GoogleTest finds this overload by argument type and uses it to describe a failing row; without
// it the struct would be shown as raw bytes.
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << "plane on " << c.planeLayer << ", volume on " << c.volumeLayer << ", ignoring " << c.ignored.first
        << "-" << c.ignored.second;
}

class PhysicsTriggerLayers : public PhysicsTrigger, public ::testing::WithParamInterface<LayerCase> {};

// KinematicPlane puts the layer on the hull child as well as on the body, so the collider that
// meets the gate is on the layer under test.
TEST_P(PhysicsTriggerLayers, IgnoredLayerPairsNeverTrigger) {
    const LayerCase& c = GetParam();
    Physics::IgnoreLayerCollision(c.ignored.first, c.ignored.second);
    Volume("gate", glm::vec3(0), glm::vec3(10), true, c.volumeLayer);
    KinematicPlane("plane", glm::vec3(0), c.planeLayer);
    Steps(3);
    EXPECT_EQ(PhysicsProbe::Count("gate:Enter:planeHull"), c.enters ? 1 : 0);
    EXPECT_EQ(PhysicsProbe::Count("plane:Enter:gate"), c.enters ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PhysicsTriggerLayers,
                         ::testing::Values(LayerCase{0, 0, {3, 5}, true},    // another pair ignored
                                           LayerCase{3, 5, {3, 5}, false},   // this pair
                                           LayerCase{5, 3, {3, 5}, false},   // either way round
                                           LayerCase{3, 3, {3, 3}, false},   // a layer with itself
                                           LayerCase{3, 3, {3, 5}, true},    // 3 still meets 3
                                           LayerCase{31, 0, {31, 0}, false}  // the last layer
                                           ));

// Changing the ignore table under a pair that already overlaps counts as leaving, unlike switching
// a collider off, which sends no Exit.
TEST_F(PhysicsTrigger, IgnoringALayerPairWhileInsideExitsAndRestoringItEntersAgain) {
    Volume("gate", glm::vec3(0), glm::vec3(10), true, 2);
    KinematicPlane("plane", glm::vec3(0), 7);
    Steps(2);
    Physics::IgnoreLayerCollision(2, 7);
    // Asked with the layers swapped, to show that the setting belongs to the pair and not to an
    // order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 2));
    // The first of these steps sends the Exit and the second must send nothing, which the exact
    // journal below confirms.
    Steps(2);
    Physics::IgnoreLayerCollision(2, 7, false);
    Steps(1);
    EXPECT_EQ(
        PhysicsProbe::journal,
        (Journal{"gate:Enter:planeHull", "plane:Enter:gate", "gate:Stay:planeHull", "plane:Stay:gate",
                 "gate:Exit:planeHull", "plane:Exit:gate", "gate:Enter:planeHull", "plane:Enter:gate"}));
}

// 32 is one past the last layer and -1 one before the first. A refused call must also leave the
// table alone, so layer 0, which both calls name, still meets itself.
TEST_F(PhysicsTrigger, LayersOutsideTheRangeAreRefusedWithAnError) {
    LogCapture log;
    Physics::IgnoreLayerCollision(0, 32);
    Physics::IgnoreLayerCollision(-1, 0);
    EXPECT_TRUE(log.Contains("IgnoreLayerCollision(0, 32): layers are 0 to 31"));
    EXPECT_TRUE(log.Contains("IgnoreLayerCollision(-1, 0): layers are 0 to 31"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
}

// A trigger needs a Rigidbody on at least one side. Moving the rock onto the gate through its
// transform does not make up for that.
TEST_F(PhysicsTrigger, TwoStaticCollidersNeverTrigger) {
    Volume("gate", glm::vec3(0), glm::vec3(10));
    GameObject* rock = Volume("rock", glm::vec3(50, 0, 0), glm::vec3(2), false);
    Steps(1);
    rock->transform.localPosition = glm::vec3(0);  // moved by code, still without a body
    Steps(3);
    EXPECT_TRUE(PhysicsProbe::journal.empty());
}

// Switching one side off inside a volume: no exit; switching it back on enters anew.
struct SwitchCase {
    // Used both as the failure message and, with its spaces replaced, as the test's name, so it
    // must be unique among the rows.
    const char* what;
    // Called with false to take one side out and with true to bring it back, so each row has to
    // undo exactly what it did.
    std::function<void(GameObject* gate, GameObject* plane, bool on)> toggle;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.what;
}

class PhysicsTriggerSwitch : public PhysicsTrigger, public ::testing::WithParamInterface<SwitchCase> {};

// The three steps after switching off give a late Exit or Stay time to show up. The journal is
// then cleared, so the second comparison sees only what switching back on caused.
TEST_P(PhysicsTriggerSwitch, TakingNoPartSendsNoExitAndTakingPartAgainEntersAgain) {
    GameObject* gate = Volume("gate", glm::vec3(0), glm::vec3(10));
    GameObject* plane = KinematicPlane("plane", glm::vec3(0));
    Steps(2);
    GetParam().toggle(gate, plane, false);
    Steps(3);
    EXPECT_EQ(PhysicsProbe::journal,
              (Journal{"gate:Enter:planeHull", "plane:Enter:gate", "gate:Stay:planeHull", "plane:Stay:gate"}))
        << GetParam().what;
    // Only the side still on is found there.
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0), 1.0f, Physics::AllLayers, true).size(), 1u);
    PhysicsProbe::journal.clear();
    GetParam().toggle(gate, plane, true);
    Steps(1);
    EXPECT_EQ(PhysicsProbe::journal, (Journal{"gate:Enter:planeHull", "plane:Enter:gate"}))
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PhysicsTriggerSwitch,
    ::testing::Values(
        SwitchCase{"plane hidden", [](GameObject*, GameObject* p, bool on) { p->SetActive(on); }},
        SwitchCase{"hull hidden", [](GameObject*, GameObject* p, bool on) { p->GetChild(0)->SetActive(on); }},
        SwitchCase{"hull collider disabled",
                   [](GameObject*, GameObject* p, bool on) {
                       // Disables the collider alone and leaves its object active, so this row
                       // covers a different route out of the simulation than hiding the hull.
                       p->GetChild(0)->GetComponent<Collider>()->SetEnabled(on);
                   }},
        SwitchCase{"gate hidden", [](GameObject* g, GameObject*, bool on) { g->SetActive(on); }},
        SwitchCase{"gate collider disabled",
                   [](GameObject* g, GameObject*, bool on) { g->GetComponent<Collider>()->SetEnabled(on); }}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in a parameterized test's name, so "hull hidden"
        // becomes "hull_hidden".
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// A jump of 500 units in one step must still be noticed at its end point, for bodies moved by the
// simulation as well as for kinematic ones.
TEST_F(PhysicsTrigger, ABodyTeleportedByCodeIntoAVolumeEntersIt) {
    for (bool kinematic : {false, true}) {
        PhysicsProbe::journal.clear();
        GameObject* gate = Volume("gate", glm::vec3(0, 0, 0), glm::vec3(6));
        GameObject* plane = GameObject::Create("plane");
        plane->transform.localPosition = glm::vec3(0, 0, 500);
        auto* body = plane->AddComponent<Rigidbody>();
        body->isKinematic = kinematic;
        // Without this the non-kinematic body would fall during the steps and its position would
        // no longer be only what the test wrote.
        body->useGravity = false;
        plane->AddComponent<BoxCollider>();
        Steps(2);
        plane->transform.localPosition = glm::vec3(1, 0, 0);  // a rewind to the spawn point
        Steps(1);
        EXPECT_EQ(PhysicsProbe::journal, (Journal{"gate:Enter:plane"})) << "kinematic " << kinematic;
        // The written position has to survive the step: a body must not be put back where it was,
        // nor pushed out of a trigger.
        EXPECT_NEAR(plane->transform.localPosition.x, 1.0f, 1e-4f);
        Destroy(gate);
        Destroy(plane);
        // Runs a frame after the Destroy calls, before the next round builds objects with the same
        // names.
        Steps(1);
    }
}

// Overlapping volumes (a refuel zone beside a coin line): leaving one while still inside the other
// exits the one left, and only it. Creation order decides which pair sorts first in the tracker.
TEST_F(PhysicsTrigger, LeavingOneOfTwoOverlappingVolumesExitsOnlyThatOne) {
    // Both rounds use the same geometry, so a difference between them can only come from the order
    // of creation.
    for (bool leftFirst : {true, false}) {
        PhysicsProbe::journal.clear();
        GameObject* left = nullptr;
        GameObject* kept = nullptr;
        if (leftFirst) left = Volume("left", glm::vec3(0), glm::vec3(10));
        kept = Volume("kept", glm::vec3(6, 0, 0), glm::vec3(10));
        if (!leftFirst) left = Volume("left", glm::vec3(0), glm::vec3(10));
        GameObject* plane = KinematicPlane("plane", glm::vec3(3, 0, 0));  // inside both
        Steps(2);
        // The hull is 2 wide, so it now covers x from 7 to 9. "left" ends at 5 and "kept" runs
        // from 1 to 11.
        plane->transform.localPosition.x = 8.0f;  // out of "left", still inside "kept"
        Steps(3);
        const char* order = leftFirst ? "left created first" : "kept created first";
        EXPECT_EQ(PhysicsProbe::Count("left:Exit:planeHull"), 1) << order;
        EXPECT_EQ(PhysicsProbe::Count("plane:Exit:left"), 1) << order;
        EXPECT_EQ(PhysicsProbe::Count("kept:Exit:planeHull"), 0) << order;
        EXPECT_EQ(PhysicsProbe::Count("plane:Exit:kept"), 0) << order;
        // Five steps inside "kept", one of which is the Enter. A second Enter or a missed step
        // would lower this count.
        EXPECT_EQ(PhysicsProbe::Count("kept:Stay:planeHull"), 4) << order;
        Destroy(left);
        Destroy(kept);
        Destroy(plane);
        Steps(1);
    }
}

// The missile has a trigger sphere on the body's object and a solid box on a child, so both kinds
// of contact report to the one probe beside the body.
TEST_F(PhysicsTrigger, ATriggerRidingABodyMeetsSolidsButNeverItsOwnBody) {
    Volume("jet", glm::vec3(0, 0, -20), glm::vec3(6, 2, 6), false);
    GameObject* missile = GameObject::Create("missile");
    missile->AddComponent<Rigidbody>()->isKinematic = true;
    missile->AddComponent<SphereCollider>()->isTrigger = true;
    missile->AddComponent<PhysicsProbe>();
    GameObject* hull = GameObject::Create("missileHull", missile);
    hull->AddComponent<BoxCollider>()->size = glm::vec3(0.5f, 0.5f, 2.0f);
    for (int i = 0; i < 18; ++i) {
        missile->transform.localPosition.z -= 1.0f;
        Steps(1);
    }
    // Both of its colliders are in the jet: the trigger enters once, the solid hull collides once.
    EXPECT_EQ(PhysicsProbe::Count("jet:Enter:missile"), 1);
    // The jet has no body of its own and is not a trigger, yet both sides receive the Enter,
    // because the sphere is a trigger.
    EXPECT_EQ(PhysicsProbe::Count("missile:Enter:jet"), 1);
    EXPECT_EQ(PhysicsProbe::Count("missile:Collision:jet"), 1);
    // The sphere and the hull overlap throughout the flight, but colliders of the same body are
    // never paired.
    EXPECT_EQ(PhysicsProbe::Count("missile:Enter:missileHull"), 0);
}

TEST_F(PhysicsTrigger, AHookThatDestroysTheOtherObjectMidDispatchIsSafe) {
    GameObject* coin = Volume("coin", glm::vec3(0), glm::vec3(4));
    GameObject* plane = KinematicPlane("plane", glm::vec3(0, 0, 10));
    // A second volume the plane enters in the same step, delivered after the coin.
    Volume("cloud", glm::vec3(0, 0, 1), glm::vec3(4));
    // The collider passed in is the hull's, so the hook goes through the attached body to destroy
    // the whole plane and not just the child.
    coin->GetComponent<PhysicsProbe>()->onEnter = [](Collider* other) {
        Destroy(other->attachedRigidbody()->gameObject());
    };
    // A step with the plane still clear of both volumes, so that the move below makes it enter the
    // two of them in one step.
    Steps(1);
    plane->transform.localPosition = glm::vec3(0);
    Steps(1);
    // The plane's own copy of the coin's enter is not delivered, nor anything about the cloud.
    EXPECT_EQ(PhysicsProbe::journal, (Journal{"coin:Enter:planeHull"}));
    // Further steps show that the pairs of the destroyed plane leave no late Stay or Exit behind.
    Steps(3);
    EXPECT_EQ(PhysicsProbe::journal.size(), 1u);
    EXPECT_EQ(rt.Find("plane"), nullptr);
}

TEST_F(PhysicsTrigger, AFailingHookIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    GameObject* gate = Volume("gate", glm::vec3(0), glm::vec3(4));
    // Before the probe, so the probe runs after the failure.
    gate->AddComponent<PhysicsThrower>();
    KinematicPlane("plane", glm::vec3(0));
    Steps(1);
    // The entry names the component type, the hook, the object and the exception's text, enough to
    // find the failing code from the log alone.
    EXPECT_TRUE(log.Contains("PhysicsThrower.OnTriggerEnter on 'gate': boom"));
    EXPECT_EQ(PhysicsProbe::Count("gate:Enter:planeHull"), 1);
    // The plane's hook comes after the gate's for the same pair, so this shows that the exception
    // ended one call and not the whole dispatch.
    EXPECT_EQ(PhysicsProbe::Count("plane:Enter:gate"), 1);
}

// Disabling a behaviour does not silence its trigger hooks, in contrast to a disabled collider,
// which takes no part at all.
TEST_F(PhysicsTrigger, DisabledBehavioursStillHearOfTriggersSoAHookCanSwitchThemOn) {
    GameObject* gate = Volume("gate", glm::vec3(0), glm::vec3(4));
    gate->GetComponent<PhysicsProbe>()->SetEnabled(false);
    KinematicPlane("plane", glm::vec3(0));
    Steps(1);
    EXPECT_EQ(PhysicsProbe::Count("gate:Enter:planeHull"), 1);
}

TEST_F(PhysicsTrigger, NoStepsRunWhileTimeIsStopped) {
    Volume("gate", glm::vec3(0), glm::vec3(4));
    KinematicPlane("plane", glm::vec3(0));
    // The time scale is static state shared with other tests, so it has to be back at 1 before
    // this one ends.
    Time::timeScale = 0.0f;
    Steps(10);
    EXPECT_TRUE(PhysicsProbe::journal.empty());
    Time::timeScale = 1.0f;
    Steps(1);
    // Just the two Enters. Had the ten stopped frames been made up for afterwards, Stay entries
    // would have followed them.
    EXPECT_EQ(PhysicsProbe::journal.size(), 2u);
}

}  // namespace
