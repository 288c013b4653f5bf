/*
 * Builds the contents of the achievements panel and wires them to two components. Build lays out
 * the card first, then makes the Acheivement list beside the panel and an AchievementProgress on
 * the card, and last runs one pass per achievement. Each pass builds a row and appends its widgets
 * to the vectors of both components, so entry k of each vector filled here belongs to achievement
 * k. The place of a row on the card is worked out separately, from its goal. Texts and rewards
 * come from the game data.
 */
#include "content/scenes/AchievementsPanelBuilder.h"

#include "content/data/GameData.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShine.h"
#include "game/menu/Acheivement.h"
#include "game/menu/AchievementProgress.h"
#include "game/presentation/RefusedTapPulse.h"

namespace {

// Two columns of 760 with 30 between them take 1550, which leaves 30 on either side of the 1610
// wide card. A wider row needs a wider card.
constexpr glm::vec2 kRowSize{760.0f, 108.0f};
constexpr float kRowGap = 12.0f;

// Puts the level count into the goal text: with 12 levels, "Finish {levels}" becomes "Finish 12".
// Only the first slot is replaced, and a text without one comes back unchanged.
std::string Goal(const GameTexts& texts, int levels) {
    std::string goal = texts.Get("achievements.goal");
    const std::string slot = "{levels}";
    if (const auto at = goal.find(slot); at != std::string::npos)
        goal.replace(at, slot.size(), std::to_string(levels));
    return goal;
}

}  // namespace

// The panel must have the parent the list is to live under, because the list is made as the
// panel's sibling. The returned pointer is the component on that sibling.
Acheivement* AchievementsPanelBuilder::Build(GameObject* panel, GameObject* achievementsButton,
                                             const GameData& data, std::function<void()> close) {
    const GameTexts& texts = data.texts;
    GameObject* backdrop = UiKit::ModalBackdrop("Backdrop", panel, true);
    // Short enough to sit below the top banners, whatever the screen's shape.
    GameObject* card = UiKit::Panel("Card", backdrop, UiBox::Centered({1610.0f, 780.0f}, {0.0f, -40.0f}),
                                    UiTheme::panelSolid, UiTheme::radius);
    UiKit::Label("Title", card, UiBox::At({0.5f, 1.0f}, {0.0f, -60.0f}, {1200.0f, 100.0f}),
                 texts.Get("achievements.title"), UiTheme::titleSize, UiTheme::gold, TextAnchor::MiddleCenter,
                 true);
    UiKit::IconButton("CloseButton", card, UiBox::At({1.0f, 1.0f}, {-20.0f, -20.0f}, {110.0f, 110.0f}),
                      "cross", UiTheme::danger, std::move(close));

    // The list refreshes when the menu loads, so it lives on an object that is shown from the start.
    auto* list = SceneObjects::Empty("Acheivement", panel->parent())->AddComponent<Acheivement>();
    // The button is optional: without one there is no shine, and the list's button field is left
    // as it was.
    if (achievementsButton) {
        achievementsButton->AddComponent<UiShine>()->SetEnabled(false);
        list->acheivementbutton = achievementsButton;
    }
    auto* progress = card->AddComponent<AchievementProgress>();
    progress->format = texts.Get("achievements.progress");
    progress->claimableColor = UiTheme::good;
    progress->notYetColor = UiTheme::rewardLocked;
    progress->claimableLipColor = UiKit::LipColor(UiTheme::good);
    progress->notYetLipColor = UiKit::LipColor(UiTheme::rewardLocked);
    // k is the achievement's index in the thresholds, texts and rewards, not its place on the
    // card.
    for (int k = 0; k < 10; ++k) {
        // Listed by their goal, the nearest first, down the left column and then the right.
        int rank = 0;
        // The rank is the number of thresholds lower than this one, so the thresholds need no
        // sorting but must all differ: two equal ones would share a rank and their rows would
        // overlap.
        for (int other : Acheivement::kLevelThresholds)
            rank += other < Acheivement::kLevelThresholds[static_cast<size_t>(k)] ? 1 : 0;
        const int column = rank / 5;
        const int line = rank % 5;
        GameObject* row = UiKit::Panel(
            "Acheivement" + std::to_string(k), card,
            UiBox::At({0.5f, 1.0f},
                      {(column == 0 ? -1.0f : 1.0f) * (kRowSize.x / 2.0f + 15.0f),
                       -135.0f - static_cast<float>(line) * (kRowSize.y + kRowGap) - kRowSize.y / 2.0f},
                      kRowSize),
            UiTheme::panel, 20.0f);
        UiKit::Image(UiKit::Node("Badge", row, UiBox::At({0.0f, 0.5f}, {20.0f, 0.0f}, {70.0f, 70.0f})),
                     UiTheme::gold, 0.0f, "star");
        UiKit::Label("Title", row, UiBox::At({0.0f, 0.5f}, {105.0f, 20.0f}, {320.0f, 50.0f}),
                     texts.Get("achievement" + std::to_string(k)), UiTheme::smallSize * 1.15f, UiTheme::text,
                     TextAnchor::MiddleLeft, true)
            ->wrap = false;
        UiKit::Label("Goal", row, UiBox::At({0.0f, 0.5f}, {105.0f, -24.0f}, {320.0f, 40.0f}),
                     Goal(texts, Acheivement::kLevelThresholds[static_cast<size_t>(k)]), UiTheme::smallSize,
                     UiTheme::textDim, TextAnchor::MiddleLeft);
        UiKit::Image(UiKit::Node("Coin", row, UiBox::At({1.0f, 0.5f}, {-312.0f, 16.0f}, {40.0f, 40.0f})),
                     UiTheme::gold, 0.0f, "coin");
        Text* done =
            UiKit::Label("Progress", row, UiBox::At({1.0f, 0.5f}, {-178.0f, -26.0f}, {240.0f, 34.0f}), "",
                         UiTheme::smallSize * 0.8f, UiTheme::textDim, TextAnchor::MiddleRight, true);
        done->wrap = false;
        progress->progressTexts.push_back(done);
        Text* reward = UiKit::Label("Reward", row, UiBox::At({1.0f, 0.5f}, {-178.0f, 16.0f}, {110.0f, 50.0f}),
                                    "", UiTheme::bodySize, UiTheme::gold, TextAnchor::MiddleRight, true);
        reward->wrap = false;
        Button* claim =
            UiKit::TextButton("ClaimButton", row, UiBox::At({1.0f, 0.5f}, {-18.0f, 0.0f}, {150.0f, 86.0f}),
                              texts.Get("achievements.claim"), UiTheme::good, nullptr, 30.0f);
        progress->claimButtons.push_back(claim);
        // The lip is looked up by name, so the button made by TextButton must keep a child called
        // "Lip".
        progress->claimLips.push_back(claim->gameObject()->FindChild("Lip")->GetComponent<UiImage>());
        claim->disabledColor = glm::vec4(1.0f);  // the progress paints it grey until it can be claimed
        // A tap before it can be claimed makes the row's progress line say why.
        auto* refused = claim->gameObject()->AddComponent<RefusedTapPulse>();
        refused->control = claim;
        // The same text object that the progress component holds for this row.
        refused->reason = done;
        refused->flashColor = UiTheme::gold;
        // Takes the same box as the claim button, so the mark stands exactly where the button
        // does.
        GameObject* claimed =
            UiKit::Node("Claimed", row, UiBox::At({1.0f, 0.5f}, {-18.0f, 0.0f}, {150.0f, 86.0f}));
        UiKit::Image(UiKit::Node("Check", claimed, UiBox::At({0.0f, 0.5f}, {0.0f, 0.0f}, {32.0f, 32.0f})),
                     UiTheme::good, 0.0f, "check");
        UiKit::Label("Label", claimed, UiBox::At({1.0f, 0.5f}, {0.0f, 0.0f}, {116.0f, 50.0f}),
                     texts.Get("achievements.claimed"), UiTheme::smallSize * 0.9f, UiTheme::good,
                     TextAnchor::MiddleCenter, true)
            ->wrap = false;
        list->claimButtons.push_back(claim);
        list->claimed.push_back(claimed);
        list->rewardsText.push_back(reward);
        // Needs a reward for each of the ten achievements: at() throws when the economy data has
        // fewer.
        list->rewardsValue.push_back(data.economy.achievementRewards.at(static_cast<size_t>(k)));
    }
    return list;
}
