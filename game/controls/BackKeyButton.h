#pragma once
#include "engine/core/Behaviour.h"

// Puts a phone's back key (Escape on a desktop) on the button it sits on: while the button is shown and
// can be used, a press of the key presses it.
class BackKeyButton : public Behaviour {
public:
    void Update() override;
};
