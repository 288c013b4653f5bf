/*
 * Runs the achievement list from two stored flags per entry, reached and claimed. Start wires the
 * claim buttons and then refreshes the list; a refresh first turns level progress into reached
 * flags and then updates the rows from the flags. A claim pays the coins, stores its flag and
 * refreshes again, so the row shows its claimed mark at once.
 */
#include "game/menu/Acheivement.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiShine.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PopUpManager.h"

void Acheivement::Start() {
    // The listeners hold this reference and test it, so a click that comes after the object is
    // gone does nothing.
    Ref<Acheivement> self = this;
    // rewardsText sets the number of rows; the other lists must be at least as long, or at()
    // throws.
    for (size_t k = 0; k < rewardsText.size(); ++k) {
        rewardsText[k]->text = std::to_string(rewardsValue.at(k));
        const int index = static_cast<int>(k);
        claimButtons.at(k)->onClick.AddListener([self, index] {
            if (self) self->ClaimRewards(index);
        });
        // Each row starts closed, so the refresh must come after this loop: it opens the reached
        // rows.
        claimButtons[k]->interactable = false;
        claimed.at(k)->SetActive(false);
    }
    CheckAcheivements();
}

void Acheivement::CheckAchievementToBeClaimed() {
    const int levelLocked = Prefs::GetInt(PrefKeys::LevelLocked);
    // Flags are set here and not cleared. With LevelLocked at 11, the thresholds 3, 10, 8 and 11
    // are met, which marks entries 0, 2, 6 and 7.
    for (size_t k = 0; k < kLevelThresholds.size(); ++k)
        if (levelLocked >= kLevelThresholds[k]) Prefs::SetInt(PrefKeys::Acheivement(static_cast<int>(k)), 1);
}

void Acheivement::CheckAcheivements() {
    CheckAchievementToBeClaimed();
    UiShine* shine = acheivementbutton ? acheivementbutton->GetComponent<UiShine>() : nullptr;
    for (size_t k = 0; k < claimButtons.size(); ++k) {
        const int index = static_cast<int>(k);
        const bool reached = Prefs::GetInt(PrefKeys::Acheivement(index)) == 1;
        // Set for each entry in turn: the shine ends up telling whether the last one is reached.
        if (shine) shine->SetEnabled(reached);
        if (reached) {
            claimButtons[k]->interactable = true;
            PopUpManager::instance->NewAchievementUnlocked();
        }
        if (Prefs::GetInt(PrefKeys::AcheivementClaimed(index)) == 1) {
            claimButtons[k]->gameObject()->SetActive(false);
            claimed.at(k)->SetActive(true);
        }
    }
}

void Acheivement::ClaimRewards(int i) {
    // Paid once, and only once reached: the stored flags decide, not what the button happened to show.
    if (Prefs::GetInt(PrefKeys::Acheivement(i)) != 1 || Prefs::GetInt(PrefKeys::AcheivementClaimed(i)) == 1)
        return;
    SoundManager::Click();
    MenuManager::instance->AddCoins(rewardsValue.at(static_cast<size_t>(i)));
    // Stored before the refresh, which reads this flag to hide the button and show the mark.
    Prefs::SetInt(PrefKeys::AcheivementClaimed(i), 1);
    CheckAcheivements();
    if (SoundManager::instance) SoundManager::instance->PlayLevelCompleteSound();
}

void Acheivement::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("claimButtons", claimButtons);
    refs.Add("claimed", claimed);
    refs.Add("rewardsText", rewardsText);
    refs.Add("acheivementbutton", acheivementbutton);
}
