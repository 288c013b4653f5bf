#pragma once
#include "engine/render/Mesh.h"

// A homing missile, 3 m long, white with a red nose band, cross fins at the tail and small canards
// at the front, the nozzle glowing. Nose towards -Z, origin at its middle.
Mesh BuildMissile();
