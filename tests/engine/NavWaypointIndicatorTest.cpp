/*
 * Puts a target around a fixed camera and checks the view that Compute() returns: whether a mark
 * shows, where on the screen it goes, which way it points and how far away the target is. The
 * indicator is a child of the checkpoint and marks its own place unless a target is set, so moving
 * the checkpoint moves what is marked. Compute() is called directly and reflects the transforms
 * and switches as they are at that moment, without a frame in between.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/WaypointIndicator.h"
#include "engine/render/RenderCamera.h"

namespace {

class NavWaypointIndicatorTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* checkpoint = GameObject::Create("checkpoint");
    WaypointIndicator* indicator =
        GameObject::Create("indicator", checkpoint)->AddComponent<WaypointIndicator>();
    // At the origin looking north (-Z), on a 1000 x 500 screen.
    RenderCamera camera = RenderCamera::LookAt({0, 0, 0}, {0, 0, -1}, 60.0f);
    glm::vec2 screen{1000, 500};
};

TEST_F(NavWaypointIndicatorTest, PointsAtTheTargetOnScreenOrFromTheEdge) {
    indicator->edgeMargin = 50.0f;
    struct Case {
        const char* name;
        glm::vec3 target;
        bool onScreen;
        glm::vec2 position;  // negative: not checked
        glm::vec2 direction;
    };
    // The screen centre is (500, 250) and y grows downward, so a target above has direction -1.
    // With a margin of 50 the mark stays between 50 and 950 across and between 50 and 450 down. A
    // target behind keeps its true side, left staying left, and one straight behind goes to the
    // bottom because it has no side to prefer.
    const Case cases[] = {
        {"dead ahead", {0, 0, -100}, true, {500, 250}, {0, -1}},
        {"far to the right", {100, 0, -1}, false, {950, 250}, {1, 0}},
        {"far above", {0, 100, -1}, false, {500, 50}, {0, -1}},
        {"behind and to the left", {-5, 0, 10}, false, {50, 250}, {-1, 0}},
        {"straight behind", {0, 0, 10}, false, {500, 450}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        checkpoint->transform.localPosition = c.target;
        const WaypointView v = indicator->Compute(camera, screen);
        EXPECT_TRUE(v.visible);
        EXPECT_EQ(v.onScreen, c.onScreen);
        EXPECT_NEAR(v.screenPosition.x, c.position.x, 0.5f);
        EXPECT_NEAR(v.screenPosition.y, c.position.y, 0.5f);
        // The direction is compared only for targets off the screen, where the mark sits at the
        // edge and has to point.
        if (!c.onScreen) {
            EXPECT_NEAR(v.direction.x, c.direction.x, 1e-3f);
            EXPECT_NEAR(v.direction.y, c.direction.y, 1e-3f);
        }
        // The camera is at the origin, so the distance is simply the length of the target's
        // position.
        EXPECT_NEAR(v.distance, glm::length(c.target), 1e-3f);
    }
}

TEST_F(NavWaypointIndicatorTest, EdgeArrowStaysInsideTheMarginAndTurnsTowardTheTarget) {
    indicator->edgeMargin = 40.0f;
    checkpoint->transform.localPosition = glm::vec3(100, -100, -1);  // off the bottom right corner
    const WaypointView v = indicator->Compute(camera, screen);
    EXPECT_FALSE(v.onScreen);
    // From the centre there are 210 pixels down to the margin but 460 across. A line at 45 degrees
    // therefore meets the bottom margin first, near x 710.
    EXPECT_NEAR(v.screenPosition.y, 460.0f, 0.5f) << "the short side of the screen runs out first";
    EXPECT_GT(v.screenPosition.x, 500.0f);
    EXPECT_LE(v.screenPosition.x, 960.0f);
    EXPECT_NEAR(v.angleDegrees, 135.0f, 0.5f);  // clockwise from up: down and to the right
}

TEST_F(NavWaypointIndicatorTest, TargetRefDistanceSourceAndSwitches) {
    GameObject* jet = GameObject::Create("AI_Jet");
    jet->transform.localPosition = glm::vec3(0, 0, -50);
    GameObject* player = GameObject::Create("Player");
    player->transform.localPosition = glm::vec3(0, 0, -20);
    indicator->target = jet;
    indicator->distanceFrom = player;
    WaypointView v = indicator->Compute(camera, screen);
    EXPECT_TRUE(v.onScreen);
    // The jet is 50 from the camera but 30 from the player, so 30 shows that distanceFrom replaced
    // the camera.
    EXPECT_NEAR(v.distance, 30.0f, 1e-3f);

    indicator->hideWithin = 40.0f;
    EXPECT_FALSE(indicator->Compute(camera, screen).visible) << "close enough to need no mark";
    // Each switch is put back before the next is tried, so every hidden result below has a single
    // cause.
    indicator->hideWithin = 0.0f;

    indicator->SetEnabled(false);
    EXPECT_FALSE(indicator->Compute(camera, screen).visible);
    indicator->SetEnabled(true);
    indicator->gameObject()->SetActive(false);
    EXPECT_FALSE(indicator->Compute(camera, screen).visible);
    indicator->gameObject()->SetActive(true);
    EXPECT_FALSE(indicator->Compute(camera, {0, 0}).visible) << "no screen, nothing to draw";

    // The target reference is not cleared here; destroying the object alone has to end its use.
    Destroy(jet);
    v = indicator->Compute(camera, screen);
    EXPECT_TRUE(v.visible) << "a destroyed target falls back to marking the indicator's own object";
    rt.RunFrames(1);
}

}  // namespace
