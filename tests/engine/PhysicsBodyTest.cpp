/*
 * Runs rigid bodies through fixed physics steps and checks how gravity, forces, drag, constraints
 * and transform changes move them. Steps() advances the simulation by 0.02 seconds a step, so 50
 * steps make one second. Ball() supplies bodies that physics moves, and KinematicPlane() supplies
 * ones that follow their transform. The usual order is to write a force, velocity or transform,
 * run steps, and then read the transform or velocity that came back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/PhysicsTestSupport.h"

namespace {

class PhysicsBody : public PhysicsFixture {
protected:
    // Angular drag is set to zero so that spin is not damped by a default. The body is returned
    // instead of the object, which stays reachable through it.
    Rigidbody* Ball(glm::vec3 position, float mass = 1.0f) {
        GameObject* o = GameObject::Create("ball");
        o->transform.localPosition = position;
        auto* body = o->AddComponent<Rigidbody>();
        body->mass = mass;
        body->angularDrag = 0.0f;
        o->AddComponent<SphereCollider>();
        return body;
    }
};

TEST_F(PhysicsBody, GravityPullsDynamicBodiesAndCanBeChangedOrSwitchedOff) {
    Rigidbody* falling = Ball(glm::vec3(0, 100, 0));
    Rigidbody* floating = Ball(glm::vec3(10, 100, 0));
    floating->useGravity = false;
    Steps(50);  // one second
    EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
    // Each step adds to the velocity first, then moves: 51/100 of g t^2.
    EXPECT_NEAR(falling->transform().position().y, 100.0f - 9.81f * 0.51f, 1e-2f);
    EXPECT_EQ(floating->transform().position(), glm::vec3(10, 100, 0));

    Physics::SetGravity(glm::vec3(0, 0, 2));
    // Clears the speed gained under the old gravity, so that what is read afterwards comes from
    // the new one alone.
    falling->velocity = glm::vec3(0);
    Steps(50);
    EXPECT_NEAR(falling->velocity.z, 2.0f, 1e-3f);
    EXPECT_NEAR(falling->velocity.y, 0.0f, 1e-4f);
}

TEST_F(PhysicsBody, AKinematicBodyFollowsItsTransformAndReportsTheSpeedOfItsMove) {
    GameObject* plane = KinematicPlane("plane", glm::vec3(0, 50, 0));
    auto* body = plane->GetComponent<Rigidbody>();
    for (int i = 0; i < 10; ++i) {
        plane->transform.localPosition.z -= 1.0f;  // 50 units a second
        // One step for each move: the speed is the distance moved since the last step divided by
        // 0.02, so a second move before stepping would read as 100 units a second.
        Steps(1);
    }
    EXPECT_EQ(plane->transform.localPosition, glm::vec3(0, 50, -10));  // gravity does not touch it
    EXPECT_NEAR(body->velocity.z, -50.0f, 1e-2f);
}

TEST_F(PhysicsBody, AKinematicBodyPushesDynamicOnesAndIsNotPushedBack) {
    Rigidbody* ball = Ball(glm::vec3(0, 0, -3));
    ball->useGravity = false;
    GameObject* plane = KinematicPlane("plane", glm::vec3(0, 0, 0));
    for (int i = 0; i < 20; ++i) {
        // 20 moves of 0.2 bring the plane to -4 exactly. Any push back from the ball would show as
        // a difference there.
        plane->transform.localPosition.z -= 0.2f;
        Steps(1);
    }
    EXPECT_NEAR(plane->transform.localPosition.z, -4.0f, 1e-5f);
    EXPECT_LT(ball->transform().position().z, -5.0f);
}

TEST_F(PhysicsBody, FreezeAllNeverMovesWhateverPushesIt) {
    Rigidbody* frozen = Ball(glm::vec3(0, 10, 0), 2.0f);
    // A turned start makes a reset visible: against an unturned rotation the dot product below
    // would be about 0.989, not 1.
    frozen->transform().localRotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    const glm::quat rotation = frozen->transform().localRotation;
    // Five steps of gravity leave about 0.98 units a second of downward speed, which the freeze
    // has to cancel as well.
    Steps(5);  // already falling when the crash freezes it
    const glm::vec3 frozenAt = frozen->transform().position();
    frozen->constraints = RigidbodyConstraints::FreezeAll;
    Rigidbody* hammer = Ball(frozenAt + glm::vec3(0, 0, 3));
    hammer->useGravity = false;
    // At 20 units a second the hammer would travel 20 units in the 50 steps below, far past the
    // frozen ball, if nothing stopped it.
    hammer->velocity = glm::vec3(0, 0, -20);
    for (int i = 0; i < 50; ++i) {
        // Pushes in three ways on every step: a force, a turning impulse and a direct write to the
        // velocity. None may build up or leave a trace.
        frozen->AddForce(glm::vec3(100, 0, 0));
        frozen->AddTorque(glm::vec3(0, 0, 50), ForceMode::Impulse);
        frozen->velocity += glm::vec3(1, 0, 0);
        Steps(1);
    }
    EXPECT_GT(hammer->transform().position().z, frozenAt.z + 0.9f);  // stopped by the frozen ball
    EXPECT_EQ(frozen->transform().position(), frozenAt);
    EXPECT_NEAR(glm::dot(frozen->transform().rotation(), rotation), 1.0f, 1e-6f);
    EXPECT_EQ(frozen->velocity, glm::vec3(0));
}

TEST_F(PhysicsBody, FreezingSomeAxesKeepsTheOthersFree) {
    Rigidbody* body = Ball(glm::vec3(0, 10, 0));
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body->velocity = glm::vec3(5, 3, 0);
    body->angularVelocity = glm::vec3(1, 2, 3);
    Steps(50);
    glm::vec3 p = body->transform().position();
    EXPECT_NEAR(p.x, 5.0f, 1e-3f);
    // Compared exactly, since a frozen axis must not drift at all, although the body started with
    // an upward speed of 3 and gravity is on.
    EXPECT_EQ(p.y, 10.0f);
    EXPECT_EQ(body->angularVelocity, glm::vec3(0));
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, for 10 units on a 2 kg body
};

// GoogleTest finds this by argument type and uses it to describe a failing parameter, in place of
// a dump of the struct's bytes.
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << "mode " << static_cast<int>(c.mode);
}

// Combines the body helpers with a test parameter, so the parameterised test can still use Ball()
// and Steps().
class PhysicsForce : public PhysicsBody, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForce, EachModeChangesTheVelocityAsItPromises) {
    Rigidbody* body = Ball(glm::vec3(0), 2.0f);
    body->useGravity = false;
    body->AddForce(glm::vec3(10, 0, 0), GetParam().mode);
    Steps(1);
    EXPECT_NEAR(body->velocity.x, GetParam().expectedSpeed, 1e-4f);
    Steps(1);  // applied once only
    EXPECT_NEAR(body->velocity.x, GetParam().expectedSpeed, 1e-4f);
}

// For 10 units on 2 kg over 0.02 seconds, a force gives 0.1 and an acceleration, which ignores
// mass, gives 0.2. An impulse is divided by mass only and gives 5, and a velocity change is taken
// as it is, 10.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForce,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(PhysicsBody, AKinematicBodyIgnoresForces) {
    GameObject* plane = KinematicPlane("plane", glm::vec3(0));
    auto* body = plane->GetComponent<Rigidbody>();
    // This mode would give a dynamic body 1000 units a second, or 20 units in a single step, so
    // even a small leak would be seen.
    body->AddForce(glm::vec3(0, 0, -1000), ForceMode::VelocityChange);
    Steps(5);
    EXPECT_EQ(plane->transform.localPosition, glm::vec3(0));
}

TEST_F(PhysicsBody, DragSlowsABodyDown) {
    Rigidbody* body = Ball(glm::vec3(0));
    body->useGravity = false;
    body->drag = 1.0f;
    body->velocity = glm::vec3(10, 0, 0);
    Steps(50);
    // Each step divides the speed by 1 + drag * 0.02 = 1.02, which leaves about 3.715 after 50
    // steps. Multiplying by 0.98 each step would leave about 3.642 and fail.
    EXPECT_NEAR(body->velocity.x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 1e-3f);
}

TEST_F(PhysicsBody, MovePositionLandsAtTheNextStep) {
    Rigidbody* dynamic = Ball(glm::vec3(0));
    dynamic->useGravity = false;
    GameObject* plane = KinematicPlane("plane", glm::vec3(50, 0, 0));
    auto* kinematic = plane->GetComponent<Rigidbody>();
    Steps(1);
    dynamic->MovePosition(glm::vec3(0, 0, 5));
    kinematic->MovePosition(glm::vec3(50, 0, -1));
    kinematic->MoveRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    // The request is only stored: the transform keeps its old place until a step carries it out.
    EXPECT_EQ(dynamic->transform().position(), glm::vec3(0));
    Steps(1);
    EXPECT_EQ(dynamic->transform().position(), glm::vec3(0, 0, 5));
    EXPECT_EQ(plane->transform.position(), glm::vec3(50, 0, -1));
    // A move of one unit within a single step counts as a speed of 50, just as when the transform
    // itself is moved.
    EXPECT_NEAR(kinematic->velocity.z, -50.0f, 1e-2f);
    EXPECT_NEAR(glm::angle(plane->transform.rotation()), 0.5f, 1e-5f);
}

TEST_F(PhysicsBody, ChildCollidersMoveWithTheirParentsBody) {
    GameObject* plane = GameObject::Create("plane");
    plane->transform.localPosition = glm::vec3(0, 20, 0);
    auto* body = plane->AddComponent<Rigidbody>();
    GameObject* wing = GameObject::Create("wing", plane);
    wing->transform.localPosition = glm::vec3(5, 0, 0);
    // The wing has no body of its own, so its collider attaches to the one on its parent.
    auto* wingBox = wing->AddComponent<BoxCollider>();
    Steps(25);
    EXPECT_EQ(wingBox->attachedRigidbody(), body);
    // The wing's box is part of the body: a ray down through it finds it where the body fell to.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(5, 100, 0), glm::vec3(0, -1, 0), 200.0f, &hit));
    EXPECT_EQ(hit.collider, wingBox);
    // The box reaches half a unit above its centre. 25 steps of falling take the plane down about
    // 1.28, to roughly 18.72.
    EXPECT_NEAR(hit.point.y, plane->transform.position().y + 0.5f, 1e-3f);
    EXPECT_LT(plane->transform.position().y, 19.0f);
}

TEST_F(PhysicsBody, APartMovedOnItsBodyIsFoundWhereItWent) {
    GameObject* plane = KinematicPlane("plane", glm::vec3(0));
    GameObject* flap = GameObject::Create("flap", plane);
    flap->transform.localPosition = glm::vec3(5, 0, 0);
    flap->AddComponent<BoxCollider>();
    Steps(1);
    // Looks straight down at the given x, from 10 above to 10 below, and returns the object hit or
    // null.
    auto below = [](float x) {
        RaycastHit hit;
        return Physics::Raycast(glm::vec3(x, 10, 0), glm::vec3(0, -1, 0), 20.0f, &hit)
                   ? hit.collider->gameObject()
                   : nullptr;
    };
    EXPECT_EQ(below(5), flap);
    // Only the child moves and the body stays put, so the collider's place relative to its body
    // has to be brought up to date. The old spot must be empty afterwards as well.
    flap->transform.localPosition = glm::vec3(-5, 0, 0);
    Steps(1);
    EXPECT_EQ(below(5), nullptr);
    EXPECT_EQ(below(-5), flap);
}

TEST_F(PhysicsBody, ABrokenTransformNeverReachesTheSimulation) {
    GameObject* rock = Volume("rock", glm::vec3(0), glm::vec3(2), false);
    Rigidbody* ball = Ball(glm::vec3(10, 0, 0));
    ball->useGravity = false;
    Steps(1);
    // One broken value goes to a static object and one to a dynamic body, since they end
    // differently: the rock cannot be hit while its place is not a number, whereas the ball keeps
    // its last good place.
    rock->transform.localPosition.x = NAN;
    ball->transform().localPosition = glm::vec3(INFINITY, 0, 0);
    Steps(2);
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0)));
    EXPECT_TRUE(Physics::Raycast(glm::vec3(10, 10, 0), glm::vec3(0, -1, 0)));  // the ball stayed put
    // Finite values are enough to bring both back; neither object has to be made again.
    rock->transform.localPosition = glm::vec3(0);
    ball->transform().localPosition = glm::vec3(20, 0, 0);
    Steps(1);
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0)));
    EXPECT_TRUE(Physics::Raycast(glm::vec3(20, 10, 0), glm::vec3(0, -1, 0)));
}

TEST_F(PhysicsBody, AddingOrDestroyingABodyTurnsItsCollidersDynamicOrStatic) {
    GameObject* crate = Volume("crate", glm::vec3(0, 10, 0), glm::vec3(1), false);
    Steps(5);
    EXPECT_EQ(crate->transform.position().y, 10.0f);
    // Until now the crate was static and hung in the air. With a body it falls about 1.28 in 25
    // steps.
    auto* body = crate->AddComponent<Rigidbody>();
    Steps(25);
    float y = crate->transform.position().y;
    EXPECT_LT(y, 9.0f);
    // Without its body the crate stays where it had fallen to, and its collider must still be
    // there for rays to hit.
    Destroy(body);
    Steps(25);
    EXPECT_EQ(crate->transform.position().y, y);
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0, 100, 0), glm::vec3(0, -1, 0)));
}

TEST_F(PhysicsBody, AMassThatIsNotAboveZeroIsReportedAndTheBodyStillMoves) {
    // Starts capturing before the body exists, so the message is caught whenever it is written.
    // The count of one over ten steps shows that it is not repeated every step.
    LogCapture log;
    Rigidbody* body = Ball(glm::vec3(0, 10, 0), 0.0f);
    Steps(10);
    EXPECT_EQ(log.Count("rigid body on 'ball' has mass 0.000000, which must be above zero; it moves as if it "
                        "weighed 0.000100"),
              1);
    EXPECT_LT(body->transform().position().y, 10.0f);
}

TEST_F(PhysicsBody, SleepAndWakeUp) {
    Rigidbody* body = Ball(glm::vec3(0, 10, 0));
    Steps(2);
    // The body is already falling here, so holding its height for ten steps shows that sleep
    // suspends both gravity and the speed it had.
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    float y = body->transform().position().y;
    Steps(10);
    EXPECT_EQ(body->transform().position().y, y);
    body->WakeUp();
    Steps(10);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(body->transform().position().y, y);
}

}  // namespace
