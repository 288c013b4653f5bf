#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flight/gameplayType.h"

class Button;
class GameObject;
class ParticleSystem;
class SceneRefs;

// One checkpoint of a level's chain. Flying the plane into its trigger volume runs its action (a plain
// pass, a cut-scene, a drop, spray or capture gameplay, an engine explosion) and shows the next one; the
// last one ends the level (its own ending cut-scene, a gameplay, a slow pass, or the common end cut-scene).
//
// Children by position: 0 the visible checkpoint (its child 1 carries the waypoint indicator), 1 the
// "ColliderMiss" volume, 2 the rewind spawn point, 3 the "CollisionMiss2" volume.
class CheckPoint : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    bool hasEndngCutscene = false;
    Ref<GameObject> endingCutscene;
    bool hasFinalSpeed = false;
    float finalSpeed = 0.0f;  // forward-speed limit of the slow pass
    float endingCutsceneLength = 0.0f;
    bool IsFinalForWarning = false;  // no miss warning for this checkpoint
    bool isLast = false;
    bool hasCheckPointCutscene = false;
    Ref<GameObject> checkPointCutscene;
    float checkpointCutsceneLength = 0.0f;
    Ref<GameObject> nextCheckPoint;
    bool hasCheckpointGameplay = false;
    Ref<GameObject> checkpointGameplayPos;             // pose given to the checkpoint-gameplay plane
    std::vector<Ref<ParticleSystem>> particlesToPlay;  // the fires that shrink while spraying
    bool isFillBarCompleted = false;                   // code-set: the spray drains the fill bar
    Ref<Button> gameplayEndButton;                     // code-set
    bool hasEngineExplosion = false;
    gameplayType currentGameplay = gameplayType::dropGameplay;
    bool isOffsetApplied = false;  // code-set: the slow-pass completion has begun
    int player = 0;                // code-set: the plane index, taken when the checkpoint starts
    bool hasAnalyticsLog = false;
    int checkpointNoInAnalyticsLogging = 0;
    bool IsLevelCompleted = false;  // code-set: the level's completion began here

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void LateUpdate() override;

    // The gameplay end button's action.
    void EndCheckPointGameplay();

    Routine WaitForCutscene();
    Routine EndSpray();
    Routine PlayCapture();
    Routine EndGameplay(float timeRemain);

private:
    void HandleEntry();
    void StartCheckpointGameplay();
    void ShowGameplayPlane(const Ref<Button>& endButton);
    void EndOfLevelHandOff();
    void HandOnToNextCheckPoint();

    uint64_t endButtonListener_ = 0;
};
