#pragma once
#include "engine/render/Mesh.h"

// The hangar menu's turntable: a low round stand 14 m across with a painted safety ring and chevrons.
// Origin at the middle of its foot; its top is kPlaneStandTop above it.
inline constexpr float kPlaneStandTop = 0.4f;
Mesh BuildPlaneStand();
// The ground around the menu's hangar: concrete apron before the door, grass beyond, a taxi line.
Mesh BuildHangarApron();
// A hanging work lamp: a shade and a bright glowing tube under it. Origin at the cable's top.
Mesh BuildHangarLamp();
