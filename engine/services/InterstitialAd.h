#pragma once
#include "engine/services/FullScreenAd.h"

// A full-screen ad shown at a break in the game flow.
class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};
