#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flight/skybox.h"
#include "game/foundation/planeTypes.h"

class AltitudeLimiter;
class CelebrityDistanceChecker;
class GameObject;
class GetIntelDistanceChecker;
class SceneRefs;
class Slider;

// One level's configuration, set by the designers, and the code that begins its flight: after the
// opening cut-scene or a 1 s wait, StartGame puts the plane on the spawn point and switches on exactly
// the aids and missions the level asks for. Coins of a coin level are counted here.
class LevelManager : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    static constexpr int kCoinsToFinish = 12;  // the coin that ends a coin level

    Ref<GameObject> spwanPoint;  // position and rotation given to the plane when the flight begins
    std::string message;
    Ref<GameObject> checkPoints;  // its children are the checkpoint chain, child 0 first
    Ref<GameObject> tutorial;
    bool hasTutorial = false;
    float normalEndingCutscenePosOffset = 0.0f;  // along the end cut-scene rig's local z
    bool hasGravity = false;                     // otherwise gravity comes on 10 s into the flight
    float initialSpeed = 0.0f;
    bool hasInitialSpeed = false;
    Ref<GameObject> SecondSpawnPoint;  // where the plane goes after a checkpoint cut-scene
    bool hasInitialCutscene = false;
    Ref<GameObject> startingCutscene;
    int coinCounter = 0;
    bool hasSlider = false;
    Ref<Slider> levelSlider;
    Ref<AltitudeLimiter> planeAltitudemeasure;  // only a switch: the plane's own limiter is enabled
    Ref<CelebrityDistanceChecker> distanceChecker;
    Ref<GetIntelDistanceChecker> intelDistanceChecker;
    Ref<GameObject> captureScreen;
    Ref<GameObject> captureCamera;  // holds the capture gameplay's virtual camera
    bool hasHomingMissile = false;
    bool hasPathMove = false;
    Ref<GameObject> pathmanage;  // its children are the path's waypoints
    int player = 0;              // code-set: the plane flown, taken when the flight begins
    bool hasDemoPlane = false;
    planeTypes currentType = planeTypes::Racer;
    skybox currentSkybox = skybox::Day;

    void Start() override;

    void StartGame();
    void HideAllCheckPoints();
    void MovePlayerToSecondCheckpoint();
    void AddCoins();

    Routine WaitBeforeEnablePlayer();
    Routine StartGravity();
    Routine StartTutorial();
};
