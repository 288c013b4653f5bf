#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/foundation/planeTypes.h"
#include "game/menu/LevelsButton.h"
#include "game/menu/PlanesButtons.h"
#include "game/menu/SpriteLook.h"

class Button;
class FreeLookCamera;
class GameObject;
class Text;
class Tween;
class UiImage;

// The hangar menu's controller. Its work is split by role over three sources: MenuManager.cpp (creation,
// the turning cameras, coins and the panels), MenuManagerPlanes.cpp (plane selection and buying) and
// MenuManagerLevels.cpp (level selection and the plane pre-selection).
class MenuManager : public Behaviour {
public:
    // --- panels
    Ref<GameObject> menuPanel;
    Ref<GameObject> settingsPanel;
    Ref<GameObject> storePanel;
    Ref<GameObject> quitPanel;
    Ref<GameObject> rateUsPanel;
    Ref<GameObject> dailyRewardPanel;
    Ref<GameObject> acheivementPanel;
    Ref<GameObject> levelSelectionPanel;
    Ref<GameObject> planeSelectionPanel;
    Ref<GameObject> loadingPanel;
    Ref<GameObject> ExternalLinkpanel;
    std::vector<Ref<Text>> coinText;
    Ref<FreeLookCamera> cam;         // live in the level and plane selection
    Ref<FreeLookCamera> MenuCamera;  // live in the main menu
    bool GoToMoreGame = false;
    bool GoToPrivacy = false;
    static inline Ref<MenuManager> instance;

    // --- plane selection
    std::vector<PlanesButtons> planesButton;
    std::vector<Ref<GameObject>> planesButtonContainer;  // the 4 pages, 3 buttons each
    int planesContainerNo = 0;
    Ref<GameObject> DummyPlanesParent;
    Ref<Text> planePriceText;
    Ref<GameObject> lockPanel;
    Ref<GameObject> planeTrailButton;
    Ref<GameObject> buyButton;
    Ref<GameObject> startGameButton;
    Ref<GameObject> EnoughCoinsPanel;
    // The question asked before coins are spent: `buyQuestion` with {PLANE} and {PRICE} filled in.
    Ref<GameObject> buyConfirmPanel;
    Ref<Text> buyConfirmQuestion;
    std::string buyQuestion = "BUY {PLANE} FOR {PRICE}?";
    Ref<UiImage> acceleration;
    Ref<UiImage> braking;
    Ref<UiImage> handling;
    SpriteLook planeButtonSelected;
    SpriteLook planeButton;
    bool isPlaneSelected = false;

    // --- level selection
    std::vector<LevelsButton> levels;
    std::vector<Ref<GameObject>> levelsButtonContainer;  // the 8 pages
    int levelContainerNo = 0;
    int check = 0;
    bool Islevlselect = false;
    Ref<GameObject> LevelStartButton;
    SpriteLook selectedLevel;
    SpriteLook normalLevel;
    Ref<Text> missionDescription;  // typed out by the Text tween on its object

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void DeclareSceneRefs(SceneRefs& refs) const override;

    // --- coins
    void UpdateCoins();
    void AddCoins(int i);

    // --- panels
    void ShowSettingPanel();
    void BackFromSettingPanel();
    void BackFromSettingAfterBuffer();
    void ShowStorePanel();
    void BackFromStorePanel();
    void ShowDailyRewardsPanel();
    void BackFromDailyRewardsPanel();
    void AfterAdDailyReward();
    void ShowAcheivementPanel();
    void BackFromAcheivementPanel();
    void AfterAdAchivemnetClose();
    void ShowQuitPanel();
    void BackFromQuitPanel();
    void QuitPanelDelayAfterBuffer();
    void QuitGame();
    void ShowRateUSpanel();
    void BackFromRateUs();
    void ShowPrivacyPolicy();
    void ShowMoreGames();
    void ShowExternalLinkPanel();
    void GoToLink();
    void CloseExternalLinkPanel();
    void StartGame();
    void StartGameDelayAfterBuffer();
    void FunctionalityCalledAfterShowLoadingPanel(Ref<GameObject> panel);

    // --- plane selection
    void ShowPlaneSelectionPanel();
    void GotoPlaneSelection();
    void BackFromPlaneSelectionPanel();
    void MovePlanesContainerForward();
    void MovePlanesContainerBackward();
    void PlaneSelection(int i);
    void PlaneLockChecking();
    void ChangeSelectedPlaneSprite(int i);
    void BuyPlane(int i);
    // The buy button: asks once before spending (too few coins or an owned plane go as BuyPlane does).
    void AskToBuyPlane(int i);
    void ConfirmBuyPlane();
    void CancelBuyPlane();
    void CloseEnoughcoinpanel();
    void WatchAdToTryPlane(int i);
    void UnlockPlaneByReward(int i);
    void ResetAllPlanesUnlockedByReward();
    void UnlockRandomPlane();
    void CantUseAnyPlane();
    void GivePlaneUIButtons(planeTypes t);
    // Once a level is picked: the player's own plane goes on the stand when it may fly that level (else
    // the level's pre-selection stays), and the plane page holding it is shown.
    void FocusPlayersPlane();

    // --- level selection
    void CheckLevelLock();
    void ShowLevelSelectionPanel();
    void BackFromLevelSelectionPanel();
    void MoveLevelsContainerForward();
    void MoveLevelsContainerBackward();
    void SelectLevel(int a);
    void ChangeSprite(int j);
    // Shows level page `page` alone.
    void ShowLevelPage(int page);
    // After paging: the pick and the description go to the page shown.
    void FollowShownLevelPage();
    // The page of levelsButtonContainer holding level's button, or -1.
    int LevelPageOf(int level) const;

    // Menu handlers do nothing more while more than one finger is on the screen.
    static bool TouchGuardBlocks();

private:
    Routine StartGameDelay();
    Routine ShowLoadingPanel(Ref<GameObject> panel);
    Routine CallingFunctionalityAfterShowLoadingPanel(Ref<GameObject> panel);
    Routine UpdateDescriptionText(int levelNo);

    static void Click();
    static void ShowObject(const Ref<GameObject>& object, bool shown);
    bool PlaneOwned(int i) const;
    bool PlaneOnTrial(int i) const;
    void PreSelect(int i);
    // Whether the stored plane may fly the stored level: owned and of the level's type (any but a
    // helicopter on a Normal level), or on trial.
    bool StoredPlaneMayFlyStoredLevel() const;
    void ShowPlanePage(int page);

    // The listeners this menu put on the trial and buy buttons, so the next focus can take them off.
    uint64_t trialListener_ = 0;
    uint64_t buyListener_ = 0;
    int planeToBuy_ = -1;
    int planeInFocus_ = -1;  // the plane on the stand  // the plane the buy question is about
};
