#pragma once
#include "content/models/ModelParts.h"
#include "content/models/PlaneColors.h"

// A light utility helicopter, about 12 m long with an 11 m rotor, on skids. Spinning parts:
// "mainRotor" (about +Y) and "tailRotor" (about +X, on the right of the boom). Primary: the cabin and
// boom; secondary: the belly band and the engine cowling; accent: the tail fin and the skids.
ModelParts BuildHelicopter(const PlaneColors& colors);
PlaneColors HelicopterColors();
