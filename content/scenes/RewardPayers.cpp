/*
 * Registers one callback per reward kind, keyed by a string, and each callback finds its target
 * component only when it runs. The callbacks capture nothing, so none of them holds on to an
 * object of the scene that registered it. The integer names the plane for the two plane kinds and
 * is ignored by the rest.
 */
#include "content/scenes/RewardPayers.h"

#include "engine/core/Runtime.h"
#include "game/ads/AdsManager.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PopUpManager.h"
#include "game/menu/Settings.h"

void RewardPayers::RegisterStore(AdsManager& ads) {
    ads.RegisterRewardPayer("Store", [](int) {
        if (auto* settings = FindObjectOfType<Settings>()) settings->StorePanelRewardedForAdsManager();
    });
}

void RewardPayers::RegisterGarage(AdsManager& ads) {
    ads.RegisterRewardPayer("Garage", [](int plane) {
        if (MenuManager* menu = MenuManager::instance.get()) menu->UnlockPlaneByReward(plane);
    });
}

void RewardPayers::RegisterMainGame(AdsManager& ads) {
    ads.RegisterRewardPayer("2xReward", [](int) {
        if (auto* levelEnd = FindObjectOfType<LevelCompleteFailManager>())
            levelEnd->DoubleRewardForAdsManager();
    });
    ads.RegisterRewardPayer("LevelCompleteTrial", [](int plane) {
        if (auto* levelEnd = FindObjectOfType<LevelCompleteFailManager>())
            levelEnd->StartPlaneTrialPeriod(plane);
    });
    // The two lookups are independent, so either step still runs when the other's component is
    // absent.
    ads.RegisterRewardPayer("MainGame", [](int) {
        if (auto* game = FindObjectOfType<GameManager>()) game->GetBackToPreviousMain();
        if (auto* popUp = FindObjectOfType<PopUpManager>()) popUp->RewindReward();
    });
}
