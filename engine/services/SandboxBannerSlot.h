#pragma once
#include <string>

#include "engine/services/AdPosition.h"
#include "engine/services/AdSize.h"

// A banner or medium rectangle on screen: its corner, its size and its unit.
struct SandboxBannerSlot {
    AdPosition position = AdPosition::TopLeft;
    AdSize size;
    std::string adUnitId;
};
