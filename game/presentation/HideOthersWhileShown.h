#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;

// Keeps other objects out of view while its own object is shown (the HUD during a level's opening
// tour) and shows them again when it goes.
class HideOthersWhileShown : public Behaviour {
public:
    std::vector<Ref<GameObject>> others;

    void OnEnable() override;
    void OnDisable() override;
};
