#pragma once
#include "engine/render/Mesh.h"

// A fuel tanker truck about 10 m long: a red cab, a white tank with a red band, six wheels and a hose
// reel at the back. Facing -Z, origin on the ground under its middle.
Mesh BuildFuelTruck();
