#pragma once
#include "engine/core/Behaviour.h"

// On every coin pick-up (a trigger volume with the coin's chime on an audio source): the player's plane
// takes it, the HUD shows "+1", the level counts it and the coin disappears at once.
class CoinCollection : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override;
};
