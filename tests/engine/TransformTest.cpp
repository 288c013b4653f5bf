/*
 * Checks Transform on live GameObjects: which way forward points, how LookAt turns it, and how
 * world values are built through a parent. A Runtime is made first in each test, before
 * GameObject::Create is called.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace {

float Dist(glm::vec3 a, glm::vec3 b) {
    return glm::distance(a, b);
}

TEST(TransformMath, ForwardIsMinusZAndLookAtPointsForwardAtTheTarget) {
    Runtime rt;
    auto* o = GameObject::Create("o");
    EXPECT_LT(Dist(o->transform.forward(), {0, 0, -1}), 1e-6f);
    o->transform.localPosition = {1, 1, 1};
    o->transform.LookAt({1, 1, 11});
    EXPECT_LT(Dist(o->transform.forward(), {0, 0, 1}), 1e-5f);
    EXPECT_LT(Dist(o->transform.up(), {0, 1, 0}), 1e-5f);
}

TEST(TransformMath, WorldValuesFollowTheParentChainAndEulerAnglesRoundTrip) {
    Runtime rt;
    auto* parent = GameObject::Create("p");
    parent->transform.localPosition = {0, 0, 10};
    parent->transform.SetLocalEulerAngles({0, 90, 0});
    parent->transform.localScale = glm::vec3(2);
    auto* child = GameObject::Create("c", parent);
    child->transform.localPosition = {0, 0, -1};
    // Yaw 90 turns forward (-Z) to -X; scale 2 doubles the offset.
    EXPECT_LT(Dist(child->transform.position(), {-2, 0, 10}), 1e-4f);
    // Setting a world position under a turned and doubled parent has to undo both, or reading it
    // back would not give (5, 5, 5).
    child->transform.SetPosition({5, 5, 5});
    EXPECT_LT(Dist(child->transform.position(), {5, 5, 5}), 1e-4f);
    EXPECT_LT(
        Dist(child->transform.InverseTransformPoint(child->transform.TransformPoint({1, 2, 3})), {1, 2, 3}),
        1e-4f);
    // The 350 and 270 also fix the range: angles must come back as given, not as -10 or -90.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 45, 5), glm::vec3(0, 270, 0)}) {
        auto* o = GameObject::Create("e");
        o->transform.SetLocalEulerAngles(e);
        EXPECT_LT(Dist(o->transform.localEulerAngles(), e), 1e-3f) << e.x << "," << e.y << "," << e.z;
    }
}

}  // namespace
