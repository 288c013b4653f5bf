/*
 * Repaints the achievement rows on each late update from the stored level progress and the claim
 * buttons' interactable flags, which it reads but does not change. Empty references are skipped,
 * so a row may lack a text, a button or a lip.
 */
#include "game/menu/AchievementProgress.h"

#include <algorithm>

#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/PrefKeys.h"
#include "game/menu/Acheivement.h"

namespace {
// Replaces the first occurrence only; a format without the field stays as it is.
void Fill(std::string& text, const std::string& field, int value) {
    if (const size_t at = text.find(field); at != std::string::npos)
        text.replace(at, field.size(), std::to_string(value));
}
}  // namespace

void AchievementProgress::LateUpdate() {
    // "LevelLocked" counts the levels completed: the next one to fly is its index.
    const int completed = std::max(0, Prefs::GetInt(PrefKeys::LevelLocked));
    for (size_t k = 0; k < progressTexts.size() && k < Acheivement::kLevelThresholds.size(); ++k) {
        if (!progressTexts[k]) continue;
        const int goal = Acheivement::kLevelThresholds[k];
        std::string line = format;
        // Capped at the goal: with 12 levels completed and a goal of 10, the row reads 10 of 10.
        Fill(line, "{DONE}", std::min(completed, goal));
        Fill(line, "{GOAL}", goal);
        progressTexts[k]->text = line;
    }
    for (size_t k = 0; k < claimButtons.size(); ++k) {
        const Ref<Button>& claim = claimButtons[k];
        if (!claim) continue;
        if (claim->image()) claim->image()->color = claim->interactable ? claimableColor : notYetColor;
        if (k < claimLips.size() && claimLips[k])
            claimLips[k]->color = claim->interactable ? claimableLipColor : notYetLipColor;
    }
}
