#pragma once
#include "engine/core/Behaviour.h"

// On the demo level's last checkpoint, beside its CheckPoint (and before it, so it acts first): when the
// player's plane flies through, the show pilot takes over and the demo copy flies on with its victory
// roll while the end cut-scene watches it.
class DemoFinale : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override;

private:
    bool played_ = false;
};
