#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class DailyReward;
class GameObject;
class Text;

// What the calendar says about itself while it is open: a tick on every day already claimed, and, while
// the next reward is still waiting, when it comes ("NEXT IN 05:12:40"), counted down every second.
class DailyRewardStatus : public Behaviour {
public:
    Ref<DailyReward> calendar;
    std::vector<Ref<GameObject>> claimedMarks;  // one per day, in day order
    Ref<Text> nextIn;
    std::string nextInFormat = "NEXT IN {TIME}";

    void LateUpdate() override;

    // "05:12:40": hours (two digits or more), minutes and seconds.
    static std::string Clock(int64_t seconds);
};
