/*
 * Test fixture that assembles the objects a level end touches and hands them to the tests as plain
 * pointers. A test first writes its stored values and, if it needs them, the plane and level
 * types, then calls Build, which creates the services, the scene controller and the level end in
 * that order. After that the test calls the level-end controller directly, lets the runtime run
 * for some frames or seconds, and looks at panels, clips, stored values and logged events. The two
 * registered scenes build nothing: entering one adds its name to a list. State held outside the
 * fixture, such as the time scale and the stored values, is put back after each test.
 */
#pragma once
// A small game scene for the level end and the flight HUD: the scene controller's references (planes,
// levels, cameras, controls, the fail cover), the level-end controller with its panels, the sound and
// music players, a pop-up panel and the ads manager without a network, so every ad takes its no-ad path.
//
// The scene controller sits on a hidden object and is made the instance by hand: the tests set the
// fields it would read from the stored settings, without a whole level behind it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/data/GameData.h"
#include "content/data/GameTexts.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/rig/Camera.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsManager.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/flight/Plane.h"
#include "game/flight/SpawnItemsManager.h"
#include "game/flight/StartProgress.h"
#include "game/flight/TimerManager.h"
#include "game/foundation/MusicManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundManager.h"
#include "game/menu/PopUpManager.h"
#include "tests/game/LoggedEvents.h"

namespace levelend {

// A flat signal of 8000 samples. The content doesn't matter to the tests: each call makes a new
// clip object, and comparing the shared pointers tells which clip a source holds.
inline AudioClipPtr Clip(const std::string& name) {
    return std::make_shared<const AudioClip>(name, 8000, std::vector<float>(8000, 0.1f));
}

// Starts the level-failure delay the way a lost flight does: hosted by the component that lost it.
class FailRequester : public Behaviour {
public:
    // The coroutine belongs to this component and not to the manager, so hiding the requester's
    // object ends the wait, as HidingTheRequesterDropsTheRequest checks.
    void RequestFail() { StartCoroutine(LevelCompleteFailManager::instance->LevelFailWait()); }
};

// The pointers stay null until Build has run, and the expectations read them unchecked. Values
// that Build reads, such as PlaneSelected, have to be stored before it.
class LevelEndScene : public ::testing::Test {
protected:
    // Six planes and 24 levels, so valid indices are 0 to 5 and 0 to 23. The expectations about
    // the last level (23) rest on the second number.
    static constexpr int kPlanes = 6;
    static constexpr int kLevels = 24;

    void SetUp() override {
        Prefs::Close();
        // Without a network no ad can be shown, so callbacks come after a short fixed delay and
        // the tests can time them.
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        // The loaders only note their name, so loads tells which scenes were entered and in what
        // order. An empty list means the flight scene stayed.
        rt.RegisterScene("MainGame", [this](Runtime&) { loads.push_back("MainGame"); });
        rt.RegisterScene("Garage", [this](Runtime&) { loads.push_back("Garage"); });
    }
    void TearDown() override {
        // The time scale is static and a pause sets it to 0. A test that ends while paused would
        // otherwise leave the next one with its time standing still.
        Time::timeScale = 1.0f;
        Prefs::Close();
        Application::ResetToDefaults();
    }

    // Builds the scene with every plane of type Racer and every level of type Normal unless the test
    // set planeTypesByIndex / levelTypesByIndex first; the selected plane is the stored "PlaneSelected".
    void Build() {
        // The scope covers the creation of the whole scene. A test that calls one of the three
        // builders by itself opens a scope of its own, as the unlock test does.
        Runtime::BuildScope scope(rt);
        BuildServices();
        BuildSceneController();
        BuildLevelEnd();
    }

    // Panels start hidden unless asked otherwise, so a test that finds one shown knows that the
    // code under test showed it.
    GameObject* Panel(const std::string& name, GameObject* parent, bool shown = false) {
        GameObject* o = GameObject::Create(name, parent);
        o->SetActive(shown);
        return o;
    }
    Text* Label(const std::string& name, GameObject* parent) {
        return GameObject::Create(name, parent)->AddComponent<Text>();
    }

    void BuildServices() {
        ads = ServicesBuilder::BuildAdsManager(GameTexts{}, {});
        ads->IsRemoteConfigInitialized = true;  // events are sent, as after the services started

        GameObject* soundObject = GameObject::Create("SoundManager");
        soundSource = soundObject->AddComponent<AudioSource>();
        // Kept from starting by itself, so a clip found on the source later was put there by a
        // call of the test.
        soundSource->playOnAwake = false;
        sound = soundObject->AddComponent<SoundManager>();
        sound->buttonClickSound = click;
        sound->alarmSound = alarm;
        sound->levelComplete = complete;
        sound->levelFail = fail;
        sound->starSound = star;
        // The static instance is set by hand, as for the music and pop-up players below, because
        // the code under test reaches these services through it.
        SoundManager::instance = sound;

        GameObject* musicObject = GameObject::Create("MusicManager");
        musicSource = musicObject->AddComponent<AudioSource>();
        musicSource->playOnAwake = false;
        music = musicObject->AddComponent<MusicManager>();
        music->mainMenuSound = menuMusic;
        MusicManager::instance = music;

        GameObject* popUpObject = GameObject::Create("PopUpManager");
        popUp = popUpObject->AddComponent<PopUpManager>();
        // The notices come from the game's own data file, not from the test, so the pop-up wording
        // that the tests compare is the real one.
        ServicesBuilder::SetNotices(
            *popUp, GameTexts::Parse(GameData::ReadFile(GameData::DefaultFolder(), GameTexts::kName)));
        popUp->heading = Label("Heading", popUpObject);
        popUp->message = Label("Message", popUpObject);
        popUp->popUpPanel = Panel("PopUpPanel", popUpObject);
        popUp->CloseButtonSimple = Panel("CloseSimple", popUpObject);
        // Starts shown, the reverse of the simple close button. The doubling test can then see
        // that both buttons are switched, and not just find them in their first state.
        popUp->CloseButtonDailyReward = Panel("CloseDaily", popUpObject, true);
        PopUpManager::instance = popUp;
    }

    void BuildSceneController() {
        GameObject* host = GameObject::Create("GameManagerHost");
        // The host is hidden before the controller is added, so the component is at no time on an
        // active object here.
        host->SetActive(false);
        game = host->AddComponent<GameManager>();
        GameManager::instance = game;
        // Must be 0 to 5: SelectedPlane uses it as an index into player without a check, and the
        // loop below shows the plane with this index.
        game->currentPlayer = Prefs::GetInt(PrefKeys::PlaneSelected);
        game->controls = GameObject::Create("Controls");
        game->realMainCam = GameObject::Create("RealMainCam")->AddComponent<Camera>();
        game->mainCam = GameObject::Create("FreeLook")->AddComponent<FreeLookCamera>();
        GameObject* mapCanvas = GameObject::Create("MapCanvas");
        mapCanvas->AddComponent<Canvas>();
        game->mapCanvas = mapCanvas;
        game->LoadingPanel = Panel("LoadingPanel", nullptr);
        game->timeManager = GameObject::Create("TimeManager")->AddComponent<TimerManager>();
        // Keeps the flight timer still, so that a long RunFor cannot bring about a timer event in
        // the middle of a test.
        game->timeManager->timerIsRunning = false;

        for (int i = 0; i < kPlanes; ++i) {
            GameObject* plane = GameObject::Create("Plane" + std::to_string(i));
            // All six planes carry this tag, but just the selected one is active. The silencing
            // test relies on that when it expects a single Player entry.
            plane->tag = "Player";
            auto* body = plane->AddComponent<Rigidbody>();
            body->useGravity = false;
            // Kinematic and without gravity, the plane stays where it is while the tests let
            // seconds pass.
            body->isKinematic = true;
            plane->AddComponent<FlightController>();
            plane->AddComponent<Plane>()->currentType = TypeOfPlane(i);
            auto* engine = plane->AddComponent<AudioSource>();
            // The engine sound gives a pause or a failure something to switch off on each plane.
            engine->SetClip(engineHum);
            engine->SetLoop(true);
            auto* progress = plane->AddComponent<StartProgress>();
            progress->altitudeWarning = Panel("AltitudeWarning", nullptr);
            progress->Isdemoplane = true;  // the warning has tests of its own
            plane->SetActive(i == game->currentPlayer);
            game->player.push_back(plane);
        }
        // Levels stay hidden and use the same Plane component as the planes, here to hold the type
        // of plane that the level asks for.
        for (int i = 0; i < kLevels; ++i) {
            GameObject* level = Panel("Level" + std::to_string(i), nullptr);
            level->AddComponent<Plane>()->currentType = TypeOfLevel(i);
            game->levels.push_back(level);
        }

        // One object for each of the two AI tags. With the selected plane they make the three
        // sound sources that a pause silences and a resume brings back.
        aiPlane = GameObject::Create("AiPlane");
        aiPlane->tag = "PlaneAI";
        aiPlane->AddComponent<AudioSource>()->SetClip(engineHum);
        aiJet = GameObject::Create("AiJet");
        aiJet->tag = "AI_Jet";
        aiJet->AddComponent<AudioSource>()->SetClip(engineHum);

        GameObject* spawner = GameObject::Create("SpawnItems");
        spawnItems = spawner->AddComponent<SpawnItemsManager>();
        spawnItems->loadingPanel = Panel("SpawnLoading", spawner);
    }

    void BuildLevelEnd() {
        // The requester, the manager and the panels share one object tree, so destroying this
        // object removes the whole level end and BuildLevelEnd can then make a new one.
        GameObject* o = GameObject::Create("LevelCompleteFailManager");
        requester = o->AddComponent<FailRequester>();
        manager = o->AddComponent<LevelCompleteFailManager>();
        manager->levelCompletePanel = Panel("CompletePanel", o);
        manager->levelFailPanel = Panel("FailPanel", o);
        // Shown at first, because doubling the reward is expected to hide it.
        manager->rewardButton = Panel("RewardButton", o, true);
        manager->levelCompleteTotalRewardText = Label("CompleteTotal", o);
        manager->levelCompleteCurrentRewardText = Label("CompleteCurrent", o);
        manager->levelFailTotalRewardText = Label("FailTotal", o);
        // Level i pays 100 * (i + 1): level 0 pays 100, level 4 pays 500 and level 23 pays 2400. A
        // different amount for each level shows up a wrong index.
        for (int i = 0; i < kLevels; ++i)
            manager->levelCompleteRewards.push_back(100 * (i + 1));
        manager->pausePanel = Panel("PausePanel", o);
        manager->alertPanel = Panel("AlertPanel", o);
        GameObject* tryButton = GameObject::Create("AlertTryButton", o);
        alertButton = tryButton->AddComponent<Button>();
        // The manager gets the object and the test keeps its Button, so the test can count and
        // invoke the listeners that the manager adds.
        manager->alertPanelRewardButton = tryButton;
        manager->PauseForAdGO = Panel("PauseForAd", o);
    }

    // Indices beyond the test's list fall back to Racer, so the list may be empty or short. With
    // one entry, plane 0 takes that type and planes 1 to 5 are Racers.
    planeTypes TypeOfPlane(int i) const {
        return i < static_cast<int>(planeTypesByIndex.size()) ? planeTypesByIndex[i] : planeTypes::Racer;
    }
    // Same fallback for levels, with Normal. A Racer is accepted for a Normal level, so the
    // default scene can go on to the next level without changing planes.
    planeTypes TypeOfLevel(int i) const {
        return i < static_cast<int>(levelTypesByIndex.size()) ? levelTypesByIndex[i] : planeTypes::Normal;
    }

    GameObject* SelectedPlane() const { return game->player[game->currentPlayer].get(); }
    AudioSource* EngineOf(GameObject* o) const { return o->GetComponent<AudioSource>(); }
    // All three parts must match exactly, including the level text such as "LevelNo 4".
    bool Logged(const std::string& name, const std::string& value, const std::string& level) const {
        for (const auto& e : LoggedEvents())
            if (e == std::make_tuple(name, value, level)) return true;
        return false;
    }
    // Compares the middle part alone, whatever the event's name or level. A count of 0 therefore
    // proves that no such event was sent for any level.
    int CountLogged(const std::string& value) const {
        int n = 0;
        for (const auto& e : LoggedEvents())
            n += std::get<1>(e) == value;
        return n;
    }

    Runtime rt;
    std::vector<std::string> loads;
    std::vector<planeTypes> planeTypesByIndex;
    std::vector<planeTypes> levelTypesByIndex;

    // One clip for each role, so that an expectation can tell the click from the failure sound by
    // pointer.
    AudioClipPtr click = Clip("click"), alarm = Clip("alarm"), complete = Clip("complete"),
                 fail = Clip("fail"), star = Clip("star"), menuMusic = Clip("menu"),
                 engineHum = Clip("engine");

    AdsManager* ads = nullptr;
    SoundManager* sound = nullptr;
    AudioSource* soundSource = nullptr;
    MusicManager* music = nullptr;
    AudioSource* musicSource = nullptr;
    PopUpManager* popUp = nullptr;
    GameManager* game = nullptr;
    GameObject* aiPlane = nullptr;
    GameObject* aiJet = nullptr;
    SpawnItemsManager* spawnItems = nullptr;
    LevelCompleteFailManager* manager = nullptr;
    FailRequester* requester = nullptr;
    Button* alertButton = nullptr;
};

}  // namespace levelend
