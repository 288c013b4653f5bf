#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameManager;
class GameObject;

// The take-off tutorial's second step, shown by the scene: once the flown plane, still on the ground,
// has rolled up to flying speed, the take-off panels show (the stick stays in reach through their clear
// window). Time keeps running on this step, so while it shows the plane is held on the runway, throttle
// back and brake on, so a player reading slowly does not roll off the end. Pushing the stick up, or the
// step's own button, ends the tutorial; the throttle goes back where it was and the brake comes off.
// A plane already off the ground gets no cue.
class TakeOffCue : public Behaviour {
public:
    std::vector<Ref<GameObject>> panels;
    float speedFraction = 0.9f;  // of the plane's stall speed

    void Update() override;

private:
    void ShowPanels(bool shown);
    bool PanelsShown() const;
    void Hold(GameManager& game) const;
    void Release(GameManager& game) const;

    bool shown_ = false;
    float throttleBefore_ = 1.0f;
};
