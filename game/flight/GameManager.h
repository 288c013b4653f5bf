#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SkyDescription.h"

class Camera;
class Canvas;
class FreeLookCamera;
class GameObject;
class LevelManager;
class Minimap;
class SceneRefs;
class ScrollBar;
class StartProgress;
class Text;
class TimerManager;
class Transform;
class VirtualCamera;

// The game scene's controller. Created with the scene, it reads the stored plane and level, shows that
// level under its sky and aims the chase camera at the plane; during the flight it is the hub the other
// components reach through `instance`: it hides and shows the plane around cut-scenes and checkpoint
// gameplay, rewinds to a missed checkpoint and runs the end cut-scene that leads to level complete.
//
// The plane index picks the same entry in `player`, `checkPointPlayer` and `demoPlayer`.
class GameManager : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    std::vector<Ref<GameObject>> player;  // the flyable planes, one per plane index
    std::vector<Ref<GameObject>> Enemy;   // filled by the level end while it silences the planes
    int currentPlayer = 0;
    Ref<GameObject> controls;
    Ref<FreeLookCamera> mainCam;
    Ref<Camera> realMainCam;
    Ref<GameObject> mainFader;
    Ref<Minimap> miniMap;
    Ref<Canvas> mainControlsCanvas;
    Ref<GameObject> endingParticles;
    int levelNo = 0;
    Ref<ScrollBar> speedBar;              // the throttle lever
    std::vector<Ref<GameObject>> levels;  // one per level index, each with a LevelManager and a Plane
    Ref<Text> message;
    Ref<LevelManager> currentLevel;
    Ref<TimerManager> timeManager;
    Ref<GameObject> endingCutscene;  // taken from the cut-scene plane when the scene starts
    Ref<VirtualCamera> endCutsceneCam;
    Ref<GameObject> mapCanvas;   // the minimap canvas, with the HUD's UIManager on it
    Ref<ScrollBar> brakeButton;  // the brake control's lever
    Ref<GameObject> LoadingPanel;
    static inline Ref<GameManager> instance;
    bool isLevelCompleted = false;                  // the end cut-scene has begun
    bool isLevelFailed = false;                     // the fail panel has gone up
    std::vector<Ref<GameObject>> checkPointPlayer;  // the plane shown during drop and spray checkpoints
    SkyDescription daySkybox = SkyDescription::Day();
    SkyDescription nightSkybox = SkyDescription::Night();
    bool gameStarted = false;
    Ref<GameObject> dayLight, nightLight;
    Ref<GameObject> rocketLaunchButton;
    Ref<GameObject> colliderMissWarning;
    Ref<GameObject> rewindButton;  // child 1 marks that the free rewind has been used
    Ref<GameObject> previousSpawnPoint;
    Ref<GameObject> lastPassedCheckPoint;  // where a rewind from the fail panel puts the plane
    float lastPassedSpeed = 0.0f;          // the plane's speed through it, given back by that rewind
    bool failRewindUsed = false;           // one rewind from the fail panel per flight
    std::vector<Ref<GameObject>> UIHidefortutorial;
    std::vector<Ref<GameObject>> demoPlayer;  // an entry may be empty

    // Where the scene's sky goes: the scene builder routes it to the renderer. Unset, the sky is kept.
    std::function<void(const SkyDescription&)> setSceneSky;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeFreeLookCamTransform(Transform* currentPlane);
    void StartDemoPlayerMove();
    void StartPathMove();
    void SetPlayerAccordingToLevel();
    void GetBackToPreviousPointTemp();
    void CheckIfRewindOnce();
    // The missed-checkpoint rewind, or after a failure the rewind to the last checkpoint passed (the
    // rewarded video's reward lands here for both).
    void GetBackToPreviousMain();
    void RememberPassedCheckPoint(GameObject& checkPoint);
    // The fail panel's offer: the level failed after a checkpoint was passed, and no rewind from the
    // panel has been taken this flight.
    bool CanRewindFromFail() const;
    // The fail panel's REWIND: free the first time, by video after that.
    void RewindFromFail();
    void HidePlayer();
    void ShowPlayer();
    void LevelComplete();
    // Completed or failed: from then on no mission ends the level again and the plane stays as the end
    // left it.
    bool LevelHasEnded() const { return isLevelCompleted || isLevelFailed; }
    // A mission's end of the level: the end cut-scene rig moves along its local forward axis by the
    // level's offset, then the end cut-scene runs hosted by `host`. Refused, moving nothing, once the
    // level has ended; true when the cut-scene started.
    bool EndLevelHandOff(Behaviour& host, Ref<GameObject> objectToHide = nullptr);
    // The hand-off's first half alone, for the last jet, whose cut-scene starts after the blast view:
    // the rig moved on, unless the level has ended. True when it moved.
    bool MoveEndingCutsceneOn();
    // Hosted by the caller: hiding the caller's object before the end stops it, and the level does not
    // complete. objectToHide (the last checkpoint, the intel target, or none) is hidden at the very end.
    // Started once the level has ended it does nothing; a failure that lands while it plays stops it.
    Routine StartEndCutscene(Ref<GameObject> objectToHide);
    void FunctionalityCalledAfterStartEndCutscene(Ref<GameObject> objectToHide);

    // The entries of the selected plane (at currentPlayer); null when the list has none there.
    GameObject* SelectedPlane() const;
    GameObject* SelectedCheckPointPlane() const;
    GameObject* SelectedDemoPlane() const;
    // The selected plane's StartProgress; a missing plane or component throws MissingReference.
    StartProgress& SelectedProgress() const;

private:
    void SetMinimapCanvasEnabled(bool enabled) const;
    // Un-fails the level: the plane flies on from the last checkpoint passed, with the HUD and controls.
    void ReturnToLastCheckPoint();
};
