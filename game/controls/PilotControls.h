#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class SceneRefs;
class ScrollBar;

// The cockpit's levers and keys: the throttle and brake levers of the HUD drive the flight controller
// of the plane being flown, and the keyboard works them too (E / Page Up more throttle, Q / Page Down
// less, Space brakes while held, P or Escape pauses and resumes). The stick comes from the joystick and
// the arrow keys through the flight input axes.
class PilotControls : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<ScrollBar> throttleLever;
    Ref<ScrollBar> brakeLever;
    float keyThrottleRate = 0.6f;  // of the lever's travel per second while a throttle key is held

    void Update() override;

private:
    void ReadKeys();
    void TogglePause() const;
};
