#pragma once
#include "content/models/ModelParts.h"
#include "content/models/PlaneColors.h"

// A business jet, about 17 m long and 16.5 m across: low swept wing with winglets, two engines on the
// tail and a T-tail. Primary: the body; secondary: the cheat line and the tail; accent: the engine
// pods and the winglet tips. No spinning parts.
ModelParts BuildPrivateJet(const PlaneColors& colors);
PlaneColors PrivateJetColors();
