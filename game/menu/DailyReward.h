#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/menu/IndicatorType.h"
#include "game/menu/TimeFrame.h"

class Button;
class GameObject;

// The seven-day reward calendar of the menu. Each claim pays the day's reward (coins on days 1 to 6, a
// plane on day 7) and starts a waiting period on the device clock; the next day's reward is offered once
// the period is over. Missed days don't reset it: it moves on only when a reward is claimed.
class DailyReward : public Behaviour {
public:
    static constexpr int kDays = 7;
    static constexpr int kPlaneDay = 6;

    std::vector<Ref<GameObject>> collectedObjects;  // one collected mark per day (EnableObject display)
    std::vector<Ref<Button>> rewardButtons;         // one per day, in day order
    std::string activeSprite, claimedSprite, lockedSprite, nextToBeUnlockedSprite;
    glm::vec4 activeColor{1.0f}, claimedColor{1.0f}, lockedColor{1.0f}, nextToBeUnlockedColor{1.0f};
    Ref<GameObject> claimButton;
    Ref<GameObject> closeButton;
    Ref<GameObject> dailyRewardPanel;
    TimeFrame selectTimeFrame = TimeFrame::Hours;
    IndicatorType selectIndicatorType = IndicatorType::Sprite;
    int time = 0;  // the waiting period, in selectTimeFrame units
    int day = 0;   // the day index of the reward on offer, 0 to 6; 7 once the calendar is complete
    bool isRewardAvailable = false;
    bool useStreak = true;
    bool autoOpenIfAvailable = true;
    bool shiningSlideOnAvailable = false;
    static inline Ref<DailyReward> i;

    // Coins paid on days 1 to 6 (indices 0 to 5).
    static int CoinsOfDay(int dayIndex) { return 5000 * (dayIndex + 1); }

    void Start() override;
    void OnDestroy() override;
    void DeclareSceneRefs(SceneRefs& refs) const override;

    void CheckReward();
    bool CheckTimeDifference();
    // Seconds of the device clock until the waiting period from the last claim is over (0 once it is),
    // by the same whole-unit count CheckTimeDifference uses; none without a readable last claim.
    std::optional<int64_t> SecondsUntilNextReward() const;
    void GetDisplay();
    void ActivateReward();
    void ClaimReward();
    void SetUpTime(int nextDay);

    static void ShowDailyRewardPanel();
    static void HideDailyRewardPanel();
    void ClosePanel();
    void RewardPopupPanel();

private:
    Button* RewardButton(int index) const;
    void PaintSprite(int index, const std::string& sprite) const;
    void PaintColor(int index, glm::vec4 color) const;
    void SetPressable(int index, bool pressable) const;
};
