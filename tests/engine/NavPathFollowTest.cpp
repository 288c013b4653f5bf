/*
 * Moves a plane along known paths in simulated time and compares its position, facing and progress
 * with points worked out from speed times time. SetPoints() gives fixed positions, while SetPath()
 * takes an object whose children are the waypoints. The runtime advances the follower, which moves
 * its own object and reports arrivals through onWaypointReached and onEnd.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/PathFollow.h"

namespace {

class NavPathFollowTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* plane = GameObject::Create("plane");
    PathFollow* follow = plane->AddComponent<PathFollow>();

    // The tolerance applies to each axis by itself, not to the distance between the two points.
    static void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 0.05f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
};

// An L: 10 units east, then 10 units south. 20 long open, 34.14 closed.
const std::vector<glm::vec3> kL = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};

TEST_F(NavPathFollowTest, OpenPathReachesItsEndAtSpeedTimesTime) {
    struct Case {
        double seconds;
        glm::vec3 position;
        float progress;
    };
    // At 5 units a second, three seconds cover 15 units: 10 along the first leg and 5 down the
    // second. That is 15 of 20, a progress of 0.75.
    const Case cases[] = {
        {1.0, {5, 0, 0}, 0.25f},  {2.0, {10, 0, 0}, 0.5f},  {3.0, {10, 0, 5}, 0.75f},
        {4.0, {10, 0, 10}, 1.0f}, {9.0, {10, 0, 10}, 1.0f},  // and stays there
    };
    follow->speed = 5.0f;
    follow->SetPoints(kL);
    int ends = 0;
    follow->onEnd = [&] { ++ends; };
    double elapsed = 0.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The cases give total times, while RunFor() adds to what has already run, so only the
        // difference is run. The cases must therefore stay in rising order.
        rt.RunFor(c.seconds - elapsed, 60);
        elapsed = c.seconds;
        ExpectNear(plane->transform.position(), c.position);
        EXPECT_NEAR(follow->progress(), c.progress, 0.01f);
    }
    // The end was reached at four seconds and five more have run since, so a count of one shows it
    // is not reported again on later frames.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(follow->isPlaying());
    follow->Play();
    EXPECT_FALSE(follow->isPlaying()) << "an ended open path needs a Restart";
}

TEST_F(NavPathFollowTest, FacesAlongThePath) {
    follow->speed = 5.0f;
    follow->SetPoints(kL);
    rt.RunFor(1.0, 60);
    ExpectNear(plane->transform.forward(), {1, 0, 0}, 1e-3f);
    // Three seconds in total put the plane at 15 units, past the corner and on the southward leg.
    rt.RunFor(2.0, 60);
    ExpectNear(plane->transform.forward(), {0, 0, 1}, 1e-3f);
}

TEST_F(NavPathFollowTest, LoopingPathClosesBackToTheFirstPoint) {
    // A square circuit, 40 long.
    follow->SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    follow->loop = true;
    follow->speed = 10.0f;
    int ends = 0;
    follow->onEnd = [&] { ++ends; };
    std::vector<int> reached;
    follow->onWaypointReached = [&](int i) { reached.push_back(i); };
    // 35 units use up three sides of 10 and leave 5 on the way from (0, 0, 10) back to the origin.
    rt.RunFor(3.5, 60);
    ExpectNear(plane->transform.position(), {0, 0, 5});  // on the closing side
    ExpectNear(plane->transform.forward(), {0, 0, -1}, 1e-3f);
    rt.RunFor(1.5, 60);  // 50 units: once round and 10 more
    ExpectNear(plane->transform.position(), {10, 0, 0});
    EXPECT_TRUE(follow->isPlaying());
    EXPECT_EQ(ends, 0);
    // The starting point is not reported when the run begins. Corners then come every 10 units,
    // and the return to the start is reported as index 0, not 4.
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(NavPathFollowTest, WaypointObjectsAreReadLiveAndDestroyedOnesDropOut) {
    GameObject* path = GameObject::Create("pathmanage");
    const glm::vec3 spots[] = {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}};
    for (const auto& p : spots)
        GameObject::Create("wp", path)->transform.localPosition = p;
    // The parent moves after its children were placed, so the waypoints must be read in world
    // space: the first one is at x 100, not 0.
    path->transform.localPosition = glm::vec3(100, 0, 0);
    follow->speed = 10.0f;
    follow->SetPath(path);
    // SetPath() puts the object on the first waypoint at once, before a frame has run.
    ExpectNear(plane->transform.position(), {100, 0, 0});
    EXPECT_FLOAT_EQ(follow->totalLength(), 20.0f);

    path->GetChild(2)->transform.localPosition = glm::vec3(0, 40, 0);
    // 10 units to the middle waypoint and 30 more to the moved one.
    EXPECT_FLOAT_EQ(follow->totalLength(), 40.0f);
    Destroy(path->GetChild(1));
    EXPECT_FLOAT_EQ(follow->totalLength(), 40.0f);  // straight from the first to the last
    rt.RunFor(1.0, 60);
    ExpectNear(plane->transform.position(), {100, 10, 0});
}

TEST_F(NavPathFollowTest, StopHoldsAndTooShortAPathLeavesTheObjectAlone) {
    follow->speed = 5.0f;
    follow->SetPoints(kL);
    rt.RunFor(1.0, 60);
    follow->Stop();
    rt.RunFor(1.0, 60);
    ExpectNear(plane->transform.position(), {5, 0, 0});
    // Play() goes on from where Stop() left off. The stopped second does not count, so one more
    // second leads from 5 to the corner at 10.
    follow->Play();
    rt.RunFor(1.0, 60);
    ExpectNear(plane->transform.position(), {10, 0, 0});

    GameObject* lone = GameObject::Create("lone");
    lone->transform.localPosition = glm::vec3(3, 3, 3);
    auto* still = lone->AddComponent<PathFollow>();
    still->SetPath(nullptr);
    rt.RunFor(1.0, 60);
    ExpectNear(lone->transform.position(), {3, 3, 3});
    // A follower without a path has not finished one either, so reachedEnd() stays false.
    EXPECT_FALSE(still->reachedEnd());
}

TEST_F(NavPathFollowTest, HoldsWhileTheGameIsPaused) {
    follow->speed = 5.0f;
    follow->SetPoints(kL);
    // With a time scale of zero the frames still run, but no game time passes for the follower to
    // turn into distance.
    Time::timeScale = 0.0f;
    rt.RunFor(1.0, 60);
    ExpectNear(plane->transform.position(), {0, 0, 0});
}

}  // namespace
