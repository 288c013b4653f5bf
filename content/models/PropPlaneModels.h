#pragma once
#include "content/models/ModelParts.h"
#include "content/models/PlaneColors.h"

// Single-engine propeller planes. Each has one spinning part, "propeller", on its nose.

// A low-wing aerobatic racer, about 7 m long and 7.6 m across, with wheel spats and a bubble canopy.
// Primary: the body; secondary: the cowling, stripes and tail; accent: spinner, wing tips, spats.
ModelParts BuildRacerPlane(const PlaneColors& colors);
PlaneColors RacerColors();

// A high-wing trainer, about 8 m long and 10 m across, with struts and fixed tricycle gear.
ModelParts BuildTrainerPlane(const PlaneColors& colors);
PlaneColors TrainerColors();
