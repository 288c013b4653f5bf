#pragma once
#include "engine/core/Behaviour.h"

// Keeps a plane's engine note at the stored sound volume, so the settings panel's volume reaches it.
class EngineSoundVolume : public Behaviour {
public:
    void Update() override;
};
