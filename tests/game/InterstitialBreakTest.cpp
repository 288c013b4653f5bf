/*
 * Checks that a caller's own flow goes on exactly once after an interstitial break, and is dropped
 * if the caller is gone. The device is set offline, so the ad flow ends without an ad. Show either
 * runs the continuation at once or, when an ads manager exists, hands it over until the wait is
 * done.
 */
#include <gtest/gtest.h>

#include "content/data/GameTexts.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InterstitialBreak.h"

namespace {

// A panel's owner that goes on with its own flow after the interstitial.
class PanelOwner : public Behaviour {
public:
    void Close() { ++closed; }
    int closed = 0;
};

class InterstitialBreakTest : public ::testing::Test {
protected:
    void SetUp() override { Application::SetInternetReachability(NetworkReachability::NotReachable); }
    void MakeAdsManager() {
        Runtime::BuildScope scope(rt);
        ads = ServicesBuilder::BuildAdsManager(GameTexts{}, {});
    }
    Runtime rt;
    AdsManager* ads = nullptr;
    // Declared after rt, because members are built in order and the runtime has to exist before
    // the object.
    PanelOwner* owner = GameObject::Create("Owner")->AddComponent<PanelOwner>();
    static constexpr InterstitialBreak::Wait kWait{.hasCustomLoading = false, .loadingTime = 4.0f};
};

TEST_F(InterstitialBreakTest, WithoutAnAdsManagerTheFlowGoesOnAtOnce) {
    InterstitialBreak::Show(owner, AdLocation::BackFromSettings, kWait, &PanelOwner::Close);
    EXPECT_EQ(owner->closed, 1);
    rt.RunFor(1.0);
    EXPECT_EQ(owner->closed, 1);
}

TEST_F(InterstitialBreakTest, TheFlowGoesOnOnceAfterTheAdFlowWhileItsOwnerExists) {
    MakeAdsManager();
    InterstitialBreak::Show(owner, AdLocation::BackFromSettings, kWait, &PanelOwner::Close);
    EXPECT_EQ(owner->closed, 0);  // not before the wait
    EXPECT_TRUE(ads->interstitialBusy());
    rt.RunFor(0.5);
    EXPECT_EQ(owner->closed, 1);
    rt.RunFor(5.0);
    EXPECT_EQ(owner->closed, 1);
    EXPECT_FALSE(ads->interstitialBusy());
}

TEST_F(InterstitialBreakTest, AnOwnerGoneBeforeTheAdFlowEndsIsNotCalledAndTheManagerIsFreeAgain) {
    MakeAdsManager();
    bool ran = false;
    // Notes the call in a local flag, since the owner and its counter are gone by the time of the
    // check.
    InterstitialBreak::Show(owner, AdLocation::Pause, kWait, [&ran](PanelOwner&) { ran = true; });
    Destroy(owner->gameObject());
    rt.RunFor(0.5);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(ads->interstitialBusy());
}

}  // namespace
