#pragma once
#include "engine/core/Behaviour.h"

// Hides its object a while after each time it is shown: a level's opening message, a "+1 coin" toast.
class AutoHide : public Behaviour {
public:
    float seconds = 6.0f;  // of game time

    void OnEnable() override;
    void OnDisable() override;
};
