/*
 * Checks what follows when the falling plane lands on a block. BuildWithBlockBelow gives every
 * plane an ExplosionManager while the scene is being built, lets the flight begin, and then puts a
 * block of the given layer under the selected plane. The tests then only run time and look at what
 * is shown.
 */
#include <gtest/gtest.h>

#include "game/flight/ExplosionManager.h"
#include "tests/game/FlightSceneFixture.h"

namespace {

GameObject* MakeShown(const std::string& name, GameObject* parent = nullptr, bool shown = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(shown);
    return o;
}

// A crash: the plane drops onto a block. Only a block on the obstacle layer blows it up and loses the
// level, 4 s later.
class Crash : public FlightSceneFixture, public ::testing::WithParamInterface<int> {
protected:
    ExplosionManager* crash = nullptr;
    GameObject* body = nullptr;
    GameObject* blast = nullptr;

    void BuildWithBlockBelow(int layer) {
        Build([&] {
            for (int i = 0; i < planeCount; ++i) {
                GameObject* plane = PlaneObject(i);
                auto* manager = plane->AddComponent<ExplosionManager>();
                manager->planeBody = MakeShown("Body", plane);
                manager->explosion = MakeShown("Explosion", plane, false);
                manager->controls = game->controls;
                // The pointers kept are plane 0's, while the checks also use SelectedPlane(), so
                // plane 0 has to be the selected one.
                if (i == 0) {
                    crash = manager;
                    body = manager->planeBody.get();
                    blast = manager->explosion.get();
                }
            }
        });
        rt.RunFor(1.1, 60);  // the flight has begun, the plane falls
        GameObject* block = MakeShown("Block");
        block->layer = layer;
        // The block's top is 13 units below the plane's centre and the plane's box reaches 1 unit
        // down, which leaves a drop of 12.
        block->transform.localPosition = SelectedPlane()->transform.position() - glm::vec3(0, 15, 0);
        block->AddComponent<BoxCollider>()->size = glm::vec3(60, 4, 60);
    }
};

TEST_F(Crash, IntoAnObstacleExplodesFreezesThePlaneAndFailsTheLevelFourSecondsLater) {
    BuildWithBlockBelow(ExplosionManager::kObstacleLayer);
    rt.RunFor(3.0, 60);
    ASSERT_TRUE(Shown(blast));
    EXPECT_FALSE(Shown(body));
    EXPECT_FALSE(Shown(game->controls));
    EXPECT_FALSE(SelectedPlane()->GetComponent<FlightController>()->enabled());
    glm::vec3 frozenAt = SelectedPlane()->transform.position();
    EXPECT_FALSE(Shown(levelEnd->levelFailPanel));
    // The hit came within the first 3 s, so the failure is due by 3 + 4 = 7 s; this run ends at
    // 7.5 s.
    rt.RunFor(4.5, 60);
    EXPECT_TRUE(Shown(levelEnd->levelFailPanel));
    EXPECT_FALSE(Shown(SelectedPlane()));
    EXPECT_LT(glm::distance(SelectedPlane()->transform.position(), frozenAt), 0.01f);
}

TEST_F(Crash, IntoAnythingElseDoesNothing) {
    BuildWithBlockBelow(0);
    // Longer than the 7 s within which a crash would have lost the level.
    rt.RunFor(8.0, 60);
    EXPECT_FALSE(Shown(blast));
    EXPECT_FALSE(Shown(levelEnd->levelFailPanel));
}

}  // namespace
