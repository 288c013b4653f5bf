#pragma once
#include "engine/render/Mesh.h"

// The ring the player flies through: a bright translucent torus 24 m across with a thinner inner
// halo, standing upright with its opening facing along Z. Origin at its centre.
inline constexpr float kCheckpointRingRadius = 12.0f;
Mesh BuildCheckpointRing();
