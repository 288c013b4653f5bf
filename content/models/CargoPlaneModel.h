#pragma once
#include "content/models/ModelParts.h"
#include "content/models/PlaneColors.h"

// A four-engine turboprop freighter, about 30 m long and 39 m across: high straight wing, upswept tail
// over a loading ramp, gear in side fairings. Four spinning parts, "propeller1" to "propeller4" from
// left to right. Primary: the body; secondary: the tail and the belly line; accent: the spinners and
// the propeller tips.
ModelParts BuildCargoPlane(const PlaneColors& colors);
PlaneColors CargoPlaneColors();
