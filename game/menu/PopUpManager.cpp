#include "game/menu/PopUpManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/ui/Text.h"

void PopUpManager::Awake() {
    // The pop-ups of an unloaded scene no longer count: their Ref reads as empty.
    if (!instance) instance = this;
}

void PopUpManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void PopUpManager::Reward2x() {
    heading->text = "CONGRATULATION";
    message->text = "YOUR REWARD HAVE BEEN DOUBLED";
    popUpPanel->SetActive(true);
    CloseButtonDailyReward->SetActive(false);
    CloseButtonSimple->SetActive(true);
}

// The other pop-ups (texts, close buttons, the achievement banner) come with the menu's reward notices;
// until then those rewards are paid without a notice.
void PopUpManager::UnlockPlane() {}
void PopUpManager::TryThisPlane() {}
void PopUpManager::ClaimPlaneReward() {}
void PopUpManager::ClaimReward(int /*amount*/) {}
void PopUpManager::RewindReward() {}
void PopUpManager::NewAchievementUnlocked() {}

void PopUpManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("heading", heading);
    refs.Add("message", message);
    refs.Add("popUpPanel", popUpPanel);
    refs.Add("CloseButtonSimple", CloseButtonSimple);
    refs.Add("CloseButtonDailyReward", CloseButtonDailyReward);
    refs.Add("achievementUnlocked", achievementUnlocked);
}
