#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;

// The control tutorial on a level's tutorial object: the game stands frozen (time scale 0) from the
// throttle step through the stick's up/down and left/right steps to the camera-look step, and runs
// again when the last step ends. The panels' controls call the steps.
class TutorialManager : public Behaviour {
public:
    Ref<GameObject> throttleMainPanel;
    Ref<GameObject> throttleblackPanel;
    Ref<GameObject> joystickUpDownPanel;
    Ref<GameObject> joystickLeftRightPanel;
    Ref<GameObject> joystickblackPanel;
    Ref<GameObject> touchMainPanel;

    void Start() override;

    void StartJoystickUpDownTutorial();
    void StartJoystickLeftRightTutorial();
    void StartTouchTutorial();
    void EndTutorial();
};
