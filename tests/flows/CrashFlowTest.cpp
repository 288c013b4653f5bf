/*
 * Flies one crash through the real game scene in simulated time. A small autopilot in the test
 * reads the plane's attitude each frame, sets the stick through FlightInputAxes and steps the
 * Runtime by 1/60 s until the explosion shows, then checks the wait before the fail panel. Level,
 * plane and handling are stored before the scene loads, and the shared stick and network state are
 * reset at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/data/GameData.h"
#include "content/models/Terrain.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MainGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/ScrollBar.h"
#include "game/flight/ExplosionManager.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/foundation/PrefKeys.h"
#include "tests/flows/TutorialSkipper.h"

namespace {

// The highest ground within reach of the runway: the hill beside it.
glm::vec3 HillBesideTheRunway() {
    // Samples 61 by 61 points, 50 apart. Starting from height 0 means ground at or below 0 is
    // never chosen; with nothing higher the result is the origin, which the caller's height check
    // rejects.
    glm::vec3 best{0.0f};
    for (float x = -1500.0f; x <= 1500.0f; x += 50.0f)
        for (float z = -1500.0f; z <= 1500.0f; z += 50.0f)
            if (float h = TerrainHeight(x, z); h > best.y) best = {x, h, z};
    return best;
}

// Degrees from one direction to the other about the y axis, ignoring height: from +z to +x the
// cross product's y is 1 and the dot product 0, giving +90. Neither vector may be vertical, since
// flattening it leaves nothing to normalize.
float SignedAngleAboutUp(glm::vec3 from, glm::vec3 to) {
    from.y = to.y = 0.0f;
    from = glm::normalize(from);
    to = glm::normalize(to);
    return glm::degrees(std::atan2(glm::cross(from, to).y, glm::dot(from, to)));
}

// Level 0 in the shipped game scene: a pilot takes off, turns for the hill beside the runway and
// flies into its slope. The plane blows up, and 4 s later the level has failed.
TEST(CrashFlow, FlyingIntoTheHillBesideTheRunwayFailsTheLevelFourSecondsLater) {
    Prefs::Close();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Runtime rt;
    RegisterGameScenes(rt, std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder())));
    Prefs::SetInt(PrefKeys::LevelSelected, 0);
    Prefs::SetInt(PrefKeys::PlaneSelected, 0);
    // The pro handling: nothing lifts the plane over the slope it is aimed at.
    Prefs::SetInt(PrefKeys::ProHandling, 1);
    rt.LoadSceneNow("MainGame");
    TutorialSkipper::AddTo(rt);
    GameManager& game = *GameManager::instance;
    rt.RunFor(1.1);
    game.speedBar->SetValue(1.0f);
    GameObject* plane = game.SelectedPlane();
    auto& flight = *plane->GetComponent<FlightController>();
    auto& crash = *plane->GetComponent<ExplosionManager>();
    const glm::vec3 hill = HillBesideTheRunway();
    ASSERT_GT(hill.y, 60.0f) << "a hill worth the name";
    const glm::vec3 slope = hill - glm::vec3(0.0f, 30.0f, 0.0f);  // just under the top

    double crashedAt = -1.0;
    // At most 10800 frames, 180 s of flight, so a plane that misses the hill ends in the assertion
    // below instead of looping on.
    for (int frame = 0; frame < 60 * 180 && crashedAt < 0.0; ++frame) {
        const glm::vec3 at = plane->transform.position();
        float pitch = 0.0f, roll = 0.0f;
        // Below 40 the wings are held level and, once faster than 15, the nose is brought to 10
        // degrees: from 0 degrees the stick is 10 * 0.05 = 0.5.
        if (flight.altitude() < 40.0f) {
            pitch = flight.forwardSpeed() > 15.0f ? (10.0f - flight.pitchAngle()) * 0.05f : 0.0f;
            roll = -flight.rollAngle() * 0.03f;
        } else {
            const glm::vec3 to = slope - at;
            const float heading = SignedAngleAboutUp(plane->transform.forward(), to);
            const float wantPitch = glm::degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))));
            pitch = (std::clamp(wantPitch, -15.0f, 15.0f) - flight.pitchAngle()) * 0.06f;
            // The bank grows with the heading error up to 35 degrees: 20 degrees off asks for a
            // roll of -24, which from level wings gives a stick of -0.96.
            roll = (std::clamp(-heading * 1.2f, -35.0f, 35.0f) - flight.rollAngle()) * 0.04f;
        }
        FlightInputAxes::Current().SetDirect(std::clamp(pitch, -1.0f, 1.0f), std::clamp(roll, -1.0f, 1.0f),
                                             0.0f);
        rt.Step(1.0 / 60.0);
        if (crash.explosion->activeInHierarchy()) crashedAt = Time::time;
    }
    ASSERT_GE(crashedAt, 0.0) << "never hit the hill; the plane is at " << plane->transform.position().x
                              << ", " << plane->transform.position().y << ", "
                              << plane->transform.position().z;
    EXPECT_FALSE(crash.planeBody->activeInHierarchy());
    EXPECT_FALSE(flight.enabled());
    GameObject* failPanel = LevelCompleteFailManager::instance->levelFailPanel.get();
    // Checks at 3.8 s and 4.2 s bracket the 4 s wait, leaving room for the explosion being noticed
    // only at a frame's end.
    rt.RunFor(3.8);
    EXPECT_FALSE(failPanel->activeInHierarchy());
    rt.RunFor(0.4);
    EXPECT_TRUE(failPanel->activeInHierarchy());
    EXPECT_FALSE(plane->activeInHierarchy());

    FlightInputAxes::Current().SetDirect(0, 0, 0);
    Prefs::Close();
    Application::ResetToDefaults();
}

}  // namespace
