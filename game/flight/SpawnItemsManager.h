#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GameObject;

// Creates the two groups of world items behind a loading panel when it is created: the second group
// first, then the first, 2 s of real time apart, and the panel goes 1 s later.
class SpawnItemsManager : public Behaviour {
public:
    Ref<GameObject> loadingPanel;
    std::string spawnitems, spawnitems2;  // templates, one copy of each is made

    void Awake() override;

private:
    Routine SpawnBehindLoadingPanel();
};
