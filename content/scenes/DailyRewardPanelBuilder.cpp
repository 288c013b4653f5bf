/*
 * Builds the contents of the daily reward panel and connects them to the components that run it.
 * The DailyReward calendar is made before any button, because the claim action shared by the day
 * cards and the claim button calls it. The loop then makes one card per day and appends its button
 * to the calendar and its tick to DailyRewardStatus, both in day order, so the two vectors share
 * an index. The countdown label, claim button and close button follow, and the calendar is
 * returned once all its references are set.
 */
#include "content/scenes/DailyRewardPanelBuilder.h"

#include "content/data/GameData.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiShine.h"
#include "game/menu/DailyReward.h"
#include "game/menu/DailyRewardStatus.h"
#include "game/presentation/PressableCaption.h"

namespace {

// A day waits this many whole hours after a claim (whole-hour counts: it may end up to an hour early).

constexpr float kDayWidth = 190.0f;
// Wider than the other days. The whole row is 6 * 190 + 300 + 6 * 20 = 1560, which leaves 30 on
// either side of the 1620 wide card.
constexpr float kPlaneDayWidth = 300.0f;
constexpr float kDayHeight = 300.0f;
constexpr float kGap = 20.0f;

}  // namespace

// The panel must have a parent, since the calendar's own object is made under it, beside the
// panel.
DailyReward* DailyRewardPanelBuilder::Build(GameObject* panel, const GameData& data,
                                            std::function<void()> close) {
    const GameTexts& texts = data.texts;
    GameObject* backdrop = UiKit::ModalBackdrop("Backdrop", panel, true);
    GameObject* card = UiKit::Panel("Card", backdrop, UiBox::Centered({1620.0f, 820.0f}), UiTheme::panelSolid,
                                    UiTheme::radius);
    UiKit::Label("Title", card, UiBox::At({0.5f, 1.0f}, {0.0f, -80.0f}, {1200.0f, 110.0f}),
                 texts.Get("daily.title"), UiTheme::titleSize, UiTheme::gold, TextAnchor::MiddleCenter, true);
    UiKit::Label("Hint", card, UiBox::At({0.5f, 1.0f}, {0.0f, -172.0f}, {1500.0f, 60.0f}),
                 texts.Get("daily.hint"), UiTheme::bodySize, UiTheme::textDim);

    // On an object of its own that is shown from the start: the calendar checks the clock when the menu
    // loads, not when its panel first opens.
    auto* calendar = SceneObjects::Empty("DailyReward", panel->parent())->AddComponent<DailyReward>();
    Ref<DailyReward> self = calendar;
    // Carries no day number: whichever card is tapped, the same ClaimReward call is made, and the
    // calendar decides what it pays.
    auto claim = [self] { self->ClaimReward(); };
    calendar->dailyRewardPanel = panel;
    calendar->selectTimeFrame = data.economy.dailyRewardTimeFrame;
    calendar->time = data.economy.dailyRewardTime;
    calendar->selectIndicatorType = IndicatorType::Color;
    calendar->claimedColor = UiTheme::rewardClaimed;
    calendar->activeColor = UiTheme::rewardToday;
    calendar->nextToBeUnlockedColor = UiTheme::rewardNext;
    calendar->lockedColor = UiTheme::rewardLocked;
    calendar->shiningSlideOnAvailable = true;

    // Unlike the calendar, this sits on the card, inside the panel.
    auto* status = card->AddComponent<DailyRewardStatus>();
    status->calendar = calendar;
    // Counts six coin days, one plane day and the six gaps between them, so it holds for seven
    // days only. With another number of days the row would no longer be centred.
    const float rowWidth = 6.0f * kDayWidth + kPlaneDayWidth + 6.0f * kGap;
    // x is the left edge of the next card, measured from the card's middle. It starts at -780, so
    // day 1 is centred at -685 and day 2, 210 further on, at -475. Day 7 starts at 480 and ends at
    // 780.
    float x = -rowWidth / 2.0f;
    for (int d = 0; d < DailyReward::kDays; ++d) {
        // d counts from 0, while object names and captions use d + 1.
        const bool planeDay = d == DailyReward::kPlaneDay;
        const float width = planeDay ? kPlaneDayWidth : kDayWidth;
        GameObject* day = UiKit::Node("Day" + std::to_string(d + 1), card,
                                      UiBox::Centered({width, kDayHeight}, {x + width / 2.0f, 10.0f}));
        x += width + kGap;
        UiImage* face = UiKit::Image(day, UiTheme::rewardLocked, UiTheme::buttonRadius, {}, true);
        auto* button = day->AddComponent<Button>();
        // The button acts on the card's whole face, the image made just above.
        button->targetGraphic = face;
        button->onClick.AddPersistentListener(claim);
        day->AddComponent<UiShine>()->SetEnabled(false);
        UiKit::Label("Day", day, UiBox::At({0.5f, 1.0f}, {0.0f, -38.0f}, {width, 50.0f}),
                     texts.Get("daily.day") + " " + std::to_string(d + 1), UiTheme::bodySize, UiTheme::text,
                     TextAnchor::MiddleCenter, true);
        UiKit::Image(UiKit::Node("Icon", day, UiBox::Centered({110.0f, 110.0f}, {0.0f, 5.0f})),
                     planeDay ? UiTheme::text : UiTheme::gold, 0.0f, planeDay ? "plane" : "coin");
        // CoinsOfDay takes the index from 0 and is asked for coin days only; the plane day shows a
        // text instead.
        const std::string amount =
            planeDay ? texts.Get("daily.plane") : std::to_string(DailyReward::CoinsOfDay(d));
        UiKit::Label("Reward", day, UiBox::At({0.5f, 0.0f}, {0.0f, 42.0f}, {width, 56.0f}), amount,
                     UiTheme::headingSize, UiTheme::text, TextAnchor::MiddleCenter, true);
        calendar->rewardButtons.push_back(button);
        // Claimed: a green tick over the day's corner.
        GameObject* tick =
            UiKit::Node("Claimed", day, UiBox::At({1.0f, 1.0f}, {10.0f, 10.0f}, {70.0f, 70.0f}), false);
        UiKit::Image(tick, UiTheme::good, 0.0f, "circle");
        UiKit::Image(UiKit::Node("Check", tick, UiBox::Fill(14.0f)), UiTheme::text, 0.0f, "check");
        status->claimedMarks.push_back(tick);
    }
    Text* nextIn = UiKit::Label("NextIn", card, UiBox::At({0.5f, 0.0f}, {0.0f, 200.0f}, {1000.0f, 56.0f}), "",
                                UiTheme::headingSize * 0.85f, UiTheme::gold, TextAnchor::MiddleCenter, true);
    // Starts empty and hidden, and is handed to the status together with the format for its text.
    nextIn->gameObject()->SetActive(false);
    status->nextIn = nextIn;
    status->nextInFormat = texts.Get("daily.nextIn");

    Button* claimButton =
        UiKit::TextButton("ClaimButton", card, UiBox::At({0.5f, 0.0f}, {0.0f, 50.0f}, {440.0f, 120.0f}),
                          texts.Get("daily.claim"), UiTheme::good, claim);
    // The calendar takes the button's game object here, while the caption below needs the Button
    // itself.
    calendar->claimButton = claimButton->gameObject();
    claimButton->disabledColor = {0.45f, 0.45f, 0.45f, 0.8f};  // plainly grey while nothing is to claim
    auto* caption = claimButton->gameObject()->AddComponent<PressableCaption>();
    caption->button = claimButton;
    // Found by name, so the button made by TextButton must keep a child called "Label" with a Text
    // on it.
    caption->label = claimButton->gameObject()->FindChild("Label")->GetComponent<Text>();
    caption->pressableText = texts.Get("daily.claim");
    caption->blockedText = texts.Get("daily.claimed");
    // The close action is moved into this button, so it can't be used again after this call.
    Button* closeButton =
        UiKit::IconButton("CloseButton", card, UiBox::At({1.0f, 1.0f}, {-20.0f, -20.0f}, {110.0f, 110.0f}),
                          "cross", UiTheme::danger, std::move(close));
    calendar->closeButton = closeButton->gameObject();
    return calendar;
}
