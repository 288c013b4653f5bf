#pragma once
#include <string>

#include "engine/services/AdError.h"
#include "engine/services/AdPosition.h"
#include "engine/services/AdSize.h"
#include "engine/services/AdValue.h"
#include "engine/services/ServiceEvent.h"

// A banner or medium rectangle anchored at a screen position. As with the real SDK, a view is visible
// from creation: its ad appears as soon as it has loaded unless Hide was called. Each LoadAd sends a new
// ad request. Events arrive on the main thread; after Destroy no event comes.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual const std::string& adUnitId() const = 0;
    virtual AdSize size() const = 0;
    virtual AdPosition position() const = 0;

    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    ServiceEvent<> OnBannerAdLoaded;
    ServiceEvent<const AdError&> OnBannerAdLoadFailed;
    ServiceEvent<> OnAdClicked;
    ServiceEvent<const AdValue&> OnAdPaid;
};
