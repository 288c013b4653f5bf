#pragma once
#include "engine/core/Behaviour.h"

// Clips its object's children to its rectangle: they draw, and take touches, only inside it (a list
// that scrolls, a minimap). The object's own graphics are not clipped.
class RectMask : public Behaviour {};
