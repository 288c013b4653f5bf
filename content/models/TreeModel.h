#pragma once
#include <cstdint>

#include "engine/render/Mesh.h"

class Terrain;

// Trees, origin at the foot of the trunk (sunk a little so they sit on slopes).
Mesh BuildPineTree();   // about 11 m: a trunk and three stacked cones
Mesh BuildRoundTree();  // about 8 m: a trunk and a crown of two lumpy blobs

// Woods scattered over a terrain in clusters: only on dry, gentle, open ground, never on its flat
// areas (the airfield and the city). One mesh for all of them, in the terrain's world space.
Mesh BuildForest(const Terrain& terrain, uint32_t seed = 11, int clusters = 70);
