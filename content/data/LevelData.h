#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/data/CameraShot.h"
#include "content/data/CheckPointData.h"
#include "content/data/MissionData.h"
#include "content/data/Pose.h"
#include "content/data/PropData.h"
#include "game/flight/skybox.h"
#include "game/foundation/planeTypes.h"

// One of the 24 levels, as levels.json describes it: every designer value of its LevelManager under the
// component's own field names, its reward, texts, mission objects, cut-scene cameras and its
// checkpoint chain.
struct LevelData {
    std::string name;
    skybox currentSkybox = skybox::Day;
    planeTypes currentType = planeTypes::Normal;  // the plane type the level needs (Normal: any)
    int reward = 0;                               // coins, the level's `levelCompleteRewards` entry
    std::string message;                          // text ids of texts.json
    std::string missionText;

    Pose spwanPoint;
    std::optional<Pose> SecondSpawnPoint;  // where a checkpoint cut-scene puts the plane
    bool hasGravity = true;
    bool hasInitialSpeed = false;
    float initialSpeed = 0.0f;  // the throttle lever's value when the flight begins, 0 to 1
    float normalEndingCutscenePosOffset = 0.0f;
    bool hasTutorial = false;
    // Which tutorial the level's tutorial object runs, when hasTutorial.
    enum class Tutorial { None, TakeOff, Controls } tutorial = Tutorial::None;
    bool hasInitialCutscene = false;
    std::vector<CameraShot> startingCutscene;  // the opening tour's cameras, in order
    bool startingCutsceneSound = false;        // the help sound plays over the tour
    bool hasSlider = false;                    // the level's fill bar (the water tank of a spray)
    bool planeAltitudemeasure = false;         // the altitude bar and its ceiling
    bool hasHomingMissile = false;
    bool hasPathMove = false;
    std::vector<glm::vec3> pathmanage;  // the path's waypoints, when hasPathMove
    bool hasDemoPlane = false;

    struct Fire {
        glm::vec3 position{0.0f};  // on the ground (y is raised to the terrain when below it)
        float size = 1.0f;
    };
    struct MissionObjects : MissionData {
        std::optional<glm::vec3> dropZone;  // where the drop's box lands
        std::vector<Fire> fires;            // what a spray puts out
        std::optional<PropData> captureTarget;
    } missionObjects;
    // Set by the loader: the mission the chain leads to, or None when the chain's last checkpoint ends
    // the level itself.
    MissionFinale finale = MissionFinale::None;
    std::optional<CameraShot> captureCamera;

    // The demo level's finale: at the last checkpoint the demo copy takes over and flies to `moveTo`
    // with a victory roll.
    struct DemoFlight {
        glm::vec3 moveTo{0.0f};
        float moveSeconds = 10.0f;
        float rollDegrees = 360.0f;
        float rollSeconds = 3.0f;
        float rollDelay = 1.0f;
    };
    std::optional<DemoFlight> demoFlight;

    std::vector<CheckPointData> checkPoints;  // child 0 first

    bool HasGameplay(gameplayType type) const {
        for (const CheckPointData& c : checkPoints)
            if (c.hasCheckpointGameplay && c.currentGameplay == type) return true;
        return false;
    }
};
