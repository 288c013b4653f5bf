/*
 * Refreshes the calendar's claimed marks and its countdown line once a frame: the marks from the
 * stored reward day, the countdown from the DailyReward it points to.
 */
#include "game/menu/DailyRewardStatus.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/menu/DailyReward.h"

// Hours aren't wrapped into days: 18760 s gives 05:12:40, and 360000 s gives 100:00:00.
std::string DailyRewardStatus::Clock(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void DailyRewardStatus::LateUpdate() {
    const int claimed = Prefs::GetInt(PrefKeys::RewardDay);
    for (size_t k = 0; k < claimedMarks.size(); ++k)
        if (claimedMarks[k]) claimedMarks[k]->SetActive(static_cast<int>(k) < claimed);
    if (!nextIn) return;
    std::optional<int64_t> wait;
    // An offered reward or a finished calendar leaves wait empty, which hides the line.
    if (calendar && !calendar->isRewardAvailable && calendar->day < DailyReward::kDays)
        wait = calendar->SecondsUntilNextReward();
    nextIn->gameObject()->SetActive(wait.has_value());
    if (!wait) return;
    std::string line = nextInFormat;
    // A format without {TIME} is shown as it stands.
    if (const size_t at = line.find("{TIME}"); at != std::string::npos) line.replace(at, 6, Clock(*wait));
    nextIn->text = line;
}
