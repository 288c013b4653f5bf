/*
 * Checks the camera's two mappings, world point to screen pixel and screen pixel to world ray, by
 * arithmetic alone, with no GL context. The first test pins the screen convention with hand-worked
 * values, and the second relies on it to send points to pixels and back. The last covers view
 * directions that break the usual way of building camera axes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderCamera.h"

namespace {
TEST(RenderCameraTest, WorldPointsLandOnScreenFromTheTopLeftAndBehindIsNowhere) {
    const RenderCamera camera = RenderCamera::LookAt({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f});
    const glm::vec2 viewport(800.0f, 400.0f);
    const auto center = camera.WorldToScreen({0.0f, 0.0f, 0.0f}, viewport);
    ASSERT_TRUE(center);
    EXPECT_NEAR(center->x, 400.0f, 1e-3f);
    EXPECT_NEAR(center->y, 200.0f, 1e-3f);
    // The third component is the distance ahead of the eye in world units, here from z = 10 to 0,
    // not a normalised depth.
    EXPECT_NEAR(center->z, 10.0f, 1e-4f);
    const auto upRight = camera.WorldToScreen({1.0f, 1.0f, 0.0f}, viewport);
    ASSERT_TRUE(upRight);
    EXPECT_GT(upRight->x, 400.0f);
    EXPECT_LT(upRight->y, 200.0f);
    EXPECT_FALSE(camera.WorldToScreen({0.0f, 0.0f, 20.0f}, viewport)) << "behind the camera";
    EXPECT_FALSE(camera.WorldToScreen({0.0f, 0.0f, 10.0f}, viewport)) << "at the camera";
}

TEST(RenderCameraTest, ScreenRaysPassThroughThePointsThatLandThere) {
    RenderCamera camera = RenderCamera::LookAt({3.0f, 8.0f, 12.0f}, {-2.0f, 1.0f, 0.0f}, 50.0f);
    const glm::vec2 viewport(1280.0f, 720.0f);
    for (const glm::vec3 point :
         {glm::vec3(-2, 1, 0), glm::vec3(5, 0, -3), glm::vec3(-8, 4, 2), glm::vec3(0, 9, -20)}) {
        const auto pixel = camera.WorldToScreen(point, viewport);
        ASSERT_TRUE(pixel);
        const glm::vec3 ray = camera.ScreenToRayDirection(glm::vec2(*pixel), viewport);
        // The dot product reaches 1 only if the ray is of unit length and points from the eye to
        // the original point.
        EXPECT_NEAR(glm::dot(ray, glm::normalize(point - camera.position)), 1.0f, 1e-4f);
    }
}

TEST(RenderCameraTest, LookingStraightUpOrDownStillGivesAnOrthonormalCamera) {
    // Straight up or down is parallel to a vertical up vector, so their cross product is zero and
    // normalising it would give NaN axes.
    for (const glm::vec3 target : {glm::vec3(0, -10, 0), glm::vec3(0, 10, 0)}) {
        const RenderCamera camera = RenderCamera::LookAt({0, 0, 0}, target);
        EXPECT_NEAR(glm::dot(camera.Forward(), glm::normalize(target)), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(camera.Forward(), camera.Up()), 0.0f, 1e-5f);
        EXPECT_FALSE(std::isnan(camera.Right().x));
    }
    // The same eye and target: nothing to look along, so it keeps looking down -Z.
    EXPECT_NEAR(RenderCamera::LookAt({1, 2, 3}, {1, 2, 3}).Forward().z, -1.0f, 1e-6f);
}
}  // namespace
