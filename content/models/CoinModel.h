#pragma once
#include "engine/render/Mesh.h"

// A pick-up coin: a thick gold disc 3 m across with a raised rim and a star on both faces, facing
// along Z (it spins about Y in the game). Origin at its centre.
Mesh BuildCoin();
