#pragma once
#include "content/models/ModelParts.h"
#include "content/models/PlaneColors.h"

// A single-engine fighter, about 15 m long and 9.5 m across: a chin intake, a bubble canopy, cropped
// delta wings with wing-tip missiles, one fin. Primary: the body; secondary: the fin, the tailplanes
// and the intake lip; accent: stripes and the fin tip. No spinning parts.
ModelParts BuildFighterJet(const PlaneColors& colors);
PlaneColors FighterJetColors();
