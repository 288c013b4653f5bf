#pragma once
#include "engine/render/Mesh.h"

// The jet the player hunts with missiles: a dark red delta with canards and twin canted fins, about
// 15 m long, so it reads as "not ours" at a glance. Nose towards -Z.
Mesh BuildEnemyJet();
