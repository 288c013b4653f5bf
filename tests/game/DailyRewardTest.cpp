#include "game/menu/DailyReward.h"

#include "engine/platform/DeviceClock.h"
#include "engine/ui/Text.h"
#include "game/menu/DailyRewardStatus.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "tests/game/MetaGameFixture.h"

namespace {

constexpr glm::vec4 kActive{1, 0.8f, 0.2f, 1}, kClaimed{0.2f, 0.8f, 0.3f, 1}, kLocked{0.3f, 0.3f, 0.3f, 1},
    kNext{0.2f, 0.4f, 0.9f, 1};

// The calendar pointers handed out here belong to objects in the running scene and are dead once
// Reload has destroyed them.
class DailyRewardTest : public MetaGameFixture {
protected:
    // A calendar as the menu scene holds one, waiting a day (24 whole hours) between claims.
    DailyReward* MakeCalendar(IndicatorType display = IndicatorType::Color) {
        GameObject* panel = Hidden("DailyRewardPanel", nullptr);
        GameObject* host = GameObject::Create("DailyReward");
        // The host stays inactive while the fields and buttons are filled in, so the calendar
        // comes alive at SetActive(true) below with its settings complete. The step after that
        // gives it a frame before a test looks.
        host->SetActive(false);
        auto* calendar = host->AddComponent<DailyReward>();
        calendar->dailyRewardPanel = panel;
        calendar->selectTimeFrame = TimeFrame::Hours;
        calendar->time = 24;
        calendar->selectIndicatorType = display;
        calendar->activeColor = kActive;
        calendar->claimedColor = kClaimed;
        calendar->lockedColor = kLocked;
        calendar->nextToBeUnlockedColor = kNext;
        calendar->activeSprite = "star";
        calendar->claimedSprite = "check";
        calendar->lockedSprite = "padlock";
        calendar->nextToBeUnlockedSprite = "arrow";
        // Button k stands for stored day k, so creation order must match day order.
        for (int k = 0; k < DailyReward::kDays; ++k) {
            GameObject* day = GameObject::Create("Day" + std::to_string(k), panel);
            auto* button = day->AddComponent<Button>();
            button->targetGraphic = day->AddComponent<UiImage>();
            calendar->rewardButtons.push_back(button);
        }
        host->SetActive(true);
        rt.Step(0.01);
        return calendar;
    }
    // The menu scene loaded again: a fresh calendar reads the stored day.
    DailyReward* Reload(DailyReward* old, IndicatorType display = IndicatorType::Color) {
        // The panel is not a child of the host, so both are destroyed; the day buttons go with the
        // panel. A frame passes before the rebuild, and the caller must use the returned pointer
        // from then on.
        Destroy(old->dailyRewardPanel.get());
        Destroy(old->gameObject());
        rt.Step(0.01);
        return MakeCalendar(display);
    }
    static glm::vec4 ColorOf(DailyReward* calendar, int k) {
        return calendar->rewardButtons[static_cast<size_t>(k)]->image()->color;
    }
    static std::string SpriteOf(DailyReward* calendar, int k) {
        return calendar->rewardButtons[static_cast<size_t>(k)]->image()->sprite;
    }
    // Expected to be 1 while a reward is on offer, and 0 after a claim or once the calendar is
    // complete.
    static int PressableCount(DailyReward* calendar) {
        int n = 0;
        for (auto& button : calendar->rewardButtons)
            n += button->interactable ? 1 : 0;
        return n;
    }
};

TEST_F(DailyRewardTest, AFirstRunOffersDayOneAtOnceAndPaysItOnce) {
    DailyReward* calendar = MakeCalendar();
    EXPECT_EQ(DailyReward::i.get(), calendar);
    EXPECT_TRUE(calendar->isRewardAvailable);
    EXPECT_TRUE(calendar->dailyRewardPanel->activeSelf());  // opened by itself
    EXPECT_EQ(ColorOf(calendar, 0), kActive);
    EXPECT_EQ(ColorOf(calendar, 1), kLocked);

    calendar->ClaimReward();
    EXPECT_EQ(Cash(), 5000);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::RewardDay), 1);
    EXPECT_EQ(Prefs::GetString(PrefKeys::LastClaim), std::to_string(kNewYear));
    EXPECT_FALSE(calendar->dailyRewardPanel->activeSelf());
    EXPECT_EQ(Message(), "YOU HAVE BEEN REWARDED 5000 COINS");
    // Coin rewards close with the daily-reward button; the plane in the seven-day test gets the
    // simple one.
    EXPECT_TRUE(popUp->CloseButtonDailyReward->activeSelf());
    EXPECT_FALSE(popUp->CloseButtonSimple->activeSelf());

    // Until the next load the claimed day shows as claimed and the stored day as next; nothing is pressable
    // and a second claim (a double tap, the panel opened again from the menu) pays nothing.
    EXPECT_EQ(ColorOf(calendar, 0), kClaimed);
    EXPECT_EQ(ColorOf(calendar, 1), kNext);
    EXPECT_EQ(PressableCount(calendar), 0);
    calendar->ClaimReward();
    DailyReward::ShowDailyRewardPanel();
    calendar->ClaimReward();
    EXPECT_EQ(Cash(), 5000);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::RewardDay), 1);

    // Nor does the next load within the waiting period.
    DeviceClock::Advance(3600);
    calendar = Reload(calendar);
    EXPECT_FALSE(calendar->isRewardAvailable);
    EXPECT_FALSE(calendar->dailyRewardPanel->activeSelf());
    calendar->ClaimReward();
    EXPECT_EQ(Cash(), 5000);
}

TEST_F(DailyRewardTest, TheWaitingPeriodComparesWholeUnitsAsTheCalendarAlwaysHas) {
    // claimedAt and now are absolute seconds, while time counts in the row's own unit.
    struct Case {
        TimeFrame frame;
        int time;
        int64_t claimedAt;
        int64_t now;
        bool over;
    };
    // So kNewYear is 10:00 UTC. At 22:59:59 the next day the clock hour is 22, only 23 hours on
    // from hour 23; one second later it is 23 and the difference reaches 24.
    const int64_t halfPastEleven = kNewYear + 13 * 3600 + 30 * 60;  // 23:30 UTC
    // In the minute rows a claim 30 s into minute 0 counts as minute 0: at 5:59 the difference is
    // 5, not more than 5, and at 6:00 it is 6, although only five and a half minutes have passed.
    const Case cases[] = {
        // Whole hours with >=: a claim at 23:30 is followed by the next reward at 23:00 the next day.
        {TimeFrame::Hours, 24, halfPastEleven, halfPastEleven + 23 * 3600 + 29 * 60 + 59, false},
        {TimeFrame::Hours, 24, halfPastEleven, halfPastEleven + 23 * 3600 + 30 * 60, true},
        {TimeFrame::Hours, 0, kNewYear, kNewYear, true},
        // Minutes and seconds with >: ten seconds are over from the eleventh on.
        {TimeFrame::Minutes, 5, kNewYear + 30, kNewYear + 5 * 60 + 59, false},
        {TimeFrame::Minutes, 5, kNewYear + 30, kNewYear + 6 * 60, true},
        {TimeFrame::Seconds, 10, kNewYear, kNewYear + 10, false},
        {TimeFrame::Seconds, 10, kNewYear, kNewYear + 11, true},
        // A clock set back before the claim waits; an unknown unit never ends.
        {TimeFrame::Seconds, 10, kNewYear, kNewYear - 86400, false},
        {static_cast<TimeFrame>(7), 0, kNewYear, kNewYear + 86400 * 30, false},
    };
    // One calendar serves every row, because CheckTimeDifference works from the fields, the stored
    // claim and the clock as they stand at the call.
    DailyReward* calendar = MakeCalendar();
    for (const Case& c : cases) {
        calendar->selectTimeFrame = c.frame;
        calendar->time = c.time;
        Prefs::SetString(PrefKeys::LastClaim, std::to_string(c.claimedAt));
        DeviceClock::Override(c.now);
        EXPECT_EQ(calendar->CheckTimeDifference(), c.over)
            << "unit " << static_cast<int>(c.frame) << ", wait " << c.time << ", " << c.now - c.claimedAt
            << " s after the claim";
    }
}

TEST_F(DailyRewardTest, ADamagedLastClaimOffersTheRewardAndTheClaimRepairsIt) {
    // Stored days count from 0, so 2 is the third day and the claim pays 5000 * 3 = 15000.
    Prefs::SetInt(PrefKeys::RewardDay, 2);
    Prefs::SetString(PrefKeys::LastClaim, "yesterday");
    DailyReward* calendar = MakeCalendar();
    EXPECT_TRUE(calendar->isRewardAvailable);
    calendar->ClaimReward();
    EXPECT_EQ(Cash(), 15000);
    EXPECT_EQ(Prefs::GetString(PrefKeys::LastClaim), std::to_string(kNewYear));
    Prefs::SetString(PrefKeys::LastClaim, "99999999999999999999999");  // beyond 64 bits
    EXPECT_TRUE(calendar->CheckTimeDifference());
    // This value still parses and so counts as a real claim time. The time now minus INT64_MAX is
    // a large negative number that fits in 64 bits and stays below the wait.
    Prefs::SetString(PrefKeys::LastClaim, std::to_string(INT64_MAX));
    EXPECT_FALSE(calendar->CheckTimeDifference());  // far in the future, and no overflow
}

TEST_F(DailyRewardTest, SevenDaysPayTheirCoinsThenAPlaneAndTheCompleteCalendarOffersNothing) {
    DailyReward* calendar = MakeCalendar(IndicatorType::Sprite);
    int expectedCash = 0;
    // The six coin days pay 5000, 10000 and so on up to 30000, 105000 in all. The seventh adds no
    // cash, so expectedCash stays as it is after this loop.
    for (int d = 0; d < 6; ++d) {
        ASSERT_TRUE(calendar->isRewardAvailable) << "day " << d;
        EXPECT_EQ(SpriteOf(calendar, d), "star");
        EXPECT_EQ(PressableCount(calendar), 1);
        EXPECT_TRUE(calendar->rewardButtons[static_cast<size_t>(d)]->interactable);
        calendar->ClaimReward();
        expectedCash += 5000 * (d + 1);
        EXPECT_EQ(Cash(), expectedCash);
        EXPECT_EQ(Message(), "YOU HAVE BEEN REWARDED " + std::to_string(5000 * (d + 1)) + " COINS");
        EXPECT_EQ(SpriteOf(calendar, d), "arrow");  // the claimed day reads as next until the reload
        DeviceClock::Advance(25 * 3600);
        calendar = Reload(calendar, IndicatorType::Sprite);
    }
    ASSERT_TRUE(calendar->isRewardAvailable);
    EXPECT_EQ(SpriteOf(calendar, 5), "check");
    calendar->ClaimReward();
    EXPECT_EQ(Cash(), expectedCash);
    EXPECT_EQ(Message(), "YOU HAVE BEEN REWARDED A PLANE");
    EXPECT_TRUE(popUp->CloseButtonSimple->activeSelf());
    // One past the last day index marks the calendar as complete; the reloads below must leave it
    // at 7.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::RewardDay), 7);

    // Complete: every day shows claimed, nothing opens, nothing can be claimed, days later too.
    for (int later = 0; later < 3; ++later) {
        DeviceClock::Advance(25 * 3600);
        calendar = Reload(calendar, IndicatorType::Sprite);
        EXPECT_FALSE(calendar->isRewardAvailable);
        EXPECT_FALSE(calendar->dailyRewardPanel->activeSelf());
        for (int d = 0; d < DailyReward::kDays; ++d)
            EXPECT_EQ(SpriteOf(calendar, d), "check");
        EXPECT_EQ(PressableCount(calendar), 0);
        calendar->ClaimReward();
        EXPECT_EQ(Prefs::GetInt(PrefKeys::RewardDay), 7);
    }
    EXPECT_EQ(Cash(), expectedCash);
}

TEST_F(DailyRewardTest, MissedDaysDoNotResetTheCalendar) {
    // The last claim is ten days old, yet the fourth day is still the one on offer: it pays 5000 *
    // 4 = 20000 and the stored day moves on by one.
    Prefs::SetInt(PrefKeys::RewardDay, 3);
    Prefs::SetString(PrefKeys::LastClaim, std::to_string(kNewYear - 10 * 86400));
    DailyReward* calendar = MakeCalendar();
    EXPECT_TRUE(calendar->isRewardAvailable);
    calendar->ClaimReward();
    EXPECT_EQ(Cash(), 20000);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::RewardDay), 4);
}

// After a claim the calendar says when the next reward comes, to the second, by the same whole-hour
// count that offers it; the day claimed carries its tick.
TEST_F(DailyRewardTest, AfterAClaimTheStatusCountsDownToTheHourTheNextRewardIsOffered) {
    DailyReward* calendar = MakeCalendar();
    GameObject* host = GameObject::Create("Status");
    auto* status = host->AddComponent<DailyRewardStatus>();
    status->calendar = calendar;
    for (int k = 0; k < DailyReward::kDays; ++k)
        status->claimedMarks.push_back(GameObject::Create("Tick" + std::to_string(k), host));
    status->nextIn = GameObject::Create("NextIn", host)->AddComponent<Text>();
    rt.Step(0.01);
    EXPECT_FALSE(status->nextIn->gameObject()->activeSelf()) << "a reward is on offer";
    EXPECT_FALSE(status->claimedMarks[0]->activeSelf());

    const int64_t claimedAt = DeviceClock::Now() - DeviceClock::Now() % 3600 + 47 * 60 + 20;  // hh:47:20
    DeviceClock::Override(claimedAt);
    calendar->ClaimReward();
    rt.Step(0.01);
    EXPECT_TRUE(status->claimedMarks[0]->activeSelf());
    EXPECT_FALSE(status->claimedMarks[1]->activeSelf());
    const struct {
        int64_t after;
        const char* shown;
    } cases[] = {
        {0, "NEXT IN 23:12:40"},  // the 24th whole hour after the claim's hour begins the next day's offer
        {1, "NEXT IN 23:12:39"},
        {23 * 3600 + 12 * 60 + 39, "NEXT IN 00:00:01"},
    };
    for (const auto& c : cases) {
        DeviceClock::Override(claimedAt + c.after);
        rt.Step(0.01);
        EXPECT_TRUE(status->nextIn->gameObject()->activeSelf()) << c.shown;
        EXPECT_EQ(status->nextIn->text, c.shown);
    }
    EXPECT_EQ(DailyRewardStatus::Clock(100 * 3600 + 61), "100:01:01");
}

}  // namespace
