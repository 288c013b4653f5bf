#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class Slider;
class Text;

// On the intel target: keep within a distance band until the download is full; too close starts a
// countdown. The level enables it when the flight begins.
// Still to come with the mission mechanics: the band test and the download.
class GetIntelDistanceChecker : public Behaviour {
public:
    Ref<GameObject> intelPos;
    Ref<GameObject> playerPos;
    Ref<Slider> distanceIndicator;
    Ref<GameObject> veryCloseDistance;
    Ref<Text> counterText;
    Ref<Slider> downloadingIndicator;  // 0 to 1
};
