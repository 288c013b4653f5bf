#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;

// The take-off tutorial on a level's tutorial object: the game freezes on the throttle step when the
// object is first shown; the throttle step's control lets it run again, and the take-off step (shown
// by the scene) ends the tutorial.
class TakeOffTutorial : public Behaviour {
public:
    Ref<GameObject> throttleMainPanel;
    Ref<GameObject> throttleblackPanel;
    Ref<GameObject> takeOffMainPanel;
    Ref<GameObject> takeOffBlackPanel;

    void Awake() override;

    void DisableThrottleTutorial();
    void TurnOffTutorial();
};
