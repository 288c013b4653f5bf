#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;

// The take-off tutorial's second step, shown by the scene: once the flown plane, still on the ground,
// has rolled up to flying speed, the take-off panels show (the stick stays in reach through their clear
// window), and they go again once the plane has climbed off the runway, if their own control has not
// ended the tutorial first. A plane already off the ground gets no cue.
class TakeOffCue : public Behaviour {
public:
    std::vector<Ref<GameObject>> panels;
    float speedFraction = 0.9f;  // of the plane's stall speed

    void Update() override;

private:
    void ShowPanels(bool shown);

    bool shown_ = false;
};
