#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class SceneRefs;
class Text;

// The reward notices of both scenes: one message panel with a heading, a message and one of two close
// buttons, and the new-achievement banner.
class PopUpManager : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<Text> heading;
    Ref<Text> message;
    Ref<GameObject> popUpPanel;
    Ref<GameObject> CloseButtonSimple;
    Ref<GameObject> CloseButtonDailyReward;
    Ref<GameObject> achievementUnlocked;
    static inline Ref<PopUpManager> instance;

    void Awake() override;
    void OnDestroy() override;

    void Reward2x();
    void UnlockPlane();
    void TryThisPlane();
    void ClaimPlaneReward();
    void ClaimReward(int amount);
    void RewindReward();
    void NewAchievementUnlocked();
};
