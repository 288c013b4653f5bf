#pragma once
#include <cstdint>

#include "engine/render/Mesh.h"

// Soft translucent clouds made of a few flattened low-poly puffs, brighter on top, greyer underneath.
// The same seed gives the same cloud. Origin at the middle of its base.
Mesh BuildCloud(uint32_t seed);  // about 150 to 250 m long
// Many clouds scattered over a square `areaSize` across, their bases between the two heights.
Mesh BuildCloudField(uint32_t seed, int count, float areaSize, float minHeight, float maxHeight);
