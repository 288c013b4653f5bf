#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class SceneRefs;
class Text;

// The reward notices of both scenes: one message panel with a heading, a message and one of two close
// buttons, and the new-achievement banner that slides in and out.
class PopUpManager : public Behaviour {
public:
    Ref<Text> heading;
    Ref<Text> message;
    Ref<GameObject> popUpPanel;
    Ref<GameObject> CloseButtonSimple;
    Ref<GameObject> CloseButtonDailyReward;
    // Carries the tween clips "movedown" (played as it shows) and "moveup" (played before it hides).
    Ref<GameObject> achievementUnlocked;
    static inline Ref<PopUpManager> instance;

    // The notices' words, set by the builder from the game's texts.
    std::string congratulationText;
    std::string doubledText;
    std::string unlockedText;
    std::string trialText;
    std::string planeRewardText;
    std::string coinsRewardText;  // "{amount}" stands for the coins given
    std::string rewindText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DeclareSceneRefs(SceneRefs& refs) const override;

    void Reward2x();
    void UnlockPlane();
    void TryThisPlane();
    void ClaimPlaneReward();
    void ClaimReward(int amount);
    void RewindReward();

    // Closes at once.
    void BackFromPopUp();
    // Closes once the interstitial of location 13 is over.
    void BackFromPopUp2();
    void AdterAdDailyReward();

    void NewAchievementUnlocked();

private:
    void ShowMessage(const std::string& text, bool withInterstitialClose);
    Routine PlayAchievementPopUpAnim();
};
