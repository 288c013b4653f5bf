#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Button;
class GameObject;

// The camera button of the HUD: each press moves the view on, main → left → front → main, by handing
// priority 10 from one camera to the next (the rig shows the highest).
class CameraSetter : public Behaviour {
public:
    Ref<GameObject> frontCam;  // holds a virtual camera
    Ref<GameObject> leftCam;   // holds a virtual camera
    Ref<GameObject> mainCam;   // holds the free-look chase camera
    Ref<Button> cameraButton;

    void OnEnable() override;
    void OnDisable() override;

    void ChangeCam();

private:
    // The click listener added when enabled; taken off again when disabled, so a HUD hidden and shown
    // again (around a checkpoint gameplay) still moves the view one step per press.
    uint64_t listener_ = 0;
};
