/*
 * Edits the shipped item data in memory, registers the game's scenes with it and checks that the
 * two instantiated groups take the number and placement of their children from that data.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {

// The item loader's two groups stand where the data puts them: a designer's moved tree or extra
// cloud shows without a build.
TEST(WorldItems, TheGroupsArePlacedFromTheData) {
    GameData data = GameData::Load(GameData::DefaultFolder());
    ASSERT_FALSE(data.worldItems.lowClouds.empty());
    // The list becomes exactly two entries long; an added one is a copy of the first tree, so it
    // is complete before its pose is overwritten.
    data.worldItems.runwayTrees.resize(2, data.worldItems.runwayTrees.front());
    data.worldItems.runwayTrees[1].pose.position = {12.0f, 0.0f, 345.0f};
    data.worldItems.runwayTrees[1].pose.rotation = {0.0f, 45.0f, 0.0f};
    Runtime rt;
    RegisterGameScenes(rt, std::make_shared<const GameData>(data), SceneDrawing::Never);

    GameObject* trees = rt.Instantiate("WorldItems2", glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(trees, nullptr);
    ASSERT_EQ(trees->childCount(), 2);
    const Transform& moved = trees->GetChild(1)->transform;
    EXPECT_EQ(moved.localPosition, glm::vec3(12.0f, 0.0f, 345.0f));
    // The turn is given in degrees but kept as a quaternion, so it is compared after conversion
    // back, within a small tolerance.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(moved.localRotation).y), 45.0f, 0.05f);

    GameObject* clouds = rt.Instantiate("WorldItems", glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(clouds->childCount(), static_cast<int>(data.worldItems.lowClouds.size()));
    EXPECT_EQ(clouds->GetChild(0)->transform.localPosition, data.worldItems.lowClouds.front().pose.position);
}

}  // namespace
