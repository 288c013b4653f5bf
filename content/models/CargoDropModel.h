#pragma once
#include "engine/render/Mesh.h"

// The supply drop. The box and its parachute share the box's origin (its centre), so both go on the
// same transform and the parachute can be shown and hidden on its own.
Mesh BuildCargoBox();   // a strapped 2 m crate
Mesh BuildParachute();  // a striped canopy about 9 m across, 8 m above the box, with its lines
