#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

class GameManager;
class GameObject;

// How the autopilot gets through a level's tutorial: like a new player, it reads each step's card for a
// moment and then taps the card's button with a finger, through the event system (down one frame, up
// the next). The game stands frozen meanwhile, so the reading time is real time.
class AutopilotTutorialTaps {
public:
    static constexpr double kReadingSeconds = 1.2;
    static constexpr int kFinger = 41;  // the window's id for the autopilot's finger

    // One frame; true while a tutorial step is on the screen (the pilot leaves the controls alone).
    bool Update(GameManager& game);

private:
    bool TapButtonIn(GameObject& tutorial);

    Ref<GameObject> reading_;  // the button being read
    double readingSince_ = 0.0;
    bool fingerDown_ = false;
    glm::vec2 fingerAt_{0.0f};
};
