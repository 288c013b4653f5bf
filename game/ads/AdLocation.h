#pragma once

// The places in the game flow that ask for an interstitial. The number is the place's entry in the remote
// allow list "adLocations" (entry 1 first), so the values never change.
enum class AdLocation : int {
    SplashOpensMenu = 1,
    BackFromQuit = 2,
    RateUsCloses = 3,
    BackFromSettings = 4,
    MenuLoadingPanel = 5,
    StartGame = 6,
    Pause = 7,
    LevelFailed = 8,
    EndingCutscene = 9,
    PlaneSelectionOpens = 10,
    BackFromStore = 11,
    BackFromAchievements = 12,
    BackFromDailyRewardPopUp = 13,
    BackFromDailyRewards = 14,
};

constexpr int AdLocationNumber(AdLocation where) {
    return static_cast<int>(where);
}
