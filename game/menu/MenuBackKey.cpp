/*
 * Turns a press of Escape into one call on whatever is on top of the menu. Back tests the covers
 * and panels from the topmost down, and the first one showing takes the press, so the order of the
 * tests has to follow the order in which the panels overlap.
 */
#include "game/menu/MenuBackKey.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "game/ads/AdsManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PopUpManager.h"
#include "game/menu/Rating.h"
#include "game/menu/Settings.h"

namespace {

// An unset reference counts as hidden, and so does a panel that is active itself under an inactive
// parent.
bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void MenuBackKey::Update() {
    if (Input::GetKeyDown("Escape")) Back();
}

void MenuBackKey::Back() {
    MenuManager* menu = MenuManager::instance.get();
    if (!menu || Shown(menu->loadingPanel)) return;
    if (AdsManager* ads = AdsManager::instance.get(); ads && Shown(ads->LoadingAdPanel)) return;
    // Top first: the notices over everything, then the dialogs, then the panels under them.
    if (PopUpManager* popUp = PopUpManager::instance.get(); popUp && Shown(popUp->popUpPanel)) {
        // The pop-up has two ways back; whether its daily reward close button is showing decides
        // which one applies.
        if (Shown(popUp->CloseButtonDailyReward))
            popUp->BackFromPopUp2();
        else
            popUp->BackFromPopUp();
        return;
    }
    if (Shown(menu->EnoughCoinsPanel)) return menu->CloseEnoughcoinpanel();
    if (Shown(menu->buyConfirmPanel)) return menu->CancelBuyPlane();
    if (Shown(menu->ExternalLinkpanel)) return menu->CloseExternalLinkPanel();
    if (Shown(menu->quitPanel)) return menu->BackFromQuitPanel();
    if (Shown(menu->rateUsPanel)) {
        if (Rating::instance)
            Rating::instance->CloseRateUsDirect();
        else
            menu->BackFromRateUs();
        return;
    }
    // Store and settings close through the Settings component when there is one, otherwise through
    // the menu's own handlers.
    Settings* settings = Settings::instance.get();
    if (Shown(menu->storePanel))
        return settings ? settings->BackFromStorePanel() : menu->BackFromStorePanel();
    if (Shown(menu->settingsPanel))
        return settings ? settings->BackFromSettingPanel() : menu->BackFromSettingPanel();
    if (Shown(menu->dailyRewardPanel)) return menu->BackFromDailyRewardsPanel();
    if (Shown(menu->acheivementPanel)) return menu->BackFromAcheivementPanel();
    if (Shown(menu->planeSelectionPanel)) return menu->BackFromPlaneSelectionPanel();
    if (Shown(menu->levelSelectionPanel)) return menu->BackFromLevelSelectionPanel();
    if (Shown(menu->menuPanel)) menu->ShowQuitPanel();
}
