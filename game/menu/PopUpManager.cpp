#include "game/menu/PopUpManager.h"

// The pop-ups themselves (texts, close buttons, the achievement banner) come with the menu's reward
// notices; until then a reward is paid without a notice.
void PopUpManager::Reward2x() {}
void PopUpManager::UnlockPlane() {}
void PopUpManager::TryThisPlane() {}
void PopUpManager::ClaimPlaneReward() {}
void PopUpManager::ClaimReward(int /*amount*/) {}
void PopUpManager::RewindReward() {}
void PopUpManager::NewAchievementUnlocked() {}
