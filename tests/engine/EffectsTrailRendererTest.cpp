/*
 * Moves an object steadily along X and checks the points its trail records: how long they last,
 * their order, how width and colour run along them, and what pausing, hiding or clearing does. The
 * mover acts in Update and the trail records later in the same frame, so the newest point matches
 * the object's current position.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/effects/TrailRenderer.h"

namespace {

// Moves its object along +X at a steady speed, before the trail records in LateUpdate.
class Mover : public Behaviour {
public:
    float speed = 10.0f;
    // Scaling by deltaTime makes the mover stand still as well when the time scale is zero.
    void Update() override { transform().localPosition.x += speed * Time::deltaTime; }
};

class EffectsTrailRendererTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* jet = GameObject::Create("jet");
    Mover* mover = jet->AddComponent<Mover>();
    TrailRenderer* trail = jet->AddComponent<TrailRenderer>();

    void SetUp() override {
        trail->time = 0.5f;
        // At 60 frames a second the mover covers about 0.17 units a frame, which is above this
        // spacing, so steady motion keeps adding points.
        trail->minVertexDistance = 0.1f;
    }
};

TEST_F(EffectsTrailRendererTest, KeepsThePositionsOfItsTimeWindow) {
    rt.RunFor(2.0, 60);
    ASSERT_GE(trail->positionCount(), 2u);
    const glm::vec3 head = trail->GetPosition(trail->positionCount() - 1);
    const glm::vec3 tail = trail->GetPosition(0);
    EXPECT_NEAR(head.x, 20.0f, 0.01f);
    EXPECT_NEAR(head.x - tail.x, 5.0f, 0.2f) << "half a second at 10 units a second";
    for (size_t i = 1; i < trail->positionCount(); ++i)
        EXPECT_GT(trail->GetPosition(i).x, trail->GetPosition(i - 1).x) << "oldest first";
}

TEST_F(EffectsTrailRendererTest, StandingStillAddsNoPointsAndTheOldOnesFade) {
    rt.RunFor(1.0, 60);
    mover->speed = 0.0f;
    rt.RunFor(1.0, 60);
    // One second is twice the time window, so the points laid down while moving have expired. The
    // bound leaves room for one at the resting place.
    EXPECT_LE(trail->positionCount(), 1u);
}

TEST_F(EffectsTrailRendererTest, BuildDrawSpreadsWidthAndColourFromHeadToTail) {
    trail->startWidth = 1.0f;
    trail->endWidth = 0.0f;
    trail->startColor = glm::vec4(1.0f);
    trail->endColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    rt.RunFor(1.0, 60);
    const TrailDraw draw = trail->BuildDraw();
    ASSERT_GE(draw.points.size(), 2u);
    // The last point is the head and takes the start values exactly; the first is the oldest and
    // comes close to the end values.
    EXPECT_FLOAT_EQ(draw.points.back().width, 1.0f);
    EXPECT_FLOAT_EQ(draw.points.back().color.a, 1.0f);
    EXPECT_NEAR(draw.points.front().width, 0.0f, 0.05f);
    EXPECT_NEAR(draw.points.front().color.a, 0.0f, 0.05f);
}

TEST_F(EffectsTrailRendererTest, ClearPauseAndShowingAgain) {
    rt.RunFor(1.0, 60);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0u);
    EXPECT_TRUE(trail->BuildDraw().points.empty());

    rt.RunFor(1.0, 60);
    const size_t count = trail->positionCount();
    Time::timeScale = 0.0f;
    rt.RunFor(2.0, 60);
    EXPECT_EQ(trail->positionCount(), count) << "a paused game freezes the trail";
    Time::timeScale = 1.0f;

    jet->SetActive(false);
    // The object moves while hidden. Points kept from before would lie at x = 15 to 20 and fail
    // the check below.
    jet->transform.localPosition = glm::vec3(-500, 0, 0);
    jet->SetActive(true);
    rt.RunFrames(1);
    for (size_t i = 0; i < trail->positionCount(); ++i)
        EXPECT_LT(trail->GetPosition(i).x, -400.0f) << "no streak from where it was hidden";
}

TEST_F(EffectsTrailRendererTest, NotEmittingLetsTheTrailRunOut) {
    rt.RunFor(1.0, 60);
    trail->emitting = false;
    // The mover keeps going, but with emission off no point replaces those that pass the 0.5 s
    // window.
    rt.RunFor(0.6, 60);
    EXPECT_EQ(trail->positionCount(), 0u);
}

}  // namespace
