/*
 * Builds small scenes of markers around a tracked plane and compares what Blips() returns with
 * places worked out by hand. Marker() puts a marker on a new object, Blips() is asked again after
 * every change to the scene, and Find() picks one marker's entry from the result. North is -Z and
 * east is +X, so a marker with a smaller z lies further up on an unturned map.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/Minimap.h"
#include "engine/nav/MinimapMarker.h"

namespace {

class NavMinimapTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* plane = GameObject::Create("plane");
    Minimap* map = GameObject::Create("miniMap")->AddComponent<Minimap>();

    MinimapMarker* Marker(const std::string& name, glm::vec3 position) {
        GameObject* o = GameObject::Create(name);
        o->transform.localPosition = position;
        return o->AddComponent<MinimapMarker>();
    }
    // Compares pointers only and never reads through the marker, so it can still be asked about a
    // marker whose object has been destroyed. An empty result means the marker has no blip at all.
    static std::optional<MinimapBlip> Find(const std::vector<MinimapBlip>& blips, const MinimapMarker* m) {
        for (const auto& b : blips)
            if (b.marker == m) return b;
        return std::nullopt;
    }
};

TEST_F(NavMinimapTest, WithoutATargetThereIsNothingToDraw) {
    Marker("checkpoint", {0, 0, -10});
    EXPECT_TRUE(map->Blips().empty());
}

TEST_F(NavMinimapTest, MarkersArePlacedRelativeToTheTrackedObject) {
    plane->transform.localPosition = glm::vec3(100, 50, 100);
    map->SetTarget(plane);
    map->range = 200.0f;
    map->rotateWithTarget = false;
    struct Case {
        const char* name;
        glm::vec3 offset;
        glm::vec2 map;
        bool clamped;
    };
    // With a range of 200 the offsets are divided by 200: 100 north gives 0.5 up, 50 east gives
    // 0.25, and 20 south gives -0.1 whatever the height. 800 west would be -4, so it is held at -1
    // and flagged as clamped.
    const Case cases[] = {
        {"north is up", {0, 0, -100}, {0, 0.5f}, false},
        {"east is right", {50, 0, 0}, {0.25f, 0}, false},
        {"height does not count", {0, 500, 20}, {0, -0.1f}, false},
        {"far ones are pinned to the rim", {-800, 0, 0}, {-1, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MinimapMarker* m = Marker(c.name, plane->transform.position() + c.offset);
        const auto b = Find(map->Blips(), m);
        ASSERT_TRUE(b.has_value());
        EXPECT_NEAR(b->mapPosition.x, c.map.x, 1e-4f);
        EXPECT_NEAR(b->mapPosition.y, c.map.y, 1e-4f);
        EXPECT_EQ(b->clamped, c.clamped);
        m->RemoveMarker();
    }
}

TEST_F(NavMinimapTest, ATurningMapPutsTheNoseUp) {
    plane->transform.SetForward(glm::vec3(1, 0, 0));  // heading east
    map->SetTarget(plane);
    map->range = 100.0f;
    MinimapMarker* ahead = Marker("ahead", {40, 0, 0});
    MinimapMarker* right = Marker("right", {0, 0, 40});  // south is on an east-bound plane's right
    const auto blips = map->Blips();
    // The offset is in world units, turned with the map but not divided by the range, so 40 stays
    // 40 although the range is 100.
    EXPECT_NEAR(Find(blips, ahead)->offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(Find(blips, ahead)->offset.y, 40.0f, 1e-3f);
    EXPECT_NEAR(Find(blips, right)->offset.x, 40.0f, 1e-3f);
    EXPECT_NEAR(Find(blips, right)->offset.y, 0.0f, 1e-3f);
    // A turning map keeps the heading at zero because the nose is up by definition. Held still, it
    // reports degrees clockwise from north, so east is 90.
    EXPECT_FLOAT_EQ(map->TargetHeadingDegrees(), 0.0f);
    map->rotateWithTarget = false;
    EXPECT_NEAR(map->TargetHeadingDegrees(), 90.0f, 1e-3f);
}

TEST_F(NavMinimapTest, ActiveFlagRemovalAndHiddenObjectsDecideWhatShows) {
    map->SetTarget(plane);
    MinimapMarker* shown = Marker("shown", {0, 0, -10});
    MinimapMarker* off = Marker("switched off", {0, 0, -20});
    off->isActive = false;
    MinimapMarker* removed = Marker("passed", {0, 0, -30});
    removed->RemoveMarker();
    MinimapMarker* hidden = Marker("hidden checkpoint", {0, 0, -40});
    hidden->gameObject()->SetActive(false);
    // The range is not set in this test, so this marker relies on the default being below 9000.
    MinimapMarker* beyond = Marker("beyond", {0, 0, -9000});
    beyond->clampToEdge = false;

    auto blips = map->Blips();
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_EQ(blips[0].marker, shown);

    map->showMarkersOfHiddenObjects = true;
    off->isActive = true;
    removed->isActive = true;  // a removed marker stays off whatever its switch says
    blips = map->Blips();
    // The three are the shown marker, the one switched on again and the one on the hidden object.
    // The marker beyond the range is still left out because it does not clamp.
    EXPECT_EQ(blips.size(), 3u);
    EXPECT_FALSE(Find(blips, removed).has_value());
    EXPECT_TRUE(Find(blips, hidden).has_value());

    Destroy(shown->gameObject());
    EXPECT_FALSE(Find(map->Blips(), shown).has_value());
    Destroy(plane);
    EXPECT_TRUE(map->Blips().empty()) << "the tracked object is gone";
    rt.RunFrames(1);
}

}  // namespace
