#pragma once
#include <string>

#include "engine/services/AdError.h"
#include "engine/services/AdValue.h"
#include "engine/services/ServiceEvent.h"

// What interstitial, rewarded and app-open ads share: a loaded ad that can be shown once, and its events.
// Events arrive on the main thread. An ad may be dropped or destroyed from inside any of its own
// handlers; after Destroy no event comes.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    virtual const std::string& adUnitId() const = 0;
    // False once the ad has been shown, has expired or was destroyed.
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;

    ServiceEvent<> OnAdFullScreenContentOpened;
    ServiceEvent<> OnAdFullScreenContentClosed;
    ServiceEvent<const AdError&> OnAdFullScreenContentFailed;
    ServiceEvent<> OnAdClicked;
    ServiceEvent<const AdValue&> OnAdPaid;
    ServiceEvent<> OnAdImpressionRecorded;
};
