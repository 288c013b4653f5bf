/*
 * Sets up the hangar menu, turns its cameras, keeps the coin labels in step with the stored
 * balance, opens and closes the panels and starts the flight. Several close handlers don't hide
 * their panel themselves: they start an interstitial break and hand it the method that hides the
 * panel and, where opening swapped the side banners for the MREC ad, swaps them back. StartGame
 * and ShowLoadingPanel use the same break from coroutines, with loadingPanel already up. Banner
 * and MREC calls are skipped when there is no AdsManager.
 */
#include "game/menu/MenuManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InterstitialBreak.h"
#include "game/foundation/Coins.h"
#include "game/foundation/MusicManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundManager.h"
#include "game/menu/Settings.h"

namespace {
// How fast both hangar views circle the plane, whichever is live.
constexpr float kHangarTurnDegreesPerSecond = 7.0f;
constexpr InterstitialBreak::Wait kPanelCloseAd{.hasCustomLoading = false, .loadingTime = 4.0f};
constexpr InterstitialBreak::Wait kPanelCloseAdLong{.hasCustomLoading = false, .loadingTime = 6.0f};
// For the breaks started by StartGameDelay and ShowLoadingPanel, which have put loadingPanel up
// themselves beforehand.
constexpr InterstitialBreak::Wait kBehindLoadingPanelAd{.hasCustomLoading = true, .loadingTime = 6.0f};
}  // namespace

// The order matters: the settings and store panels are taken over first, and the first plane is
// stored as unlocked before the lock checks and the selection run, so even a player with empty
// storage owns a plane by then.
void MenuManager::Awake() {
    Time::timeScale = 1.0f;
    // The settings component outlives the scene: the menu works on its two panels.
    if (auto* settings = FindObjectOfType<Settings>()) {
        settingsPanel = settings->settingsPanel;
        storePanel = settings->storePanel;
    }
    if (MusicManager::instance) MusicManager::instance->PlayMainMenuSound();
    instance = this;
    ResetAllPlanesUnlockedByReward();
    Prefs::SetInt(PrefKeys::PlaneUnlocked(0), 1);
    UpdateCoins();
    CheckLevelLock();
    PlaneLockChecking();
    PlaneSelection(Prefs::GetInt(PrefKeys::PlaneSelected));
    if (AdsManager::instance) {
        AdsManager::instance->ShowRightBanner();
        AdsManager::instance->ShowLeftBanner();
    }
    cam->priority = 0;
    // The menu opens on the main view, so MenuCamera gets the higher priority and the selection
    // camera the lower.
    MenuCamera->priority = 1;
}

// Each entry is named after its field, and list items carry their index: the third plane's model
// is "planesButton[2].model". Renaming a field's entry here changes the name its reference is
// declared under.
void MenuManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("menuPanel", menuPanel);
    refs.Add("settingsPanel", settingsPanel);
    refs.Add("storePanel", storePanel);
    refs.Add("quitPanel", quitPanel);
    refs.Add("rateUsPanel", rateUsPanel);
    refs.Add("dailyRewardPanel", dailyRewardPanel);
    refs.Add("acheivementPanel", acheivementPanel);
    refs.Add("levelSelectionPanel", levelSelectionPanel);
    refs.Add("planeSelectionPanel", planeSelectionPanel);
    refs.Add("loadingPanel", loadingPanel);
    refs.Add("ExternalLinkpanel", ExternalLinkpanel);
    refs.Add("coinText", coinText);
    refs.Add("cam", cam);
    refs.Add("MenuCamera", MenuCamera);
    for (size_t i = 0; i < planesButton.size(); ++i) {
        const std::string entry = "planesButton[" + std::to_string(i) + "].";
        refs.Add(entry + "model", planesButton[i].model);
        refs.Add(entry + "planeButton", planesButton[i].planeButton);
        refs.Add(entry + "focusMark", planesButton[i].focusMark);
    }
    refs.Add("planesButtonContainer", planesButtonContainer);
    refs.Add("DummyPlanesParent", DummyPlanesParent);
    refs.Add("planePriceText", planePriceText);
    refs.Add("lockPanel", lockPanel);
    refs.Add("planeTrailButton", planeTrailButton);
    refs.Add("buyButton", buyButton);
    refs.Add("startGameButton", startGameButton);
    refs.Add("EnoughCoinsPanel", EnoughCoinsPanel);
    refs.Add("buyConfirmPanel", buyConfirmPanel);
    refs.Add("buyConfirmQuestion", buyConfirmQuestion);
    refs.Add("acceleration", acceleration);
    refs.Add("braking", braking);
    refs.Add("handling", handling);
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string entry = "levels[" + std::to_string(i) + "].";
        refs.Add(entry + "stars", levels[i].stars);
        refs.Add(entry + "emptyStars", levels[i].emptyStars);
        refs.Add(entry + "levelNoText", levels[i].levelNoText);
        refs.Add(entry + "lockIcon", levels[i].lockIcon);
        refs.Add(entry + "levelButton", levels[i].levelButton);
    }
    refs.Add("levelsButtonContainer", levelsButtonContainer);
    refs.Add("LevelStartButton", LevelStartButton);
    refs.Add("missionDescription", missionDescription);
}

void MenuManager::OnDestroy() {
    // Clears the shared reference only while it still points here, so a newer menu that has
    // already registered itself in Awake isn't unregistered by the old one going away.
    if (instance.get() == this) instance.reset();
}

void MenuManager::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.02 s
    // turns the view 0.14 degrees, and a full circle takes about 51 seconds. Both cameras get the
    // same step, so neither lags behind while the other is live.
    const float turn = kHangarTurnDegreesPerSecond * Time::deltaTime;
    if (cam) cam->xAxisValue += turn;
    if (MenuCamera) MenuCamera->xAxisValue += turn;
}

bool MenuManager::TouchGuardBlocks() {
    // One finger, or none as with the back key, passes; two or more block.
    return Input::touchCount() > 1;
}

void MenuManager::Click() {
    SoundManager::Click();
}

void MenuManager::ShowObject(const Ref<GameObject>& object, bool shown) {
    object->SetActive(shown);
}

// --- coins

void MenuManager::UpdateCoins() {
    // The labels show the stored balance as it is at this moment. Code that changes the stored
    // cash has to call this afterwards, or the old number stays on screen.
    const std::string balance = std::to_string(Prefs::GetInt(PrefKeys::Cash));
    for (const Ref<Text>& label : coinText)
        if (label) label->text = balance;
}

void MenuManager::AddCoins(int i) {
    // Paying comes first, because UpdateCoins reads the balance back from storage.
    Coins::Pay(i);
    UpdateCoins();
}

// --- panels

void MenuManager::ShowSettingPanel() {
    // The click sounds before the touch guard is asked, so a blocked press is still heard.
    // StartGame and BackFromRateUs ask the guard first and stay silent when blocked.
    Click();
    if (TouchGuardBlocks()) return;
    ShowObject(settingsPanel, true);
    if (AdsManager::instance) {
        AdsManager::instance->HideLeftBanner();
        AdsManager::instance->HideRightBanner();
        AdsManager::instance->ShowMREC();
    }
}

void MenuManager::BackFromSettingPanel() {
    Click();
    // The panel stays open during the ad break; BackFromSettingAfterBuffer closes it and brings
    // the side banners back.
    InterstitialBreak::Show(this, AdLocation::BackFromSettings, kPanelCloseAdLong,
                            &MenuManager::BackFromSettingAfterBuffer);
}

void MenuManager::BackFromSettingAfterBuffer() {
    ShowObject(settingsPanel, false);
    if (AdsManager::instance) {
        AdsManager::instance->ShowRightBanner();
        AdsManager::instance->ShowLeftBanner();
        AdsManager::instance->HideMREC();
    }
}

void MenuManager::ShowStorePanel() {
    Click();
    if (TouchGuardBlocks()) return;
    ShowObject(storePanel, true);
    if (AdsManager::instance) AdsManager::instance->HideMREC();
}

void MenuManager::BackFromStorePanel() {
    Click();
    // No ad break here: the store closes at once and the banners are left as they are.
    ShowObject(storePanel, false);
}

void MenuManager::ShowDailyRewardsPanel() {
    Click();
    if (TouchGuardBlocks()) return;
    ShowObject(dailyRewardPanel, true);
}

void MenuManager::BackFromDailyRewardsPanel() {
    Click();
    InterstitialBreak::Show(this, AdLocation::BackFromDailyRewards, kPanelCloseAd,
                            &MenuManager::AfterAdDailyReward);
}

void MenuManager::AfterAdDailyReward() {
    // Opening this panel didn't touch the banners, so there is nothing to bring back.
    ShowObject(dailyRewardPanel, false);
}

void MenuManager::ShowAcheivementPanel() {
    Click();
    if (TouchGuardBlocks()) return;
    ShowObject(acheivementPanel, true);
    if (AdsManager::instance) AdsManager::instance->HideMREC();
}

void MenuManager::BackFromAcheivementPanel() {
    Click();
    InterstitialBreak::Show(this, AdLocation::BackFromAchievements, kPanelCloseAd,
                            &MenuManager::AfterAdAchivemnetClose);
}

void MenuManager::AfterAdAchivemnetClose() {
    ShowObject(acheivementPanel, false);
}

void MenuManager::ShowQuitPanel() {
    Click();
    if (TouchGuardBlocks()) return;
    ShowObject(quitPanel, true);
    // The MREC takes the place of the side banners while the quit question is up;
    // QuitPanelDelayAfterBuffer reverses this.
    if (AdsManager::instance) {
        AdsManager::instance->ShowMREC();
        AdsManager::instance->HideLeftBanner();
        AdsManager::instance->HideRightBanner();
    }
}

void MenuManager::BackFromQuitPanel() {
    Click();
    InterstitialBreak::Show(this, AdLocation::BackFromQuit, kPanelCloseAd,
                            &MenuManager::QuitPanelDelayAfterBuffer);
}

void MenuManager::QuitPanelDelayAfterBuffer() {
    ShowObject(quitPanel, false);
    if (AdsManager::instance) {
        AdsManager::instance->HideMREC();
        AdsManager::instance->ShowRightBanner();
        AdsManager::instance->ShowLeftBanner();
    }
}

void MenuManager::QuitGame() {
    Click();
    // The game isn't ended here; leaving goes on in a scene of its own.
    Runtime::Current().LoadScene("QuitScene");
}

void MenuManager::ShowRateUSpanel() {
    Click();
    if (TouchGuardBlocks()) return;
    ShowObject(rateUsPanel, true);
    if (AdsManager::instance) {
        AdsManager::instance->HideLeftBanner();
        AdsManager::instance->HideRightBanner();
        AdsManager::instance->ShowMREC();
    }
}

void MenuManager::BackFromRateUs() {
    if (TouchGuardBlocks()) return;
    Click();
    // Closes directly, without an ad break, and reverses the banner swap of ShowRateUSpanel.
    ShowObject(rateUsPanel, false);
    if (AdsManager::instance) {
        AdsManager::instance->ShowLeftBanner();
        AdsManager::instance->ShowRightBanner();
        AdsManager::instance->HideMREC();
    }
}

void MenuManager::ShowPrivacyPolicy() {
    Click();
    if (TouchGuardBlocks()) return;
    // Both flags are written, so a choice left over from an earlier, cancelled question can't
    // decide where GoToLink leads.
    GoToMoreGame = false;
    GoToPrivacy = true;
    ShowExternalLinkPanel();
}

void MenuManager::ShowMoreGames() {
    Click();
    if (TouchGuardBlocks()) return;
    GoToMoreGame = true;
    GoToPrivacy = false;
    ShowExternalLinkPanel();
}

void MenuManager::ShowExternalLinkPanel() {
    ShowObject(ExternalLinkpanel, true);
}

void MenuManager::GoToLink() {
    // The flags say which opener raised the question. They are cleared before leaving, so one
    // confirmation is used once; with neither set, the panel just closes.
    if (GoToMoreGame) {
        GoToMoreGame = GoToPrivacy = false;
        if (AdsManager::instance) AdsManager::instance->MoreGames();
    } else if (GoToPrivacy) {
        GoToMoreGame = GoToPrivacy = false;
        if (AdsManager::instance) AdsManager::instance->PrivacyPolicy();
    }
    CloseExternalLinkPanel();
}

void MenuManager::CloseExternalLinkPanel() {
    Click();
    ShowObject(ExternalLinkpanel, false);
}

// --- starting a flight

void MenuManager::StartGame() {
    if (TouchGuardBlocks()) return;
    Click();
    // Reopening level selection puts the level back on the furthest one while the plane panel keeps the
    // pick of before: the flight starts only with a plane that may fly the level that starts. Otherwise
    // the plane panel is set up again for that level.
    if (!StoredPlaneMayFlyStoredLevel()) {
        // The stored level is an index from 0, so the log adds 1: index 4 is reported as level 5.
        const int level = Prefs::GetInt(PrefKeys::LevelSelected);
        Log::Info("MenuManager", "the selected plane may not fly level " + std::to_string(level + 1) +
                                     "; its planes are offered again");
        SelectLevel(level);
        return;
    }
    StartCoroutine(StartGameDelay());
}

bool MenuManager::StoredPlaneMayFlyStoredLevel() const {
    const int plane = Prefs::GetInt(PrefKeys::PlaneSelected);
    const int level = Prefs::GetInt(PrefKeys::LevelSelected);
    // Stored indexes out of the lists are repaired where the progress is read, not judged here.
    if (plane < 0 || plane >= static_cast<int>(planesButton.size()) || level < 0 ||
        level >= static_cast<int>(levels.size()))
        return true;
    // A plane on trial passes before ownership and type are looked at, so it may fly a level of
    // any type.
    if (Prefs::GetInt(PrefKeys::PlaneTrialer(plane)) == 1) return true;
    if (Prefs::GetInt(PrefKeys::PlaneUnlocked(plane)) != 1) return false;
    const planeTypes needed = levels[static_cast<size_t>(level)].currentType;
    const planeTypes type = planesButton[static_cast<size_t>(plane)].currentType;
    // A Normal level takes every type but Helicopter, while any other level takes only its own: a
    // Helicopter level refuses a Normal plane.
    return needed == planeTypes::Normal ? type != planeTypes::Helicopter : type == needed;
}

Routine MenuManager::StartGameDelay() {
    // Besides covering the menu, the visible loading panel makes MenuBackKey ignore the back key,
    // so no panel can be closed that way during the wait.
    ShowObject(loadingPanel, true);
    co_await WaitForSeconds(5);
    InterstitialBreak::Show(this, AdLocation::StartGame, kBehindLoadingPanelAd,
                            &MenuManager::StartGameDelayAfterBuffer);
}

void MenuManager::StartGameDelayAfterBuffer() {
    // Runs only after StartGame has checked the stored plane, a check that reads the trial flag.
    ResetAllPlanesUnlockedByReward();
    Runtime::Current().LoadScene("MainGame");
}

// Opens a panel from behind the loading cover in steps: cover and MREC up, one frame's wait, the
// ad break, two more seconds, then the panel.
Routine MenuManager::ShowLoadingPanel(Ref<GameObject> panel) {
    ShowObject(loadingPanel, true);
    if (AdsManager::instance) {
        AdsManager::instance->ShowMREC();
        AdsManager::instance->HideLeftBanner();
        AdsManager::instance->HideRightBanner();
    }
    // Lets the current frame finish with the loading panel in it before the break starts.
    co_await EndOfFrame();
    // The lambda holds its own copy of panel, because this coroutine and its parameter may be gone
    // by the time the break calls back.
    InterstitialBreak::Show(
        this, AdLocation::MenuLoadingPanel, kBehindLoadingPanelAd,
        [panel](MenuManager& menu) { menu.FunctionalityCalledAfterShowLoadingPanel(panel); });
}

void MenuManager::FunctionalityCalledAfterShowLoadingPanel(Ref<GameObject> panel) {
    // The break calls back into a plain function, so the remaining wait needs a new coroutine.
    StartCoroutine(CallingFunctionalityAfterShowLoadingPanel(std::move(panel)));
}

Routine MenuManager::CallingFunctionalityAfterShowLoadingPanel(Ref<GameObject> panel) {
    co_await WaitForSecondsRealtime(2);
    // Without a panel to open, the loading panel stays up. The banners below are switched back
    // either way.
    if (panel) {
        ShowObject(loadingPanel, false);
        panel->SetActive(true);
    }
    if (AdsManager::instance) {
        AdsManager::instance->HideMREC();
        AdsManager::instance->ShowRightBanner();
        AdsManager::instance->ShowLeftBanner();
    }
}
