/*
 * Drives the hangar menu as it is shipped, from stored settings through taps and handler calls to
 * the panels, buttons and settings that result. A test stores its progress, coins and planes first
 * and then calls Load, which opens the garage scene and fetches the menu from it. Stored settings,
 * time scale and network state outlive a single runtime, so the fixture puts them back around each
 * test, and tests that load several times clear the settings themselves between rounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FingerTap.h"
#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/GarageScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/planeTypes.h"
#include "game/menu/MenuManager.h"

namespace {

// Loaded once on the first call and then shared as const, so the tests do not read the data folder
// again for every scene.
std::shared_ptr<const GameData> ShippedData() {
    static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
    return data;
}

// An unset reference counts as not shown. The whole parent chain matters: an active object under a
// hidden panel is not shown either.
bool Shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

// The shipped hangar menu in a headless runtime, on the stored settings a test sets first, without
// internet (every ad call takes its no-ad path).
class MenuManagerTest : public ::testing::Test {
protected:
    // Settings are closed first so that nothing stored earlier leaks in, and the scenes are
    // registered here because Load asks for one by name.
    void SetUp() override {
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        RegisterGameScenes(rt, ShippedData());
        rt.Get<EventSystem>();
    }
    // The seven-day calendar complete, so its panel does not open over the menu.
    static void NoDailyReward() { Prefs::SetInt(PrefKeys::RewardDay, 7); }
    // These are global and not part of the runtime, so a paused or offline state would otherwise
    // carry over into the next test.
    void TearDown() override {
        Time::timeScale = 1.0f;
        Prefs::Close();
        Application::ResetToDefaults();
    }
    // Call it after the settings are stored, as the menu takes its state from them when it starts.
    // Calling it again replaces the scene, so scene and menu are fetched anew and pointers kept
    // from the previous load must not be used.
    void Load() {
        NoDailyReward();
        rt.LoadSceneNow("Garage");
        rt.Step(1.0 / 60);
        scene = GarageScene::Find();
        ASSERT_NE(scene, nullptr);
        menu = scene->menu.get();
    }
    // A finger's tap: the press is seen next frame, the lift the frame after.
    void Tap(const Ref<Button>& button) {
        std::string why;
        // A fatal check leaves only this helper and the calling test goes on. The reason from
        // FingerTap is printed to tell why the button could not be tapped.
        ASSERT_TRUE(FingerTap::Tap(*button, &why)) << why;
        rt.RunFrames(2);
    }
    // Both pointers go down and are not lifted, so the touch count is still two for whatever the
    // test calls next.
    void HoldTwoFingers() {
        InputSystem& input = rt.Get<InputSystem>();
        input.FeedPointer(0, {100.0f, 100.0f}, true);
        input.FeedPointer(1, {200.0f, 100.0f}, true);
        rt.Step(1.0 / 60);
        ASSERT_EQ(Input::touchCount(), 2);
    }
    // Opens level selection through its button and waits out the loading cover.
    void OpenLevelSelection() {
        Tap(scene->playButton);
        rt.RunFor(3.0);
        ASSERT_TRUE(Shown(menu->levelSelectionPanel));
    }
    const GameData& Data() const { return *ShippedData(); }
    // Returns the lowest index with that type, or -1 when there is none. Callers use the result as
    // an index directly, so they should ask only for types that the data holds.
    int FirstPlaneOf(planeTypes type) const {
        for (int i = 0; i < static_cast<int>(Data().planes.size()); ++i)
            if (Data().planes[i].type == type) return i;
        return -1;
    }
    // Gives -1 when no model is active and its index when exactly one is, so comparing the result
    // with a plane also checks that the stand is not empty.
    int ShownModel() const {
        int shown = -1;
        for (int i = 0; i < static_cast<int>(menu->planesButton.size()); ++i)
            if (menu->planesButton[i].model->activeSelf()) shown = shown < 0 ? i : -2;
        return shown;
    }

    Runtime rt;
    GarageScene* scene = nullptr;
    MenuManager* menu = nullptr;
};

TEST_F(MenuManagerTest, AFirstStartOwnsPlaneZeroShowsNoCoinsAndOnlyLevelOneOpen) {
    // Trials last for one flight, so this flag has to be back at 0 once the menu has loaded.
    Prefs::SetInt(PrefKeys::PlaneTrialer(3), 1);  // a trial left from the last flight
    Load();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneUnlocked(0)), 1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneTrialer(3)), 0);
    for (const Ref<Text>& label : menu->coinText)
        EXPECT_EQ(label->text, "0");
    EXPECT_EQ(ShownModel(), 0) << "the stored plane stands on the turntable";
    // The camera with the higher priority is the live one, so the menu starts on the hangar view.
    EXPECT_EQ(menu->MenuCamera->priority, 1);
    EXPECT_EQ(menu->cam->priority, 0);
    EXPECT_TRUE(Shown(menu->menuPanel));
}

TEST_F(MenuManagerTest, TheHangarTurnsAtSevenDegreesASecondUnderAnyPanel) {
    Load();
    menu->settingsPanel->SetActive(true);
    const float before = menu->MenuCamera->xAxisValue;
    rt.RunFor(2.0);
    // Two seconds at seven degrees make 14. The tolerance leaves room for a frame more or less at
    // either end.
    EXPECT_NEAR(menu->MenuCamera->xAxisValue - before, 14.0f, 0.3f);
}

// levelLocked is the stored progress: levels below that index are completed, the one at it is
// next, and those above are locked. The flags after it are the expected look of one button.
struct LevelStateCase {
    int levelLocked;
    int level;
    bool unlocked, number, lock, stars, emptyStars;
};

// Completed, next and locked levels after fresh progress, some progress and the last level opened.
const LevelStateCase kLevelStates[] = {
    {0, 0, true, true, false, false, true},   {0, 1, false, false, true, false, true},
    {0, 23, false, false, true, false, true}, {5, 4, true, true, false, true, false},
    {5, 5, true, true, false, false, true},   {5, 6, false, false, true, false, true},
    {23, 22, true, true, false, true, false}, {23, 23, true, true, false, false, true},
    {23, 0, true, true, false, true, false},
};

// With 5 stored, level 4 is open with stars, level 5 is open with empty stars, and level 6 shows
// the lock in place of its number. Stars and empty stars are never shown together.
TEST_F(MenuManagerTest, LevelButtonsShowCompletedNextAndLockedFromTheStoredProgress) {
    for (const LevelStateCase& c : kLevelStates) {
        SCOPED_TRACE("LevelLocked " + std::to_string(c.levelLocked) + ", level " + std::to_string(c.level));
        Prefs::SetInt(PrefKeys::LevelLocked, c.levelLocked);
        Load();
        const LevelsButton& level = menu->levels.at(static_cast<size_t>(c.level));
        EXPECT_EQ(level.isUnlocked, c.unlocked);
        EXPECT_EQ(level.levelButton->interactable, c.unlocked);
        EXPECT_EQ(level.levelNoText->activeSelf(), c.number);
        EXPECT_EQ(level.lockIcon->activeSelf(), c.lock);
        EXPECT_EQ(level.stars->activeSelf(), c.stars);
        EXPECT_EQ(level.emptyStars->activeSelf(), c.emptyStars);
    }
}

// Progress of 2 means levels 0 and 1 are done and 2 is next, so index 3 is the first locked one.
TEST_F(MenuManagerTest, ALockedLevelRefusesTheTapAndTheNextOneTakesIt) {
    Prefs::SetInt(PrefKeys::LevelLocked, 2);
    Load();
    OpenLevelSelection();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelSelected), 2) << "opening focuses the next level";
    std::string why;
    EXPECT_FALSE(FingerTap::Tap(*menu->levels[1 + 2].levelButton, &why)) << "level 4 is locked";
    EXPECT_TRUE(Shown(menu->LevelStartButton)) << "the focused next level goes on to the planes at once";
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelSelected), 2);
    // A completed level can be picked again. The choice moves from 2 back to 1, which shows that
    // the tap was taken and not just the focus kept.
    Tap(menu->levels[1].levelButton);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelSelected), 1);
    EXPECT_TRUE(Shown(menu->LevelStartButton));
    EXPECT_TRUE(menu->Islevlselect);
}

TEST_F(MenuManagerTest, TwoFingersOnTheScreenStopTheGuardedHandlers) {
    // Coins are stored so that the purchase below is not turned down for an empty balance.
    Prefs::SetInt(PrefKeys::Cash, 100000);
    Load();
    HoldTwoFingers();
    // The handlers are called directly, as a tap would not get through in this state. Each has to
    // check the touch count itself and return before it changes anything.
    menu->ShowLevelSelectionPanel();
    menu->ShowSettingPanel();
    menu->ShowQuitPanel();
    menu->BuyPlane(2);
    menu->ShowPlaneSelectionPanel();
    menu->StartGame();
    // Some panels and the flight itself open after a loading wait, so an immediate check could
    // miss a handler that had begun.
    rt.RunFor(6.0);
    EXPECT_TRUE(Shown(menu->menuPanel));
    EXPECT_FALSE(Shown(menu->settingsPanel));
    EXPECT_FALSE(Shown(menu->quitPanel));
    EXPECT_FALSE(Shown(menu->loadingPanel));
    EXPECT_FALSE(Shown(menu->planeSelectionPanel));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneUnlocked(2)), 0);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), 100000);
    EXPECT_EQ(rt.activeScene(), "Garage");
}

struct BuyCase {
    const char* name;
    int cashMinusPrice;  // the balance, relative to the plane's price
    bool owned;
    bool expectOwned;
    bool notice;
};

const BuyCase kBuyCases[] = {
    {"one coin short", -1, false, false, true},
    {"exactly the price", 0, false, true, false},
    {"more than the price", 500, false, true, false},
    {"already owned", 500, true, true, false},
};

TEST_F(MenuManagerTest, BuyingTakesThePriceOnlyWhenTheCoinsCoverIt) {
    constexpr int kPlane = 2;
    const int price = Data().planes[kPlane].price;
    for (const BuyCase& c : kBuyCases) {
        SCOPED_TRACE(c.name);
        // Clears the previous round. Without it the plane bought at exactly its price would
        // already be owned in the next case, and nothing would be charged.
        Prefs::Close();
        const int cash = price + c.cashMinusPrice;
        Prefs::SetInt(PrefKeys::Cash, cash);
        if (c.owned) Prefs::SetInt(PrefKeys::PlaneUnlocked(kPlane), 1);
        Load();
        menu->PlaneSelection(kPlane);
        menu->BuyPlane(kPlane);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneUnlocked(kPlane)) == 1, c.expectOwned);
        // The price is due only when the plane is owned after the call and was not before. Being a
        // coin short or owning it already leaves the balance whole.
        const int left = c.expectOwned && !c.owned ? cash - price : cash;
        EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), left);
        EXPECT_EQ(menu->coinText.front()->text, std::to_string(left));
        EXPECT_EQ(Shown(menu->EnoughCoinsPanel), c.notice);
    }
}

// The balance is exactly the price, so a charge on opening the question or on No would show up at
// once, and Yes must leave 0.
TEST_F(MenuManagerTest, TheBuyButtonAsksOnceWithThePlaneAndPriceAndOnlyYesSpendsTheCoins) {
    const int price = Data().planes[4].price;
    Prefs::SetInt(PrefKeys::Cash, price);
    Load();
    // Opened directly, without choosing a level, because the buy button has to be on screen before
    // a finger can reach it.
    menu->planeSelectionPanel->SetActive(true);
    menu->PlaneSelection(4);
    ASSERT_TRUE(Shown(menu->lockPanel));
    EXPECT_EQ(menu->planePriceText->text, std::to_string(price));
    Tap(scene->buyButton);
    ASSERT_TRUE(Shown(menu->buyConfirmPanel));
    EXPECT_EQ(menu->buyConfirmQuestion->text,
              "BUY " + Data().planes[4].name + " FOR " + std::to_string(price) + "?");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), price) << "nothing is spent before the answer";
    Tap(scene->buyConfirmNoButton);
    EXPECT_FALSE(Shown(menu->buyConfirmPanel));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneUnlocked(4)), 0);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), price);
    // Asking again after No shows that a refusal leaves the plane on offer.
    Tap(scene->buyButton);
    Tap(scene->buyConfirmYesButton);
    EXPECT_FALSE(Shown(menu->buyConfirmPanel));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneUnlocked(4)), 1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), 0);
    EXPECT_FALSE(Shown(menu->lockPanel));
}

// The planes have four pages, 0 to 3, and the levels eight, 0 to 7. Backward from 0 goes to the
// last page and forward from there returns to 0, with the page left behind hidden.
TEST_F(MenuManagerTest, PagesWrapAtTheirFixedEnds) {
    Load();
    menu->MovePlanesContainerBackward();
    EXPECT_EQ(menu->planesContainerNo, 3);
    EXPECT_TRUE(menu->planesButtonContainer[3]->activeSelf());
    EXPECT_FALSE(menu->planesButtonContainer[0]->activeSelf());
    menu->MovePlanesContainerForward();
    EXPECT_EQ(menu->planesContainerNo, 0);
    EXPECT_TRUE(menu->planesButtonContainer[0]->activeSelf());

    menu->MoveLevelsContainerBackward();
    EXPECT_EQ(menu->levelContainerNo, 7);
    EXPECT_TRUE(menu->levelsButtonContainer[7]->activeSelf());
    menu->MoveLevelsContainerForward();
    EXPECT_EQ(menu->levelContainerNo, 0);
    for (int i = 1; i < 8; ++i)
        EXPECT_FALSE(menu->levelsButtonContainer[i]->activeSelf());
}

// A panel holding fewer pages (a designer took one out) pages back from the first onto its own last
// page, not onto one it no longer has.
TEST_F(MenuManagerTest, PagingBackFromTheFirstPageLandsOnTheLastPageThePanelHolds) {
    // One page is taken off each list, so the last index has to come from the list's size: seven
    // level pages are left and back from 0 must land on 6.
    Load();
    menu->planesButtonContainer.pop_back();
    menu->levelsButtonContainer.pop_back();
    const int planePages = static_cast<int>(menu->planesButtonContainer.size());
    const int levelPages = static_cast<int>(menu->levelsButtonContainer.size());
    menu->MovePlanesContainerBackward();
    EXPECT_EQ(menu->planesContainerNo, planePages - 1);
    EXPECT_TRUE(menu->planesButtonContainer.back()->activeSelf());
    menu->MovePlanesContainerForward();
    EXPECT_EQ(menu->planesContainerNo, 0);

    menu->MoveLevelsContainerBackward();
    EXPECT_EQ(menu->levelContainerNo, levelPages - 1);
    EXPECT_TRUE(menu->levelsButtonContainer.back()->activeSelf());
    // Three levels share a page, so the first level on the last of seven pages is 3 times 6, or
    // 18, and must give page 6.
    EXPECT_EQ(menu->LevelPageOf(3 * (levelPages - 1)), levelPages - 1) << "a page holds its level buttons";
    menu->MoveLevelsContainerForward();
    EXPECT_EQ(menu->levelContainerNo, 0);
    EXPECT_TRUE(menu->levelsButtonContainer[0]->activeSelf());
}

// Every plane type the shipped levels ask for: who may fly it, who is put in focus, who leads the pages.
TEST_F(MenuManagerTest, PickingALevelPreSelectsTheFirstPlaneOfItsTypeAndOrdersThePages) {
    // Goes through the types by number, with Normal as the upper end. A type that no shipped level
    // asks for is skipped.
    for (int t = 0; t <= static_cast<int>(planeTypes::Normal); ++t) {
        const planeTypes type = static_cast<planeTypes>(t);
        int level = -1;
        for (int i = 0; i < static_cast<int>(Data().levels.size()) && level < 0; ++i)
            if (Data().levels[i].currentType == type) level = i;
        if (level < 0) continue;
        SCOPED_TRACE("a " + PlaneTypeName(type) + " level");
        Prefs::Close();
        // Stores progress up to the last level, so that every level may be picked whatever its
        // place in the list.
        Prefs::SetInt(PrefKeys::LevelLocked, 23);
        Load();
        menu->SelectLevel(level);
        EXPECT_TRUE(menu->isPlaneSelected);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelSelected), level);
        for (int i = 0; i < static_cast<int>(menu->planesButton.size()); ++i) {
            // A Normal level takes any plane but a helicopter. Every other type takes only its own
            // planes.
            const planeTypes planeType = Data().planes[i].type;
            const bool may =
                type == planeTypes::Normal ? planeType != planeTypes::Helicopter : planeType == type;
            EXPECT_EQ(menu->planesButton[i].canBeUse, may) << "plane " << i;
        }
        // The player's own plane, the starter racer, goes on the stand wherever it may fly the level.
        EXPECT_EQ(ShownModel(), menu->planesButton[0].canBeUse ? 0 : FirstPlaneOf(type));
        GameObject* firstPage = menu->planesButtonContainer[0].get();
        // Fatal, because the next line reads the first child and needs one to be there.
        ASSERT_GT(firstPage->childCount(), 0);
        EXPECT_EQ(firstPage->GetChild(0), menu->planesButton[FirstPlaneOf(type)].planeButton.get());
        // Putting the planes in a new order moves buttons between pages, so the total shows that
        // none was lost on the way.
        int placed = 0;
        for (const Ref<GameObject>& page : menu->planesButtonContainer)
            placed += page->childCount();
        EXPECT_EQ(placed, 12) << "twelve places for twelve planes";
    }
}

TEST_F(MenuManagerTest, AnOwnedPlaneThatMayFlyTheLevelIsStoredAndAnotherOnlyShown) {
    Prefs::SetInt(PrefKeys::PlaneSelected, 0);
    Load();
    menu->SelectLevel(0);  // Normal: the Racer may fly it
    menu->PlaneSelection(0);
    EXPECT_TRUE(menu->startGameButton->activeSelf());
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), 0);
    int helicopter = FirstPlaneOf(planeTypes::Helicopter);
    // Owning the helicopter rules out a missing purchase, so only its type can keep the start
    // button away. The stored choice then stays at plane 0.
    Prefs::SetInt(PrefKeys::PlaneUnlocked(helicopter), 1);
    menu->PlaneSelection(helicopter);
    EXPECT_FALSE(menu->startGameButton->activeSelf()) << "no helicopter on a Normal level";
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), 0);
    // A trial passes the type check that ownership did not: the fighter gets the start button on
    // this Normal level and is stored as the choice.
    menu->UnlockPlaneByReward(FirstPlaneOf(planeTypes::Fighter));
    EXPECT_TRUE(menu->startGameButton->activeSelf()) << "a plane on trial flies whatever the level";
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), FirstPlaneOf(planeTypes::Fighter));
}

// The night hawk's first level picked with the NIGHT HAWK, then level selection reopened: the
// level goes back to the furthest one, a Fighter level, while the plane panel still offers the night
// hawk. Starting checks the plane against the level that starts.
struct StartCheckCase {
    const char* what;
    bool ownsAFighter;
    bool nightHawkOnTrial;
    bool starts;
    int planeAfter;  // the stored plane after the first press of start, -1: the night hawk's
};

TEST_F(MenuManagerTest, StartingChecksThePlaneAgainstTheLevelThatStarts) {
    const int nightHawk = FirstPlaneOf(planeTypes::NightHawk);
    const int fighter = FirstPlaneOf(planeTypes::Fighter);
    int nightHawkLevel = -1, fighterLevel = -1;
    for (int i = 0; i < static_cast<int>(Data().levels.size()); ++i) {
        // Takes the first night hawk level but the last Fighter level that follows one, as the
        // second test has no stop. That order lets progress reach the Fighter level with the night
        // hawk level already open.
        if (Data().levels[i].currentType == planeTypes::NightHawk && nightHawkLevel < 0) nightHawkLevel = i;
        if (Data().levels[i].currentType == planeTypes::Fighter && nightHawkLevel >= 0) fighterLevel = i;
    }
    // One check covers both, because fighterLevel is set only after a night hawk level has been
    // found.
    ASSERT_GE(fighterLevel, 0);
    const std::vector<StartCheckCase> cases = {
        {"a Fighter owned: it is put in the seat", true, false, false, fighter},
        {"no Fighter: the locked one shows its price", false, false, false, -1},
        {"the night hawk on trial flies whatever the level", false, true, true, -1},
    };
    for (const StartCheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::Close();
        // Makes the Fighter level the furthest one open, which is where reopening the level
        // selection will go.
        Prefs::SetInt(PrefKeys::LevelLocked, fighterLevel);
        Prefs::SetInt(PrefKeys::PlaneUnlocked(nightHawk), 1);
        if (c.ownsAFighter) Prefs::SetInt(PrefKeys::PlaneUnlocked(fighter), 1);
        Load();
        menu->SelectLevel(nightHawkLevel);
        if (c.nightHawkOnTrial) {
            // Ownership is taken away again, so that only the trial can let the night hawk start.
            Prefs::SetInt(PrefKeys::PlaneUnlocked(nightHawk), 0);
            menu->UnlockPlaneByReward(nightHawk);
        }
        ASSERT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), nightHawk);
        // Moves the stored level to the Fighter one while the stored plane is still the night
        // hawk. This mismatch is what StartGame has to notice.
        menu->ShowLevelSelectionPanel();
        rt.RunFor(3.0);
        ASSERT_EQ(Prefs::GetInt(PrefKeys::LevelSelected), fighterLevel);
        menu->StartGame();
        EXPECT_EQ(Shown(menu->loadingPanel), c.starts);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), c.planeAfter < 0 ? nightHawk : c.planeAfter);
        if (!c.starts) {
            // When the start is refused, an owned fighter now sits in the seat and the button
            // stays for a second press. With none owned the locked fighter is only shown, so there
            // is no start button.
            EXPECT_EQ(menu->startGameButton->activeSelf(), c.ownsAFighter);
            EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelSelected), fighterLevel);
        }
    }
}

}  // namespace
