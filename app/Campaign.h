#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/AutopilotResult.h"
#include "app/CampaignLedger.h"
#include "app/CampaignPersona.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Autopilot;
class Runtime;
class Button;
class GarageScene;
class MenuManager;
struct GameData;

// Plays the whole game as a new player would, through the screen's buttons only: taps the splash,
// claims the daily reward when it is offered and the achievements reached, opens level selection, picks
// the next level, picks an owned plane that may fly it (or buys one with coins, or takes a trial, or goes
// back to earn coins on a level already flown), has the flight autopilot fly it, goes home, and so on
// until all 24 levels are complete. The device clock moves on a day between sessions of play. The
// persona says which rewarded videos the player watches. One JSON line per flight (with the coins by
// source and the ads seen so far) and a summary line go to `out`; progress lines to `progress`. Kept
// across scene loads.
class Campaign : public Behaviour {
public:
    std::shared_ptr<const GameData> data;
    std::ostream* out = nullptr;
    std::ostream* progress = nullptr;
    CampaignPersona persona = CampaignPersona::Default;
    // Called once at the end with the exit code: 0 when all 24 levels are complete, 1 when stuck.
    std::function<void(int)> onFinished;

    int flightsPerSession = 3;
    double thinkSeconds = 0.35;   // between two taps, as a player looks before pressing
    double stuckSeconds = 300.0;  // of game time in one scene outside a flight
    int attemptsPerLevel = 3;     // failed flights of one level in a row before giving up

    void Start() override;
    void Update() override;

private:
    void Splash();
    void Garage(GarageScene& garage);
    void LevelSelection(GarageScene& garage, MenuManager& menu);
    void PlaneSelection(GarageScene& garage, MenuManager& menu);
    void Flight();
    bool ClosePopUps(GarageScene& garage, MenuManager& menu);
    bool AdOnScreen() const;
    void StorePanel();
    bool WantsStoreVideo() const;
    void LookAtCoins();
    void DailyRewardPanel(MenuManager& menu);
    void AchievementsPanel(MenuManager& menu);
    int AchievementToClaim() const;

    int TargetLevel() const;
    bool Fits(int plane, int level) const;
    bool Owned(int plane) const;
    int OwnedPlaneFor(int level) const;
    int AffordablePlaneFor(int level) const;
    int CheapestPlaneFor(int level) const;
    int FarmingLevel() const;
    std::vector<int> OwnedPlanes() const;
    int CoinsForPlanesStillNeeded(int levelsDone) const;

    bool Tap(const Ref<Button>& button);
    void FlightEnded(const AutopilotResult& result);
    void Finish(int exitCode, const std::string& why);
    void Progress(const std::string& line) const;

    // This visit of the menu.
    int visit_ = -1;
    bool levelPicked_ = false;
    bool trialAsked_ = false;
    bool flightStarting_ = false;
    int chosenPlane_ = -1;
    bool storeVisited_ = false;
    bool storeVideoAsked_ = false;
    bool doubleAsked_ = false;

    // The run.
    bool farming_ = false;
    int boughtForFlight_ = -1;
    int buyPending_ = -1;
    std::vector<int> bought_;
    int flights_ = 0;
    int sessionFlights_ = 0;
    int sessions_ = 1;
    int failuresInARow_ = 0;
    bool lastLevelComplete_ = false;
    int startCash_ = 0;
    int spentCoins_ = 0;
    int storeSession_ = -1;  // the session of play whose store video the watcher has had
    bool adsHooked_ = false;
    CampaignLedger ledger_;
    double nextActionAt_ = 0.0;
    double lastProgressAt_ = 0.0;
    std::string lastBlocked_;
    Ref<Autopilot> autopilot_;
    int flightLoad_ = -1;  // the load of the game scene the last flight was flown in
    bool flightOver_ = false;
    bool finished_ = false;
};

// Puts a campaign in the world, kept across scene loads; it calls back once with the exit code.
Campaign* InstallCampaign(Runtime& runtime, std::shared_ptr<const GameData> data, CampaignPersona persona,
                          std::function<void(int)> onFinished);
