#pragma once
#include <cstdint>

#include "engine/render/Mesh.h"

// City blocks on a street grid: towers near the middle, mid-rise and low buildings further out, a
// park here and there. The same seed gives the same city. Origin at the centre of the grid at street
// level; foundations reach 15 m down so the blocks can stand on uneven ground. Each block is
// `kCityBlockPitch` metres from the next (streets included).
inline constexpr float kCityBlockPitch = 90.0f;
Mesh BuildCityBlocks(uint32_t seed = 7, int blocksX = 6, int blocksZ = 6);
