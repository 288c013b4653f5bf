#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;

// Creates the two groups of world items behind a loading panel; the level end reuses the panel while the
// next level loads. Still to come with the mission mechanics: the spawning sequence.
class SpawnItemsManager : public Behaviour {
public:
    Ref<GameObject> loadingPanel;
    std::string spawnitems, spawnitems2;  // templates, one copy of each is made
};
