#pragma once
#include "engine/core/Behaviour.h"

// On every coin pick-up: counts the coin for the level. Still to come with the mission mechanics: the
// pick-up itself.
class CoinCollection : public Behaviour {};
