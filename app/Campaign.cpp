/*
 * Plays the game from the splash to the last level as a new player would, tapping the interface's
 * buttons until every level is done or it gets stuck. Update looks at the active scene and takes a
 * small step in it: the splash's tap, a press in the garage, or the flight, which is handed to an
 * Autopilot. The autopilot calls back into FlightEnded, which reports the flight and decides
 * whether the run goes on. What is owned and unlocked is read from the stored prefs; flags
 * remember what was already tapped, and several of them are reset when the garage loads anew.
 */
#include "app/Campaign.h"

#include <algorithm>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/AutopilotPlane.h"
#include "app/FingerTap.h"
#include "content/data/GameData.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/MainGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceClock.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/common/Required.h"
#include "game/flight/GameManager.h"
#include "game/foundation/LevelRange.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SplashManager.h"
#include "game/menu/Acheivement.h"
#include "game/menu/DailyReward.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PopUpManager.h"
#include "game/menu/Settings.h"

namespace {
constexpr int64_t kDay = 24 * 60 * 60;

bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}
}  // namespace

Campaign* InstallCampaign(Runtime& runtime, std::shared_ptr<const GameData> data, CampaignPersona persona,
                          std::function<void(int)> onFinished) {
    runtime.Get<EventSystem>();  // the taps go through the interface's routing, window or not
    GameObject* object = runtime.CreateObject("Campaign");
    runtime.KeepAcrossLoads(object);
    auto* campaign = object->AddComponent<Campaign>();
    campaign->data = std::move(data);
    campaign->persona = persona;
    // JSON lines go to standard output and the readable progress to standard error, so a program
    // reading the results need not separate the two.
    campaign->out = &std::cout;
    campaign->progress = &std::cerr;
    campaign->onFinished = std::move(onFinished);
    return campaign;
}

void Campaign::Start() {
    startCash_ = Prefs::GetInt(PrefKeys::Cash);
    ledger_.Open(startCash_);
    lastProgressAt_ = Time::unscaledTime;
    Progress("campaign: a new player's run through all " + std::to_string(data->levels.size()) + " levels (" +
             CampaignPersonaName(persona) + ")");
}

void Campaign::Progress(const std::string& line) const {
    if (progress) *progress << line << std::endl;
}

// Runs in each unfinished frame, ahead of the pause between taps, so that a change in the cash is
// seen while the campaign is waiting too. The ad callback is hooked up once, as soon as an
// AdsManager exists, and holds a Ref so that it does nothing if the campaign is gone.
void Campaign::LookAtCoins() {
    if (!adsHooked_ && AdsManager::instance) {
        adsHooked_ = true;
        Ref<Campaign> self = this;
        AdsManager::instance->onFullScreenAdShown = [self](const std::string& kind,
                                                           const std::string& where) {
            if (self) self->ledger_.AdShown(kind, where);
        };
    }
    ledger_.Look(Prefs::GetInt(PrefKeys::Cash));
}

// The order matters: coins first, then the pause, then the scene. The game scene branches off
// before the stuck check because a long flight is no standstill; Flight makes its own check once
// the flight is over.
void Campaign::Update() {
    if (finished_) return;
    LookAtCoins();
    if (Time::unscaledTime < nextActionAt_) return;
    Runtime& runtime = Runtime::Current();
    const std::string& scene = runtime.activeScene();
    if (scene == "MainGame") {
        Flight();
        return;
    }
    // A tap does not move lastProgressAt_; a new garage load and a flight's end do. Tapping the
    // same button over and over therefore still ends as stuck.
    if (Time::unscaledTime - lastProgressAt_ > stuckSeconds)
        return Finish(1, "nothing to press in '" + scene + "' for " +
                             std::to_string(static_cast<int>(stuckSeconds)) + " s of game time (" +
                             (lastBlocked_.empty() ? "waiting" : lastBlocked_) + ")");
    if (scene == "Splash") return Splash();
    if (scene == "Garage") {
        flightOver_ = false;
        autopilot_.reset();
        // A changed load count marks a new visit to the garage. The flags of the last visit must
        // be dropped here, or flightStarting_ would keep Garage from pressing anything.
        if (runtime.sceneLoadCount() != visit_) {
            visit_ = runtime.sceneLoadCount();
            lastProgressAt_ = Time::unscaledTime;
            levelPicked_ = trialAsked_ = flightStarting_ = false;
            storeVisited_ = storeVideoAsked_ = false;
            // The thrifty player never asks for a trial video.
            trialAsked_ = persona == CampaignPersona::Thrifty;
            chosenPlane_ = -1;
        }
        if (GarageScene* garage = GarageScene::Find()) Garage(*garage);
    }
}

// Returns true only when the tap went through. A refused tap leaves its reason in lastBlocked_ for
// the stuck message and sets no pause, so the caller tries again on the next frame. A tap that
// took clears the reason and holds the next action back by thinkSeconds.
bool Campaign::Tap(const Ref<Button>& button) {
    if (!button) return false;
    std::string why;
    if (!FingerTap::Tap(*button, &why)) {
        lastBlocked_ = why;
        return false;
    }
    lastBlocked_.clear();
    nextActionAt_ = Time::unscaledTime + thinkSeconds;
    return true;
}

void Campaign::Splash() {
    auto* splash = FindObjectOfType<SplashManager>();
    if (!splash || !Shown(splash->TapButton) || Shown(splash->loadingPanell)) return;
    Tap(splash->TapButton->GetComponent<Button>());
}

// --- the menu

bool Campaign::ClosePopUps(GarageScene& garage, MenuManager& menu) {
    if (Shown(menu.EnoughCoinsPanel)) return Tap(garage.enoughCoinsCloseButton), true;
    // The buy question comes only after its buy button was tapped: the answer is yes.
    if (Shown(menu.buyConfirmPanel)) return Tap(garage.buyConfirmYesButton), true;
    if (PopUpManager* popUp = PopUpManager::instance.get(); popUp && Shown(popUp->popUpPanel)) {
        for (const Ref<GameObject>& close : {popUp->CloseButtonSimple, popUp->CloseButtonDailyReward})
            if (Shown(close)) return Tap(close->GetComponent<Button>()), true;
    }
    return false;
}

// The tests run from what lies in the way to what the player wants next: loading and ads, pop-ups,
// the open panels, and last the play button on the bare menu. A panel added here has to come
// before the menu's own buttons, since the first match ends the frame's work.
void Campaign::Garage(GarageScene& garage) {
    MenuManager& menu = *garage.menu;
    if (Shown(menu.loadingPanel) || flightStarting_) return;  // an interstitial or the flight's start
    if (AdOnScreen()) {
        nextActionAt_ = Time::unscaledTime + 1.0;
        return;
    }
    if (ClosePopUps(garage, menu)) return;
    if (Settings* settings = Settings::instance.get(); settings && Shown(settings->storePanel))
        return StorePanel();
    if (Shown(menu.dailyRewardPanel)) return DailyRewardPanel(menu);
    if (Shown(menu.acheivementPanel)) return AchievementsPanel(menu);
    if (Shown(menu.menuPanel) && AchievementToClaim() >= 0) {
        Tap(garage.acheivementButton);
        return;
    }
    if (Shown(menu.planeSelectionPanel)) return PlaneSelection(garage, menu);
    if (Shown(menu.levelSelectionPanel)) return LevelSelection(garage, menu);
    if (Shown(menu.menuPanel) && WantsStoreVideo()) {
        // Marked only when the tap took, so a refused one is tried again; once marked,
        // WantsStoreVideo stays false for this visit.
        if (Tap(garage.storeButton)) storeVisited_ = true;
        return;
    }
    if (Shown(menu.menuPanel)) Tap(garage.playButton);
}

// The panels for an ad that is loading or not available count as well, so the callers wait for
// them to go away too.
bool Campaign::AdOnScreen() const {
    const AdsManager* ads = AdsManager::instance.get();
    return ads &&
           (ads->FullScreenAdOnScreen() || Shown(ads->LoadingAdPanel) || Shown(ads->NoAdAvailablePanel));
}

// The watcher goes to the coin store once a day when the next level's plane costs more than it holds.
bool Campaign::WantsStoreVideo() const {
    // Out of the question while farming, after a visit since the garage loaded, or when this
    // session's video was already asked for.
    if (persona != CampaignPersona::Watcher || storeVisited_ || storeSession_ == sessions_ || farming_)
        return false;
    const int level = Prefs::GetInt(PrefKeys::LevelLocked);
    // Worth a video only if a plane for the level exists but is neither owned nor within the cash
    // in hand.
    return OwnedPlaneFor(level) < 0 && AffordablePlaneFor(level) < 0 && CheapestPlaneFor(level) >= 0;
}

// One video, then the store is closed.
void Campaign::StorePanel() {
    Settings* settings = Settings::instance.get();
    for (Button* button : settings->storePanel->GetComponentsInChildren<Button>()) {
        const std::string& name = button->gameObject()->name;
        if (!storeVideoAsked_ && name == "WatchVideoButton") {
            if (Tap(button)) {
                storeVideoAsked_ = true;
                storeSession_ = sessions_;
                ledger_.Expect(CampaignLedger::Source::Videos);
                Progress("campaign: watching the coin store's video");
            }
            return;
        }
        if (storeVideoAsked_ && name == "BackButton") {
            Tap(button);
            return;
        }
    }
}

// The reward of the day when one is offered, then the panel closed.
void Campaign::DailyRewardPanel(MenuManager& menu) {
    DailyReward* calendar = DailyReward::i.get();
    if (!calendar) return;
    // Takes two turns: the claim while a reward is available, then, once the calendar no longer
    // offers one, the close button. The day counts from zero, so day 0 is reported as day 1.
    if (calendar->isRewardAvailable && calendar->claimButton) {
        ledger_.Expect(CampaignLedger::Source::Daily);
        if (Tap(calendar->claimButton->GetComponent<Button>())) {
            Progress("campaign: claimed the daily reward of day " + std::to_string(calendar->day + 1));
        }
        return;
    }
    if (calendar->closeButton) Tap(calendar->closeButton->GetComponent<Button>());
    (void)menu;
}

// Gives the lowest index whose stored state is reached (1) but not yet claimed (0), or -1. Garage
// opens the panel only when this finds one, and AchievementsPanel claims them one by one until it
// returns -1, then closes the panel.
int Campaign::AchievementToClaim() const {
    const Acheivement* list = FindObjectOfType<Acheivement>(true);
    if (!list) return -1;
    for (int k = 0; k < static_cast<int>(list->claimButtons.size()); ++k)
        if (Prefs::GetInt(PrefKeys::Acheivement(k)) == 1 &&
            Prefs::GetInt(PrefKeys::AcheivementClaimed(k)) == 0)
            return k;
    return -1;
}

void Campaign::AchievementsPanel(MenuManager& menu) {
    const Acheivement* list = FindObjectOfType<Acheivement>(true);
    const int k = AchievementToClaim();
    if (list && k >= 0) {
        ledger_.Expect(CampaignLedger::Source::Achievements);
        if (Tap(list->claimButtons.at(static_cast<size_t>(k))))
            Progress("campaign: claimed achievement " + std::to_string(k + 1));
        return;
    }
    // The panel's close button, as a player finds it: the cross on its card.
    for (Button* button : menu.acheivementPanel->GetComponentsInChildren<Button>())
        if (button->gameObject()->name == "CloseButton") {
            Tap(button);
            return;
        }
}

// LevelLocked is the index of the next level to complete, and so also the number of levels behind
// it: 5 means that levels 0 to 4 are done.
int Campaign::TargetLevel() const {
    return farming_ ? FarmingLevel() : Prefs::GetInt(PrefKeys::LevelLocked);
}

// One tap per call: turn the page, pick the level, then start. With the target on page 2 and page
// 0 showing, that is two taps forward, one on the level and one on the start button.
void Campaign::LevelSelection(GarageScene& garage, MenuManager& menu) {
    const int target = TargetLevel();
    // Both conditions are needed: menu.check may already hold the target from before, and
    // levelPicked_ may belong to a tap that did not select it.
    if (levelPicked_ && menu.check == target) {
        Tap(garage.levelStartButton);
        return;
    }
    const int page = menu.LevelPageOf(target);
    if (menu.levelContainerNo != page) {
        Tap(page < menu.levelContainerNo ? garage.levelsBackwardButton : garage.levelsForwardButton);
        return;
    }
    if (Tap(menu.levels.at(static_cast<size_t>(target)).levelButton)) levelPicked_ = true;
}

bool Campaign::Fits(int plane, int level) const {
    return LevelAllowsPlane(*data, level, plane);
}

bool Campaign::Owned(int plane) const {
    return Prefs::GetInt(PrefKeys::PlaneUnlocked(plane)) == 1;
}

// The stored plane wins if it is owned and fits, which saves switching planes; otherwise the owned
// plane with the lowest index is taken, or -1 if none fits.
int Campaign::OwnedPlaneFor(int level) const {
    const int stored = Prefs::GetInt(PrefKeys::PlaneSelected);
    if (stored >= 0 && stored < static_cast<int>(data->planes.size()) && Owned(stored) && Fits(stored, level))
        return stored;
    for (int i = 0; i < static_cast<int>(data->planes.size()); ++i)
        if (Owned(i) && Fits(i, level)) return i;
    return -1;
}

// Owned planes are not left out, so callers ask OwnedPlaneFor first. At equal prices the lower
// index wins: of 500, 300 and 300 it gives index 1. The result is -1 when no plane fits.
int Campaign::CheapestPlaneFor(int level) const {
    int best = -1;
    for (int i = 0; i < static_cast<int>(data->planes.size()); ++i)
        if (Fits(i, level) && (best < 0 || data->planes[i].price < data->planes[best].price)) best = i;
    return best;
}

// Checking the cheapest one is enough: if that costs more than the cash in hand, so does every
// other plane that fits.
int Campaign::AffordablePlaneFor(int level) const {
    const int cheapest = CheapestPlaneFor(level);
    return cheapest >= 0 && data->planes[cheapest].price <= Prefs::GetInt(PrefKeys::Cash) ? cheapest : -1;
}

std::vector<int> Campaign::OwnedPlanes() const {
    std::vector<int> owned;
    for (int i = 0; i < static_cast<int>(data->planes.size()); ++i)
        if (Owned(i)) owned.push_back(i);
    return owned;
}

// What the cheapest plane of each kind the levels still to complete ask for, and no owned plane flies,
// costs all together.
int Campaign::CoinsForPlanesStillNeeded(int levelsDone) const {
    std::vector<int> needed;
    for (int level = levelsDone; level < static_cast<int>(data->levels.size()); ++level) {
        if (OwnedPlaneFor(level) >= 0) continue;
        const int cheapest = CheapestPlaneFor(level);
        // A plane counts once however many levels ask for it: two levels wanting the same 300-coin
        // plane and one wanting an 800-coin plane make 1100, not 1400.
        if (cheapest >= 0 && std::find(needed.begin(), needed.end(), cheapest) == needed.end())
            needed.push_back(cheapest);
    }
    int coins = 0;
    for (int plane : needed)
        coins += data->planes.at(static_cast<size_t>(plane)).price;
    return coins;
}

// The best paid level already flown that an owned plane may fly again, to earn the coins a plane costs.
int Campaign::FarmingLevel() const {
    // Only levels below the locked one are looked at, so the result is -1 for a player who has
    // completed nothing. At equal rewards the earlier level is kept.
    const int locked = Prefs::GetInt(PrefKeys::LevelLocked);
    int best = -1;
    for (int level = 0; level < locked; ++level)
        if (OwnedPlaneFor(level) >= 0 && (best < 0 || data->levels[level].reward > data->levels[best].reward))
            best = level;
    return best;
}

// A small state machine, one step per call: book a purchase that came through, choose a plane,
// turn to its page, select it, buy it or ask for a trial if it is locked, and start. The choice
// stays in chosenPlane_ between calls and is made anew when it is below zero or when the plane is
// neither owned nor on trial.
void Campaign::PlaneSelection(GarageScene& garage, MenuManager& menu) {
    const int level = menu.check;
    // The price is booked only once the stored prefs show the plane as owned, not when the buy
    // button is tapped, because the confirmation still has to be answered in between.
    if (buyPending_ >= 0 && Owned(buyPending_)) {
        spentCoins_ += data->planes.at(static_cast<size_t>(buyPending_)).price;
        boughtForFlight_ = buyPending_;
        bought_.push_back(buyPending_);
        Progress("campaign: bought " + data->planes.at(static_cast<size_t>(buyPending_)).name + " for " +
                 std::to_string(data->planes.at(static_cast<size_t>(buyPending_)).price) + " coins");
        buyPending_ = -1;
    }
    const bool onTrial = chosenPlane_ >= 0 && Prefs::GetInt(PrefKeys::PlaneTrialer(chosenPlane_)) == 1;
    if (chosenPlane_ < 0 || (!Owned(chosenPlane_) && !onTrial)) {
        // From best to last resort: a plane already owned, one the cash covers, and the cheapest
        // one in the hope of a trial. The last is skipped once a trial was asked for, which leads
        // to earning coins instead.
        int plane = OwnedPlaneFor(level);
        if (plane < 0) plane = AffordablePlaneFor(level);
        if (plane < 0 && !trialAsked_) plane = CheapestPlaneFor(level);
        if (plane < 0) {
            // No plane for this level yet: back to earn coins on a level already flown.
            if (FarmingLevel() < 0)
                return Finish(1, "no owned plane can fly any level and none can be bought");
            // From here TargetLevel gives the farming level until a flight is completed.
            // levelPicked_ is cleared because the earlier pick was for the level that has to wait.
            farming_ = true;
            levelPicked_ = false;
            Progress("campaign: level " + std::to_string(level + 1) +
                     " needs a plane that costs more than the " +
                     std::to_string(Prefs::GetInt(PrefKeys::Cash)) + " coins in hand; earning more first");
            Tap(garage.planeBackButton);
            return;
        }
        chosenPlane_ = plane;
    }
    const PlanesButtons& entry = menu.planesButton.at(static_cast<size_t>(chosenPlane_));
    GameObject* page = entry.planeButton->parent();
    if (!page->activeSelf()) {
        Tap(garage.planesForwardButton);
        return;
    }
    // The plane's button is tapped until the prefs name it as selected and the start button shows.
    // A locked plane leaves this path below, once the lock panel is up for it.
    if (Prefs::GetInt(PrefKeys::PlaneSelected) != chosenPlane_ || !Shown(menu.startGameButton)) {
        if (!Owned(chosenPlane_) && !onTrial && Shown(menu.lockPanel) &&
            menu.planePriceText->text == std::to_string(entry.price)) {
            if (Prefs::GetInt(PrefKeys::Cash) >= entry.price) {
                if (Tap(garage.buyButton)) buyPending_ = chosenPlane_;
            } else if (!trialAsked_ && Shown(menu.planeTrailButton)) {
                trialAsked_ = true;
                Tap(garage.trialButton);
                Progress("campaign: asking for a trial of " +
                         data->planes.at(static_cast<size_t>(chosenPlane_)).name);
            } else {
                trialAsked_ = true;
                // Example: with 500 coins and a plane at 2000, the first pass asks for the trial.
                // If no trial was granted, this branch clears the choice, and the next call finds
                // nothing owned, affordable or left to try, so it turns to farming.
                chosenPlane_ = -1;  // no video paid: choose again, which goes back to earn coins
            }
            return;
        }
        Tap(garage.planeButtons.at(static_cast<size_t>(chosenPlane_)));
        return;
    }
    if (Tap(garage.startGameButton)) flightStarting_ = true;
}

// --- the flight

void Campaign::Flight() {
    if (!autopilot_ && !flightOver_) {
        // One flight per load of the game scene: the way home may take a frame or two to load.
        if (!GameManager::instance || Runtime::Current().sceneLoadCount() == flightLoad_) return;
        flightLoad_ = Runtime::Current().sceneLoadCount();
        GameObject* pilot = Runtime::Current().CreateObject("Autopilot");
        auto* autopilot = pilot->AddComponent<Autopilot>();
        Ref<Campaign> self = this;
        autopilot->onFinished = [self](const AutopilotResult& result) {
            if (self) self->FlightEnded(result);
        };
        autopilot_ = autopilot;
        doubleAsked_ = false;
        ledger_.Expect(CampaignLedger::Source::Levels);
        return;
    }
    // No stuck check is needed while the plane is in the air, as the autopilot ends a flight that
    // passes its own time limit.
    if (!flightOver_) return;
    if (Time::unscaledTime - lastProgressAt_ > stuckSeconds)
        return Finish(1, "no way home from the level's end for " +
                             std::to_string(static_cast<int>(stuckSeconds)) + " s (" +
                             (lastBlocked_.empty() ? "waiting" : lastBlocked_) + ")");
    MainGameScene* scene = MainGameScene::Find();
    if (!scene) return;
    if (AdOnScreen()) {
        nextActionAt_ = Time::unscaledTime + 1.0;  // what the video pays shows a moment after it closes
        return;
    }
    if (PopUpManager* popUp = PopUpManager::instance.get(); popUp && Shown(popUp->popUpPanel)) {
        for (const Ref<GameObject>& close : {popUp->CloseButtonSimple, popUp->CloseButtonDailyReward})
            if (Shown(close)) {
                Tap(close->GetComponent<Button>());
                return;
            }
    }
    // The watcher takes the doubled reward the complete panel offers.
    if (persona == CampaignPersona::Watcher && !doubleAsked_ && scene->doubleRewardButton &&
        scene->doubleRewardButton->gameObject()->activeInHierarchy() &&
        scene->doubleRewardButton->interactable) {
        ledger_.Expect(CampaignLedger::Source::Videos);
        if (Tap(scene->doubleRewardButton)) {
            doubleAsked_ = true;
            nextActionAt_ = Time::unscaledTime + 1.0;  // the video's cover goes up
        }
        return;
    }
    for (const Ref<Button>& home : {scene->completeHomeButton, scene->failHomeButton}) {
        // Tapped again until the menu loads: a pop-up that goes up at that moment takes the tap.
        if (home && home->gameObject()->activeInHierarchy() && Tap(home)) return;
    }
}

// Called from the autopilot's Update, after it has saved the prefs. The ledger looks at the final
// cash before the line is built, so that the coin figures in it include what this flight paid.
void Campaign::FlightEnded(const AutopilotResult& result) {
    ++flights_;
    ++sessionFlights_;
    flightOver_ = true;
    lastProgressAt_ = Time::unscaledTime;
    nextActionAt_ = Time::unscaledTime + 1.5;  // a look at the panel before going home
    const bool complete = result.result == "complete";
    ledger_.Look(result.cashAfter);
    if (complete && result.level == LevelRange::kLast) lastLevelComplete_ = true;
    const int plane = Prefs::GetInt(PrefKeys::PlaneSelected);

    nlohmann::ordered_json line;
    line["level"] = result.level;
    line["result"] = result.result;
    line["plane"] = plane;
    // Written as null when no plane was bought. boughtForFlight_ is cleared after the line is out,
    // so a purchase shows up only with the first flight that follows it.
    line["bought"] =
        boughtForFlight_ >= 0 ? nlohmann::ordered_json(boughtForFlight_) : nlohmann::ordered_json();
    line["cash"] = result.cashAfter;
    if (farming_) line["replay"] = true;
    // The last level is counted through its own flag, not through LevelLocked, so its completion
    // brings the figure to the full count.
    const int done = lastLevelComplete_ ? LevelRange::kCount : Prefs::GetInt(PrefKeys::LevelLocked);
    if (!Owned(plane)) line["trial"] = true;
    line["flight"] = flights_;
    line["day"] = sessions_;
    line["levels_done"] = done;
    line["seconds"] = static_cast<int>(result.gameSeconds);
    line["owned"] = OwnedPlanes();
    line["needs"] = CoinsForPlanesStillNeeded(done);
    line["coins"] = ledger_.CoinsJson();
    line["videos"] = ledger_.VideosJson();
    line["interstitials"] = ledger_.InterstitialsJson();
    if (out) *out << line.dump() << std::endl;
    boughtForFlight_ = -1;

    Progress("campaign: level " + std::to_string(result.level + 1) + " " + result.result + " with " +
             data->planes.at(static_cast<size_t>(plane)).name + " in " +
             std::to_string(static_cast<int>(result.gameSeconds)) + " s; " + std::to_string(done) + " of " +
             std::to_string(LevelRange::kCount) + " levels done, " + std::to_string(result.cashAfter) +
             " coins");
    if (complete) {
        failuresInARow_ = 0;
        // One completed replay ends the farming. The next garage visit goes back to the locked
        // level, and if the cash is still short, PlaneSelection starts farming again.
        if (farming_) farming_ = false;
    } else if (++failuresInARow_ >= attemptsPerLevel) {
        return Finish(1, "level " + std::to_string(result.level + 1) + " failed " +
                             std::to_string(failuresInARow_) + " times in a row under the autopilot");
    }
    if (lastLevelComplete_) return Finish(0, "");
    // Moving the clock a full day on comes together with the new session number, which also lets
    // the watcher ask for another store video. The check follows the one for the last level, so a
    // finished run does not move the clock.
    if (sessionFlights_ >= flightsPerSession) {
        // The player puts the phone away until tomorrow.
        sessionFlights_ = 0;
        ++sessions_;
        DeviceClock::Advance(kDay);
    }
}

// Ends the run once: later calls return at once, and Update does nothing more. The prefs are saved
// before the summary is written, and onFinished comes last, when the report is already out.
void Campaign::Finish(int exitCode, const std::string& why) {
    if (finished_) return;
    finished_ = true;
    Prefs::Save();
    const int cash = Prefs::GetInt(PrefKeys::Cash);
    nlohmann::ordered_json summary;
    summary["summary"] = exitCode == 0 ? "complete" : "stuck";
    summary["flights"] = flights_;
    summary["levels_complete"] =
        lastLevelComplete_ ? LevelRange::kCount : Prefs::GetInt(PrefKeys::LevelLocked);
    summary["planes_bought"] = bought_;
    const int levels = ledger_.Coins(CampaignLedger::Source::Levels);
    summary["persona"] = CampaignPersonaName(persona);
    // Rewards are worked out from the balance: final cash is the start plus levels plus rewards
    // minus what was spent. Starting at 0 with 3000 from levels, 2000 spent and 1400 left, that
    // gives 1400 - 0 - 3000 + 2000 = 400. It covers whatever did not come from levels, so it must
    // not be added to the daily, achievement and video figures.
    summary["coins"] = {{"levels", levels},
                        {"rewards", cash - startCash_ - levels + spentCoins_},
                        {"spent", spentCoins_},
                        {"daily", ledger_.Coins(CampaignLedger::Source::Daily)},
                        {"achievements", ledger_.Coins(CampaignLedger::Source::Achievements)},
                        {"videos", ledger_.Coins(CampaignLedger::Source::Videos)}};
    summary["videos"] = ledger_.VideosJson();
    summary["interstitials"] = ledger_.InterstitialsJson();
    summary["app_open_ads"] = ledger_.appOpenAds();
    summary["cash"] = cash;
    summary["sessions"] = sessions_;
    summary["game_seconds"] = static_cast<int64_t>(Time::unscaledTime);
    if (!why.empty()) summary["stuck"] = why;
    if (out) *out << summary.dump() << std::endl;
    Progress(exitCode == 0 ? "campaign: all " + std::to_string(LevelRange::kCount) + " levels complete"
                           : "campaign: stuck: " + why);
    if (onFinished) onFinished(exitCode);
}
