#pragma once
#include <vector>

#include "game/menu/TimeFrame.h"

// The coin amounts that sit around the levels and the planes: what each of the ten achievements pays
// (in list order), how long the daily reward calendar waits between two claims, and what the coin store's
// rewarded video pays.
struct EconomyData {
    std::vector<int> achievementRewards;
    TimeFrame dailyRewardTimeFrame = TimeFrame::Hours;
    int dailyRewardTime = 0;
    int storeVideoCoins = 0;
};
