#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "content/data/CutsceneData.h"
#include "content/data/Pose.h"
#include "game/flight/gameplayType.h"

// One checkpoint of a level's chain: where its trigger box stands and every designer value of the
// CheckPoint component, under the component's own field names.
struct CheckPointData {
    glm::vec3 position{0.0f};
    // Euler degrees; absent, the checkpoint faces the way the plane comes from the one before.
    std::optional<glm::vec3> rotation;
    glm::vec3 size{50.0f, 50.0f, 12.0f};  // the trigger box, metres (width, height, depth)
    // Where a rewind puts the plane; absent, 250 m before the checkpoint on the way in, facing it.
    std::optional<Pose> spawnPoint;

    bool hasEndngCutscene = false;
    std::optional<CutsceneData> endingCutscene;
    float endingCutsceneLength = 0.0f;
    bool hasFinalSpeed = false;
    float finalSpeed = 0.0f;
    bool IsFinalForWarning = false;
    bool isLast = false;  // the last of the chain, and only it
    bool hasCheckPointCutscene = false;
    std::optional<CutsceneData> checkPointCutscene;
    float checkpointCutsceneLength = 0.0f;
    bool hasCheckpointGameplay = false;
    gameplayType currentGameplay = gameplayType::dropGameplay;
    std::optional<Pose> checkpointGameplayPos;
    bool hasEngineExplosion = false;
    bool hasAnalyticsLog = false;
    int checkpointNoInAnalyticsLogging = 0;
};
