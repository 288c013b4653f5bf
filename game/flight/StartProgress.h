#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class SceneRefs;
class VirtualCamera;

// On every player plane and demo plane: the low-altitude warning with its alarm, the camera's field of
// view the plane needs, and the plane's ending cut-scene and camera.
class StartProgress : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    bool hasReachedWarnLimit = false;  // climbed above 300 while recording
    bool isRecordingAltitude = false;  // on while the plane flies (GameManager's ShowPlayer / HidePlayer)
    Ref<GameObject> altitudeWarning;
    Ref<GameObject> endingCutscene;
    Ref<VirtualCamera> endingCam;
    float planeRequiredFOV = 0.0f;  // 0 keeps the chase camera's own
    int player = 0;
    std::string planeType;    // "Racer", "PrivateJet", ...
    bool SoundPlayed = true;  // the alarm may sound at the next drop below the limit
    bool Isdemoplane = false;

    void Start() override;
    void Update() override;
};
