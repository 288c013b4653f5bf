// The plane half of the menu: the plane pages, the plane in focus with its stats, start button or lock
// panel, buying with coins and trials by video.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InterstitialBreak.h"
#include "game/common/Required.h"
#include "game/foundation/PrefKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PageFlip.h"
#include "game/menu/PopUpManager.h"

namespace {
// A page of the plane panel holds this many plane buttons.
constexpr int kPlanesPerPage = 3;
}  // namespace

bool MenuManager::PlaneOwned(int i) const {
    return Prefs::GetInt(PrefKeys::PlaneUnlocked(i)) == 1;
}

// Trials have their own stored flag beside ownership, which lets ResetAllPlanesUnlockedByReward
// end them without touching bought planes.
bool MenuManager::PlaneOnTrial(int i) const {
    return Prefs::GetInt(PrefKeys::PlaneTrialer(i)) == 1;
}

// Makes sure a level is picked before the planes are shown, falling back to the newest open one,
// because SelectLevel is what sets the planes' canBeUse flags. GotoPlaneSelection then does the
// actual panel change as the continuation of the interstitial break.
void MenuManager::ShowPlaneSelectionPanel() {
    if (TouchGuardBlocks()) return;
    Click();
    if (!Islevlselect) SelectLevel(Prefs::GetInt(PrefKeys::LevelLocked));
    InterstitialBreak::Show(this, AdLocation::PlaneSelectionOpens,
                            {.hasCustomLoading = false, .loadingTime = 4.0f},
                            &MenuManager::GotoPlaneSelection);
}

void MenuManager::GotoPlaneSelection() {
    if (TouchGuardBlocks()) return;
    ShowObject(levelSelectionPanel, false);
    ShowObject(planeSelectionPanel, true);
}

void MenuManager::BackFromPlaneSelectionPanel() {
    Click();
    ShowObject(planeSelectionPanel, false);
    CantUseAnyPlane();
    if (!Islevlselect) SelectLevel(Prefs::GetInt(PrefKeys::LevelLocked));
    ShowObject(levelSelectionPanel, true);
    ShowObject(LevelStartButton, true);  // the level picked stays picked: on to the planes again
}

// Does not record the page: callers set planesContainerNo themselves, or the next forward or back
// would start from the old page.
void MenuManager::ShowPlanePage(int page) {
    PageFlip::ShowOnly(planesButtonContainer, page);
}

void MenuManager::MovePlanesContainerForward() {
    Click();
    const std::optional<int> next =
        PageFlip::Forward(planesContainerNo, static_cast<int>(planesButtonContainer.size()));
    if (!next) return;
    planesContainerNo = *next;
    ShowPlanePage(planesContainerNo);
}

void MenuManager::MovePlanesContainerBackward() {
    Click();
    planesContainerNo = PageFlip::Backward(planesContainerNo, static_cast<int>(planesButtonContainer.size()));
    ShowPlanePage(planesContainerNo);
}

// Puts plane i on the stand and sets the panel by three cases: owned, on trial, or locked. Only a
// plane that can be started is stored as PlaneSelected. An index outside the list throws from
// at(), which SelectLevel catches.
void MenuManager::PlaneSelection(int i) {
    Click();
    const PlanesButtons& plane = planesButton.at(static_cast<size_t>(i));
    acceleration->SetFillAmount(plane.acceleration);
    braking->SetFillAmount(plane.braking);
    handling->SetFillAmount(plane.handling);
    // An owned plane that may not fly the picked level can still be looked at, but the start
    // button is hidden and the stored plane and the selected button look stay with the earlier
    // choice.
    if (PlaneOwned(i)) {
        if (plane.canBeUse) {
            ShowObject(startGameButton, true);
            Prefs::SetInt(PrefKeys::PlaneSelected, i);
            ChangeSelectedPlaneSprite(i);
        } else {
            ShowObject(startGameButton, false);
        }
        ShowObject(lockPanel, false);
    } else if (PlaneOnTrial(i)) {
        ShowObject(startGameButton, true);
        Prefs::SetInt(PrefKeys::PlaneSelected, i);
        ChangeSelectedPlaneSprite(i);
        ShowObject(lockPanel, false);
    } else {
        planePriceText->text = std::to_string(plane.price);
        ShowObject(lockPanel, true);
        ShowObject(startGameButton, false);
        // The listeners hold a Ref and test it when tapped, so a tap after the menu has gone does
        // nothing.
        Ref<MenuManager> self = this;
        if (plane.canBeUse) {
            ShowObject(planeTrailButton, true);
            Button& trial = Required(planeTrailButton->GetComponent<Button>());
            // The button is shared by all planes, so the last plane's listener is removed first.
            // Otherwise looking at plane 2 and then plane 4 would make one tap ask for a trial of
            // both.
            trial.onClick.RemoveListener(trialListener_);
            trialListener_ = trial.onClick.AddListener([self, i] {
                if (self) self->WatchAdToTryPlane(i);
            });
        } else {
            ShowObject(planeTrailButton, false);
        }
        // The buy button is shared in the same way and needs the same exchange of listeners. It is
        // set up even when the plane may not fly the picked level, so such a plane can still be
        // bought.
        Button& buy = Required(buyButton->GetComponent<Button>());
        buy.onClick.RemoveListener(buyListener_);
        buyListener_ = buy.onClick.AddListener([self, i] {
            if (self) self->AskToBuyPlane(i);
        });
    }
    // All models and marks are switched off before one is switched on, which keeps a single plane
    // on the stand. The chosen plane must have a model, while its focus mark is optional.
    for (const PlanesButtons& each : planesButton) {
        if (each.model) each.model->SetActive(false);
        if (each.focusMark) each.focusMark->SetActive(false);
    }
    plane.model->SetActive(true);
    if (plane.focusMark) plane.focusMark->SetActive(true);
    planeInFocus_ = i;
    // Purchases and trials store their flag and then come through here, so this call is what
    // refreshes the lock marks after them.
    PlaneLockChecking();
}

// PreSelect has already put a plane in focus when SelectLevel calls this. If that plane was
// locked, PlaneSelected still holds the player's earlier choice, which takes the focus here when
// it may fly the level and is owned or on trial. Otherwise the pre-selected plane keeps it. The
// page holding the focused plane's button is then shown.
void MenuManager::FocusPlayersPlane() {
    const int mine = Prefs::GetInt(PrefKeys::PlaneSelected);
    if (mine >= 0 && mine < static_cast<int>(planesButton.size()) &&
        planesButton[static_cast<size_t>(mine)].canBeUse && (PlaneOwned(mine) || PlaneOnTrial(mine))) {
        PlaneSelection(mine);
        isPlaneSelected = true;
    }
    if (planeInFocus_ < 0 || planeInFocus_ >= static_cast<int>(planesButton.size())) return;
    const Ref<GameObject>& button = planesButton[static_cast<size_t>(planeInFocus_)].planeButton;
    for (int page = 0; button && page < static_cast<int>(planesButtonContainer.size()); ++page) {
        // Only a direct parent counts, which is how GivePlaneUIButtons attaches the buttons. A
        // button on no page leaves the shown page unchanged.
        if (button->parent() == planesButtonContainer[static_cast<size_t>(page)].get()) {
            planesContainerNo = page;
            ShowPlanePage(page);
        }
    }
}

// Works out each mark afresh from the stored flags, so it can be called after any change to them.
void MenuManager::PlaneLockChecking() {
    for (int i = 0; i < static_cast<int>(planesButton.size()); ++i) {
        const Ref<GameObject>& button = planesButton[static_cast<size_t>(i)].planeButton;
        if (!button) continue;
        if (GameObject* lockMark = button->GetChild(1))
            lockMark->SetActive(!PlaneOwned(i) && !PlaneOnTrial(i));
    }
}

void MenuManager::ChangeSelectedPlaneSprite(int i) {
    Click();
    // Each button is put back to the normal look and its tween run backwards, then the chosen one
    // alone is marked and played forward.
    for (const PlanesButtons& plane : planesButton) {
        if (!plane.planeButton) continue;
        if (auto* button = plane.planeButton->GetComponent<Button>()) planeButton.ApplyTo(button->image());
        Tweens::PlayBackwards(plane.planeButton.get());
    }
    GameObject* chosen = planesButton.at(static_cast<size_t>(i)).planeButton.get();
    if (!chosen) return;
    if (auto* button = chosen->GetComponent<Button>()) planeButtonSelected.ApplyTo(button->image());
    Tweens::PlayForward(chosen);
}

// Tests ownership and cash itself, whatever AskToBuyPlane found, because it also runs later from
// ConfirmBuyPlane.
void MenuManager::BuyPlane(int i) {
    if (TouchGuardBlocks()) return;
    Click();
    if (PlaneOwned(i)) return;
    const int price = planesButton.at(static_cast<size_t>(i)).price;
    const int cash = Prefs::GetInt(PrefKeys::Cash);
    // Exactly enough is accepted: 500 coins buy a plane priced 500 and leave 0.
    if (cash < price) {
        ShowObject(EnoughCoinsPanel, true);
        return;
    }
    Prefs::SetInt(PrefKeys::Cash, cash - price);
    UpdateCoins();
    Prefs::SetInt(PrefKeys::PlaneUnlocked(i), 1);
    // Runs after the ownership flag is stored, so PlaneSelection takes the owned branch and hides
    // the lock panel.
    PlaneSelection(i);
    if (PopUpManager::instance) PopUpManager::instance->UnlockPlane();
}

void MenuManager::AskToBuyPlane(int i) {
    if (TouchGuardBlocks()) return;
    const PlanesButtons& plane = planesButton.at(static_cast<size_t>(i));
    if (PlaneOwned(i) || Prefs::GetInt(PrefKeys::Cash) < plane.price || !buyConfirmPanel) {
        BuyPlane(i);  // nothing to ask: an owned plane, the not-enough-coins notice, or no question built
        return;
    }
    Click();
    // Remembers the plane while the question is open; ConfirmBuyPlane and CancelBuyPlane both
    // reset it to -1.
    planeToBuy_ = i;
    std::string question = buyQuestion;
    // Replaces the first occurrence of a field and leaves a text without it unchanged. For FALCON
    // at 500, "Buy {PLANE} for {PRICE}?" would become "Buy FALCON for 500?".
    auto fill = [&question](const std::string& field, const std::string& value) {
        if (const size_t at = question.find(field); at != std::string::npos)
            question.replace(at, field.size(), value);
    };
    fill("{PLANE}", plane.name);
    fill("{PRICE}", std::to_string(plane.price));
    if (buyConfirmQuestion) buyConfirmQuestion->text = question;
    ShowObject(buyConfirmPanel, true);
}

void MenuManager::ConfirmBuyPlane() {
    const int plane = planeToBuy_;
    // Cleared before the purchase, so a second confirm finds -1 and buys nothing.
    planeToBuy_ = -1;
    ShowObject(buyConfirmPanel, false);
    if (plane >= 0) BuyPlane(plane);
}

void MenuManager::CancelBuyPlane() {
    Click();
    planeToBuy_ = -1;
    ShowObject(buyConfirmPanel, false);
}

void MenuManager::CloseEnoughcoinpanel() {
    Click();
    ShowObject(EnoughCoinsPanel, false);
}

// Only asks for the video. The trial itself is stored in UnlockPlaneByReward.
void MenuManager::WatchAdToTryPlane(int i) {
    if (AdsManager::instance) AdsManager::instance->FetchAndCheckRewardedAd("Garage", i);
}

void MenuManager::UnlockPlaneByReward(int i) {
    // The flag must be stored before PlaneSelection, which then takes the trial branch: start
    // button shown, lock panel hidden and the plane stored as selected.
    Prefs::SetInt(PrefKeys::PlaneTrialer(i), 1);
    PlaneSelection(i);
    if (PopUpManager::instance) PopUpManager::instance->TryThisPlane();
}

void MenuManager::ResetAllPlanesUnlockedByReward() {
    for (int i = 0; i < static_cast<int>(planesButton.size()); ++i)
        Prefs::SetInt(PrefKeys::PlaneTrialer(i), 0);
}

void MenuManager::UnlockRandomPlane() {
    // Without planes there is no range to draw from: the bounds would be 0 and -1.
    if (planesButton.empty()) return;
    const int r = Random::Range(0, static_cast<int>(planesButton.size()) - 1);
    Prefs::SetInt(PrefKeys::PlaneUnlocked(r), 1);
    PlaneLockChecking();
}

// Clears both halves of the previous pick: which planes may fly, and the mark that stops PreSelect
// from choosing again.
void MenuManager::CantUseAnyPlane() {
    for (PlanesButtons& plane : planesButton)
        plane.canBeUse = false;
    isPlaneSelected = false;
}

// Deals the buttons out again so that planes of type t come first, each group in plane order. With
// 4 matching planes out of 9 and three pages, page 0 gets three matching, page 1 the fourth and
// two others, and page 2 the last three.
void MenuManager::GivePlaneUIButtons(planeTypes t) {
    // Every button is parked outside the pages first, because room() counts children and would
    // take the old buttons for filled places.
    for (const PlanesButtons& plane : planesButton)
        if (plane.planeButton) plane.planeButton->SetParent(DummyPlanesParent.get(), false);
    auto room = [this](int page) {
        GameObject* container = EntryAt(planesButtonContainer, page);
        return container && container->childCount() < kPlanesPerPage ? container : nullptr;
    };
    for (const PlanesButtons& plane : planesButton) {
        if (plane.currentType != t || !plane.planeButton) continue;
        GameObject* page = room(0);
        // Matching planes go only to the first two pages, six places in all. A button that finds
        // no room stays parked under DummyPlanesParent.
        if (!page) page = room(1);
        if (page) plane.planeButton->SetParent(page, false);
    }
    for (const PlanesButtons& plane : planesButton) {
        if (plane.currentType == t || !plane.planeButton) continue;
        for (int p = 0; p < static_cast<int>(planesButtonContainer.size()); ++p) {
            if (GameObject* page = room(p)) {
                plane.planeButton->SetParent(page, false);
                break;
            }
        }
    }
}
