/*
 * Fills the menu's panel roots by passing each one that is set to its own builder, with the game
 * data and the close or answer actions that builder needs; a null root is skipped, so a menu may
 * have fewer panels.
 */
#include "content/scenes/MetaPanelsBuilder.h"

#include "content/scenes/AchievementsPanelBuilder.h"
#include "content/scenes/DailyRewardPanelBuilder.h"
#include "content/scenes/QuitPanelBuilder.h"
#include "content/scenes/RatingPanelBuilder.h"

void MetaPanelsBuilder::Build(const Roots& roots, const Actions& actions, const GameData& data) {
    if (roots.dailyReward) DailyRewardPanelBuilder::Build(roots.dailyReward, data, actions.closeDailyReward);
    if (roots.achievements)
        AchievementsPanelBuilder::Build(roots.achievements, roots.achievementsButton, data,
                                        actions.closeAchievements);
    if (roots.rateUs) RatingPanelBuilder::Build(roots.rateUs, data);
    if (roots.quit) QuitPanelBuilder::Build(roots.quit, data, actions.quit, actions.stay);
}
