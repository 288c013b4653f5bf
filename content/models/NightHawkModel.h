#pragma once
#include "content/models/ModelParts.h"
#include "content/models/PlaneColors.h"

// The night stealth jet: a faceted arrowhead about 20 m long and 13 m across, with a V tail and a
// serrated trailing edge, flat-shaded so every facet catches the light on its own.
// Primary: the facets; secondary: the V tail and the exhaust deck; accent: the small lights.
ModelParts BuildNightHawk(const PlaneColors& colors);
PlaneColors NightHawkColors();
