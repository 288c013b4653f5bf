#pragma once
#include "engine/render/Mesh.h"

// A ground fire about 5 m across and 6 m tall: a scorched patch and tongues of flame, transparent.
// The renderer's particles add smoke and sparks on top; spraying it shrinks its object's scale.
// Origin at the centre of its base.
Mesh BuildFire();
