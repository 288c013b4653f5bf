#pragma once
#include "engine/core/Behaviour.h"

// The only component of "QuitScene": the game ends as soon as it starts, with the stored settings on
// the disk first.
class QuitManager : public Behaviour {
public:
    void Start() override;
};
