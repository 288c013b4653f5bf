#pragma once
#include "engine/services/FullScreenAd.h"

// A full-screen ad shown when the player comes back to the app.
class AppOpenAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};
