#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/planeTypes.h"

class Button;
class GameObject;

// One level of the level selection panel, in level order.
struct LevelsButton {
    Ref<GameObject> stars;       // the filled stars of a completed level
    Ref<GameObject> emptyStars;  // the empty stars of a level not yet completed
    Ref<GameObject> levelNoText;
    Ref<GameObject> lockIcon;
    Ref<Button> levelButton;
    bool isUnlocked = false;
    planeTypes currentType = planeTypes::Normal;
    std::string missionDescription;
};
