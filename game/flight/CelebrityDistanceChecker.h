#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class Slider;
class Text;

// On the celebrity: keep within range; out of range starts a countdown, and 40 s after first reaching
// range the level is complete. The level enables it when the flight begins.
// Still to come with the mission mechanics: the range test and the countdown.
class CelebrityDistanceChecker : public Behaviour {
public:
    Ref<GameObject> celebrityPos;
    Ref<GameObject> playerPos;
    Ref<Slider> distanceIndicator;
    Ref<GameObject> outOfRangePanel;
    bool islevelComplete = false;
    Ref<Text> counterText;
};
