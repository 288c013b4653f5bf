#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Button;
class GameObject;
class Text;

// The ten achievements of the menu, reached by progress through the levels and each claimed once for
// coins. Entry k of every list belongs to achievement k.
class Acheivement : public Behaviour {
public:
    std::vector<Ref<Button>> claimButtons;
    std::vector<Ref<GameObject>> claimed;  // each achievement's claimed mark
    std::vector<Ref<Text>> rewardsText;
    std::vector<int> rewardsValue;      // coins
    Ref<GameObject> acheivementbutton;  // the menu's achievements button, with its shine

    // Achievement k is reached once the furthest unlocked level is at least this (not in index order).
    static constexpr std::array<int, 10> kLevelThresholds = {3, 14, 10, 21, 18, 20, 8, 11, 16, 19};

    void Start() override;
    void DeclareSceneRefs(SceneRefs& refs) const override;

    void CheckAchievementToBeClaimed();
    void CheckAcheivements();
    void ClaimRewards(int i);
};
