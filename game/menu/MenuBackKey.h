#pragma once
#include "engine/core/Behaviour.h"

// The phone's back key in the hangar (Escape on a desktop): it closes the panel on top, through the
// same handler as that panel's own back or close button, and on the main menu opens the quit panel.
// While a loading or ad cover holds the screen it does nothing.
class MenuBackKey : public Behaviour {
public:
    void Update() override;
    // What one press of the back key does now.
    static void Back();
};
