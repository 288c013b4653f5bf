/*
 * Runs the daily reward calendar. Start loads the stored day, CheckReward decides from the time of
 * the last claim whether that day's reward is due, and GetDisplay shows the result on the buttons.
 * ClaimReward pays only while isRewardAvailable is set, then stores the following day and the
 * current time, which starts the next waiting period. After a claim the day in memory therefore
 * lags behind the stored one, and some of the displays read both.
 */
#include "game/menu/DailyReward.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRefs.h"
#include "engine/platform/DeviceClock.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiShine.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PopUpManager.h"

namespace {

// a + b, or nullopt where it would not fit.
std::optional<int64_t> Sum(int64_t a, int64_t b) {
    int64_t sum = 0;
    // Signed overflow is undefined behaviour, so the builtin detects it. Callers then get no limit
    // at all rather than one wrapped into the distant past.
    if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
    return sum;
}

}  // namespace

void DailyReward::Start() {
    // The first calendar keeps the role; ShowDailyRewardPanel and HideDailyRewardPanel act on its
    // panel.
    if (!i) i = this;
    day = Prefs::GetInt(PrefKeys::RewardDay);
    CheckReward();
}

void DailyReward::OnDestroy() {
    if (i.get() == this) i.reset();
}

void DailyReward::CheckReward() {
    // The key is tested first: a player who has never claimed is offered the reward without any
    // waiting period.
    if (!Prefs::HasKey(PrefKeys::LastClaim) || CheckTimeDifference()) {
        if (day <= kPlaneDay) {
            isRewardAvailable = true;
            GetDisplay();
            if (autoOpenIfAvailable) dailyRewardPanel->SetActive(true);
            return;
        }
        // A complete calendar still paints itself: every day claimed, nothing to press.
    }
    isRewardAvailable = false;
    GetDisplay();
}

bool DailyReward::CheckTimeDifference() {
    const std::string stored = Prefs::GetString(PrefKeys::LastClaim);
    int64_t last = 0;
    // The whole text must be a number: "12x" stops before the end and is rejected, as is a value
    // too large for 64 bits.
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), last);
    if (error != std::errc() || end != stored.data() + stored.size()) {
        // Only a claim writes it, in decimal; a damaged value must not lock the calendar for good. The
        // next claim writes it afresh.
        Log::Warning("DailyReward", "the stored last claim '" + stored +
                                        "' is not a time in seconds; the waiting period counts as over");
        return true;
    }
    const int64_t now = DeviceClock::Now();
    const int64_t wait = time;
    std::optional<int64_t> limit;
    // Both times are cut to whole units before they are compared. With hours and a wait of 1, a
    // claim at second 7199 falls in hour 1, so the limit is hour 2, reached at second 7200.
    switch (selectTimeFrame) {
        case TimeFrame::Hours:
            // Whole-hour counts with >=: the period may end up to an hour early.
            limit = Sum(last / 3600, wait);
            return limit && now / 3600 >= *limit;
        case TimeFrame::Minutes:
            // The strict comparison keeps the wait from running short: with a wait of 1, a claim
            // at second 119 falls in minute 1, the limit is 2, and the period ends at minute 3,
            // second 180.
            limit = Sum(last / 60, wait);
            return limit && now / 60 > *limit;
        case TimeFrame::Seconds:
            limit = Sum(last, wait);
            return limit && now > *limit;
    }
    return false;
}

// Gives the time left until CheckTimeDifference turns true, so the two must keep the same rounding
// and comparisons. A missing or unreadable last claim gives nullopt, as does a limit that does not
// fit.
std::optional<int64_t> DailyReward::SecondsUntilNextReward() const {
    const std::string stored = Prefs::GetString(PrefKeys::LastClaim);
    int64_t last = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), last);
    if (stored.empty() || error != std::errc() || end != stored.data() + stored.size()) return std::nullopt;
    const int64_t unit = selectTimeFrame == TimeFrame::Hours     ? 3600
                         : selectTimeFrame == TimeFrame::Minutes ? 60
                                                                 : 1;
    // Hours are reached at the limit's hour; minutes and seconds only once past it.
    const int64_t past = selectTimeFrame == TimeFrame::Hours ? 0 : 1;
    // The first unit in which the wait is over. For a claim at second 119 with a wait of 1 minute
    // this is 1 + 1 + 1 = 3, and 3 * 60 gives second 180.
    const std::optional<int64_t> units = Sum(last / unit, static_cast<int64_t>(time) + past);
    // Dividing the maximum by the unit tests the multiplication below without performing it, so it
    // cannot overflow.
    if (!units || *units > std::numeric_limits<int64_t>::max() / unit) return std::nullopt;
    return std::max<int64_t>(0, *units * unit - DeviceClock::Now());
}

Button* DailyReward::RewardButton(int index) const {
    // A complete calendar addresses the day after the last one: there is no such button.
    if (index < 0 || index >= static_cast<int>(rewardButtons.size())) return nullptr;
    // May still be null when the slot itself is empty, so callers test the result in either case.
    return rewardButtons[static_cast<size_t>(index)].get();
}

void DailyReward::PaintSprite(int index, const std::string& sprite) const {
    if (Button* button = RewardButton(index))
        if (UiImage* image = button->image()) image->sprite = sprite;
}

void DailyReward::PaintColor(int index, glm::vec4 color) const {
    if (Button* button = RewardButton(index))
        if (UiImage* image = button->image()) image->color = color;
}

void DailyReward::SetPressable(int index, bool pressable) const {
    if (Button* button = RewardButton(index)) button->interactable = pressable;
}

void DailyReward::GetDisplay() {
    const int d = day;
    const int storedDay = Prefs::GetInt(PrefKeys::RewardDay);
    const int count = static_cast<int>(rewardButtons.size());
    switch (selectIndicatorType) {
        case IndicatorType::Sprite:
            // Painted in layers, later ones over earlier ones: all days locked, then the days
            // before the current one claimed, then the current day. With day 2 on offer, days 0
            // and 1 end up claimed and day 2 active.
            for (int k = 0; k < count; ++k)
                PaintSprite(k, lockedSprite);
            for (int k = 0; k < d && k < count; ++k)
                PaintSprite(k, claimedSprite);
            PaintSprite(d, isRewardAvailable ? activeSprite : nextToBeUnlockedSprite);
            break;
        case IndicatorType::Color:
            for (int k = 0; k < count; ++k)
                PaintColor(k, lockedColor);
            for (int k = 0; k < d && k < count; ++k)
                PaintColor(k, claimedColor);
            if (isRewardAvailable) {
                PaintColor(d, activeColor);
            } else {
                // Just after day 2 is claimed, the day in memory is still 2 and the stored one is
                // 3, so 2 turns claimed and 3 becomes the next. On a fresh load both are the same
                // day, and the second colour has to win, hence this order.
                PaintColor(d, claimedColor);
                PaintColor(storedDay, nextToBeUnlockedColor);
            }
            break;
        case IndicatorType::Interactible:
            for (int k = 0; k < count; ++k) {
                SetPressable(k, false);
                if (Button* button = RewardButton(k)) Tweens::Pause(button->gameObject());
            }
            if (isRewardAvailable) SetPressable(d, true);
            break;
        case IndicatorType::EnableObject:
            for (const Ref<GameObject>& mark : collectedObjects)
                if (mark) mark->SetActive(false);
            for (int k = 0; k < count; ++k)
                SetPressable(k, false);
            if (isRewardAvailable) SetPressable(d, true);
            // Counts by the stored day, so the mark of a day just claimed appears at once although
            // the day in memory has not moved.
            for (int k = 0; k < storedDay && k < static_cast<int>(collectedObjects.size()); ++k)
                if (collectedObjects[static_cast<size_t>(k)])
                    collectedObjects[static_cast<size_t>(k)]->SetActive(true);
            break;
    }
    // The Sprite and Color displays only paint: they also leave just the day on offer pressable, so that
    // nothing can be claimed while nothing is available.
    if (selectIndicatorType == IndicatorType::Sprite || selectIndicatorType == IndicatorType::Color) {
        for (int k = 0; k < count; ++k)
            SetPressable(k, isRewardAvailable && k == d);
    }
    if (claimButton)
        if (auto* claim = claimButton->GetComponent<Button>()) claim->interactable = isRewardAvailable;
    if (shiningSlideOnAvailable && d <= kPlaneDay) {
        for (int k = 0; k < count; ++k)
            if (Button* button = RewardButton(k))
                if (auto* shine = button->gameObject()->GetComponent<UiShine>())
                    shine->SetEnabled(isRewardAvailable && k == d);
    }
}

// Offers the current day without looking at the clock; a complete calendar has no day left to
// offer.
void DailyReward::ActivateReward() {
    if (day >= kDays) return;
    isRewardAvailable = true;
    GetDisplay();
}

void DailyReward::ClaimReward() {
    // A reward is paid once per waiting period, whatever button asked: a second tap, a stale button or the
    // complete calendar claims nothing.
    if (!isRewardAvailable) return;
    // Days before kPlaneDay pay coins; kPlaneDay itself unlocks a plane instead.
    if (day >= 0 && day < kPlaneDay) {
        SoundManager::Click();
        const int coins = CoinsOfDay(day);
        MenuManager::instance->AddCoins(coins);
        HideDailyRewardPanel();
        PopUpManager::instance->ClaimReward(coins);
    } else if (day == kPlaneDay) {
        SoundManager::Click();
        MenuManager::instance->UnlockRandomPlane();
        HideDailyRewardPanel();
        PopUpManager::instance->ClaimPlaneReward();
    }
    if (day <= kPlaneDay) {
        // Claiming day 2 stores 3. Claiming kPlaneDay stores the day after it, which CheckReward
        // takes as a complete calendar.
        SetUpTime(day + 1);
    } else if (day == kDays) {
        SetUpTime(kPlaneDay);
    }
    // The day in memory stays: the new stored day is read at the next menu load.
    isRewardAvailable = false;
    // Repaints last, because the display reads both the cleared flag and the day just stored.
    GetDisplay();
}

// Both keys are written together: the day says what comes next, the time says when. The time is
// stored as decimal seconds, the form CheckTimeDifference parses.
void DailyReward::SetUpTime(int nextDay) {
    Prefs::SetInt(PrefKeys::RewardDay, nextDay);
    Prefs::SetString(PrefKeys::LastClaim, std::to_string(DeviceClock::Now()));
}

void DailyReward::ShowDailyRewardPanel() {
    i->dailyRewardPanel->SetActive(true);
}

void DailyReward::HideDailyRewardPanel() {
    i->dailyRewardPanel->SetActive(false);
}

// Closes this object's own panel, whereas HideDailyRewardPanel closes the registered calendar's.
void DailyReward::ClosePanel() {
    dailyRewardPanel->SetActive(false);
}

void DailyReward::RewardPopupPanel() {
    dailyRewardPanel->SetActive(false);
}

void DailyReward::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("dailyRewardPanel", dailyRewardPanel);
    refs.Add("claimButton", claimButton);
    refs.Add("closeButton", closeButton);
    refs.Add("rewardButtons", rewardButtons);
    refs.Add("collectedObjects", collectedObjects);
}
