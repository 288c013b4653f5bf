/*
 * Gives flight tests a scene they can build, steer and inspect. SetUp empties the stored settings
 * and registers scenes that only record their name in `loads`; the test then adjusts the counts
 * and flags and calls Build, whose helpers create the objects in dependency order and leave
 * pointers to them in the members. From there a test advances `rt`, moves the selected plane with
 * FlyInto and FlyAway, and reads results through the accessors, `loads`, `skies` and Logged.
 * TearDown puts back the process-wide state, which would otherwise reach the next test.
 */
#pragma once
// A small but whole game scene: the scene controller with its planes (each with its checkpoint-gameplay
// copy and, on request, a demo copy), a few levels with checkpoint chains, the level-end controller, the
// HUD on the map canvas, the countdown, the sound and music players, a pop-up panel and the ads manager
// without a network, so every ad call takes its no-ad path.
//
// Build() makes it inside a build scope and runs `configure` before anything wakes, so a test sets the
// stored settings and the designers' values first:
//
//     Prefs::SetInt(PrefKeys::LevelSelected, 1);
//     Build([&] { Level(1).hasGravity = false; });
//     rt.RunFor(1.1);  // the flight has begun
//
// Geometry: a level's spawn point is at (0, 100, 0); its checkpoint i at (0, 100, -200 (i + 1)) with a
// 20-unit trigger box, the "ColliderMiss" volume 100 units to its right and the "CollisionMiss2" volume
// 100 units to its left. Nothing else is in the world, so planes fall freely under gravity.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "content/data/GameData.h"
#include "content/data/GameTexts.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/flight/FlightController.h"
#include "engine/nav/Minimap.h"
#include "engine/nav/MinimapMarker.h"
#include "engine/nav/PathFollow.h"
#include "engine/nav/WaypointIndicator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/SkyDescription.h"
#include "engine/rig/Camera.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsManager.h"
#include "game/flight/AltitudeLimiter.h"
#include "game/flight/CheckPoint.h"
#include "game/flight/CheckpointMissionDetection.h"
#include "game/flight/DropGameplayManager.h"
#include "game/flight/FireExtinguisherGameplay.h"
#include "game/flight/GameManager.h"
#include "game/flight/HomingMasterPlaneController.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/flight/LevelManager.h"
#include "game/flight/Plane.h"
#include "game/flight/PlaneTurbulanceHandler.h"
#include "game/flight/SpeedMultiplyer.h"
#include "game/flight/StartProgress.h"
#include "game/flight/StartingCutsceneManager.h"
#include "game/flight/TimerManager.h"
#include "game/flight/UIManager.h"
#include "game/foundation/MusicManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundManager.h"
#include "game/menu/PopUpManager.h"
#include "tests/game/LoggedEvents.h"

// The raw pointers in this class do not own anything: the objects live in `rt`, and the pointers
// are null until Build has run. A pointer to an object that the game destroys during a test must
// not be used afterwards.
class FlightSceneFixture : public ::testing::Test {
protected:
    // How much scene to make; set before Build().
    int planeCount = 2;
    // Also sets the number of level-complete rewards, so the two stay in step.
    int levelCount = 2;
    // May be 0: the level then has an empty chain and no last checkpoint.
    int checkPointsPerLevel = 3;
    bool withDemoPlanes = false;
    // When false, `ads` stays null.
    bool withAdsManager = true;

    void SetUp() override {
        Prefs::Close();  // memory only, and empty: a first launch
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        // Loading one of these scenes builds nothing and only adds its name to `loads`, so a test
        // can check which scene was asked for, how often and in what order.
        rt.RegisterScene("MainGame", [this](Runtime&) { loads.push_back("MainGame"); });
        rt.RegisterScene("Garage", [this](Runtime&) { loads.push_back("Garage"); });
    }
    // The time scale, the settings store and the application state are shared by all tests in the
    // process. A test that ended with time paused, for example, would otherwise leave the next one
    // paused too.
    void TearDown() override {
        Time::timeScale = 1.0f;
        Prefs::Close();
        Application::ResetToDefaults();
    }

    // Call it once per test, since lists such as speedButtons are appended to. The interface and
    // the game manager come before the planes, which take the shared buttons from the first and
    // enter themselves in the lists of the second; levels need the game manager as well.
    // `configure` is last, so it can reach everything through the accessors and its values win
    // over the defaults set here.
    void Build(const std::function<void()>& configure = {}) {
        // The scope lasts until the function returns, so it still covers `configure`.
        Runtime::BuildScope scope(rt);
        BuildServices();
        BuildInterface();
        BuildGameManager();
        for (int i = 0; i < planeCount; ++i)
            BuildPlane(i);
        for (int i = 0; i < levelCount; ++i)
            BuildLevel(i);
        BuildLevelEnd();
        if (configure) configure();
    }

    // --- the scene's pieces
    GameObject* PlaneObject(int i) const { return game->player.at(i).get(); }
    // This is the plane the game controller has chosen, whereas the indexed accessors take a
    // position in build order and throw if it is out of range.
    GameObject* SelectedPlane() const { return game->SelectedPlane(); }
    Rigidbody& BodyOf(GameObject* plane) const { return *plane->GetComponent<Rigidbody>(); }
    GameObject* CheckPointPlane(int i) const { return game->checkPointPlayer.at(i).get(); }
    GameObject* LevelObject(int i) const { return game->levels.at(i).get(); }
    // The reference is taken without a null check, which holds because BuildLevel puts a
    // LevelManager on every level.
    LevelManager& Level(int i) const { return *LevelObject(i)->GetComponent<LevelManager>(); }
    // Checkpoints are found by child position, so the chain object must hold nothing but
    // checkpoints, in flying order.
    GameObject* CheckPointObject(int level, int i) const { return Level(level).checkPoints->GetChild(i); }
    CheckPoint& Check(int level, int i) const {
        return *CheckPointObject(level, i)->GetComponent<CheckPoint>();
    }
    // Child positions follow the order of creation in BuildLevel: 0 Visual, 1 ColliderMiss, 2
    // SpawnPoint, 3 CollisionMiss2, 4 GameplayPos. Adding or moving a child there means changing
    // the 1 here and the 3 in TurnBackVolume.
    GameObject* MissVolume(int level, int i) const { return CheckPointObject(level, i)->GetChild(1); }
    GameObject* TurnBackVolume(int level, int i) const { return CheckPointObject(level, i)->GetChild(3); }
    MinimapMarker& MarkerOf(int level, int i) const {
        return *CheckPointObject(level, i)->GetComponent<MinimapMarker>();
    }
    // True only if the object and all its parents are active, so a panel that is on under a hidden
    // parent counts as not shown. A null reference gives false. This overload takes the
    // components' fields, the next one plain pointers.
    bool Shown(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }
    bool Shown(const GameObject* o) const { return o && o->activeInHierarchy(); }

    // Puts the selected plane at the volume's centre and runs one frame with exactly one physics step,
    // so the volume's trigger hooks run in that frame.
    void FlyInto(GameObject* volume) {
        // Only the position changes; the plane keeps its velocity and still moves during the step.
        // The volume's world position is used, since the volumes are placed relative to their
        // checkpoint.
        SelectedPlane()->transform.SetPosition(volume->transform.position());
        rt.Step(Time::fixedDeltaTime);
    }
    // Takes the selected plane far from every volume (its exit hooks run in this frame).
    void FlyAway() {
        // The volumes lie within about 110 units of x = 0 and at z = -200 and beyond, so this
        // point is thousands of units from the nearest.
        SelectedPlane()->transform.SetPosition(glm::vec3(5000.0f, 100.0f, 5000.0f));
        rt.Step(Time::fixedDeltaTime);
    }
    // The plane's forward speed as its flight controller reads it: a velocity along its nose.
    void SetForwardSpeed(float speed) {
        // Replaces the whole velocity, so any falling speed gathered so far is lost as well.
        BodyOf(SelectedPlane()).velocity = SelectedPlane()->transform.forward() * speed;
    }

    // Looks for an exact match of all three strings anywhere in the log. It does not tell how
    // often or in what order events were sent.
    bool Logged(const std::string& name, const std::string& parameter, const std::string& value) const {
        for (const auto& e : LoggedEvents())
            if (e == std::make_tuple(name, parameter, value)) return true;
        return false;
    }

    // Declared before the other members, so it exists before them and is destroyed after them.
    Runtime rt;
    std::vector<std::string> loads;
    std::vector<SkyDescription> skies;  // every sky the scene was given

    AdsManager* ads = nullptr;
    SoundManager* sound = nullptr;
    AudioSource* soundSource = nullptr;
    MusicManager* music = nullptr;
    AudioSource* musicSource = nullptr;
    PopUpManager* popUp = nullptr;
    GameManager* game = nullptr;
    LevelCompleteFailManager* levelEnd = nullptr;
    UIManager* hud = nullptr;
    TimerManager* timer = nullptr;
    Canvas* mapCanvas = nullptr;
    // One button shared by the cargo drop and the fire extinguisher of every gameplay plane.
    Button* gameplayEndButton = nullptr;
    std::vector<Button*> speedButtons;

    // Each role has a clip of its own, so a test can tell by the pointer which sound was played.
    // The initialisers run before SetUp, so the clips are ready when BuildServices hands them out.
    AudioClipPtr click = Clip("click"), checkPointChime = Clip("checkpoint"), alarm = Clip("alarm"),
                 spray = Clip("spray"), complete = Clip("complete"), fail = Clip("fail"),
                 menuMusic = Clip("menu");

private:
    // The samples are the same in every clip; only the name and the object differ.
    static AudioClipPtr Clip(const std::string& name) {
        return std::make_shared<const AudioClip>(name, 8000, std::vector<float>(8000, 0.1f));
    }
    // Without a parent the object stands at the root, where hiding some other object cannot hide
    // it. Pieces that the game is to switch on are made with shown = false.
    static GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool shown = true) {
        GameObject* o = GameObject::Create(name, parent);
        o->SetActive(shown);
        return o;
    }
    static Text* Label(const std::string& name, GameObject* parent) {
        return Make(name, parent)->AddComponent<Text>();
    }
    // The size is the full edge: 20 reaches 10 units to each side of the centre. As a trigger the
    // box reports the plane but does not stop it.
    static BoxCollider* Trigger(GameObject* o, float size) {
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(size);
        return box;
    }

    void BuildServices() {
        if (withAdsManager) {
            ads = ServicesBuilder::BuildAdsManager(GameTexts{}, {});
            ads->IsRemoteConfigInitialized = true;  // events are sent, as after the services started
        }

        GameObject* soundObject = Make("SoundManager");
        soundSource = soundObject->AddComponent<AudioSource>();
        // Keeps the source silent until the manager plays something, so a sound heard in a test
        // comes from the game code. The music source is treated the same way.
        soundSource->playOnAwake = false;
        sound = soundObject->AddComponent<SoundManager>();
        sound->soundSource = soundSource;
        sound->buttonClickSound = click;
        sound->checkPointSound = checkPointChime;
        sound->alarmSound = alarm;
        sound->waterSpray = spray;
        sound->levelComplete = complete;
        sound->levelFail = fail;
        // Set by hand so that the instance can already be reached inside the build scope,
        // `configure` included.
        SoundManager::instance = sound;

        GameObject* musicObject = Make("MusicManager");
        musicSource = musicObject->AddComponent<AudioSource>();
        musicSource->playOnAwake = false;
        music = musicObject->AddComponent<MusicManager>();
        music->musicSource = musicSource;
        music->mainMenuSound = menuMusic;
        MusicManager::instance = music;

        GameObject* popUpObject = Make("PopUpManager");
        popUp = popUpObject->AddComponent<PopUpManager>();
        // The notices come from the game's own text file, so tests see the real wording and need
        // the default data folder to be readable.
        ServicesBuilder::SetNotices(
            *popUp, GameTexts::Parse(GameData::ReadFile(GameData::DefaultFolder(), GameTexts::kName)));
        popUp->heading = Label("Heading", popUpObject);
        popUp->message = Label("Message", popUpObject);
        popUp->popUpPanel = Make("PopUpPanel", popUpObject, false);
        popUp->CloseButtonSimple = Make("CloseSimple", popUpObject, false);
        popUp->CloseButtonDailyReward = Make("CloseDaily", popUpObject, false);
    }

    // The HUD pieces the controller and the planes share.
    void BuildInterface() {
        GameObject* hudCanvas = Make("HudCanvas");
        hudCanvas->AddComponent<Canvas>();
        GameObject* gameplayButton = Make("GameplayEndButton", hudCanvas);
        gameplayButton->AddComponent<UiImage>();
        gameplayEndButton = gameplayButton->AddComponent<Button>();
        // The list order is the speed order: index 0 is "Speed1x" and index 2 is "Speed3x".
        for (int i = 0; i < 3; ++i) {
            GameObject* b = Make("Speed" + std::to_string(i + 1) + "x", hudCanvas);
            b->AddComponent<UiImage>();
            speedButtons.push_back(b->AddComponent<Button>());
        }
    }

    void BuildGameManager() {
        GameObject* host = Make("GameManager");
        game = host->AddComponent<GameManager>();
        // The sky is only recorded, in the order received, so the last entry of `skies` is the
        // current one.
        game->setSceneSky = [this](const SkyDescription& sky) { skies.push_back(sky); };
        game->controls = Make("Controls", nullptr, false);
        game->mainCam = Make("FreeLook")->AddComponent<FreeLookCamera>();
        game->realMainCam = Make("MainCamera")->AddComponent<Camera>();
        game->mainFader = Make("Fader", nullptr, false);
        GameObject* controlsCanvas = Make("ControlsCanvas");
        game->mainControlsCanvas = controlsCanvas->AddComponent<Canvas>();
        game->endingParticles = Make("EndingParticles", nullptr, false);
        game->speedBar = Make("SpeedBar", controlsCanvas)->AddComponent<ScrollBar>();
        game->brakeButton = Make("Brake", controlsCanvas)->AddComponent<ScrollBar>();
        game->brakeButton->SetValue(1.0f);
        game->message = Label("Message", controlsCanvas);
        // Label makes its object visible, so the message has to be hidden separately.
        game->message->gameObject()->SetActive(false);

        GameObject* timerObject = Make("TimeManager");
        timer = timerObject->AddComponent<TimerManager>();
        timer->timerText = Label("TimerText", timerObject);
        // The countdown stands still until something in the game starts it.
        timer->timerIsRunning = false;
        game->timeManager = timer;

        GameObject* map = Make("MapCanvas");
        mapCanvas = map->AddComponent<Canvas>();
        game->mapCanvas = map;
        game->miniMap = Make("Minimap", map)->AddComponent<Minimap>();
        hud = map->AddComponent<UIManager>();
        hud->SetEnabled(false);  // the level switches the HUD on when the flight begins
        hud->altitudeText = Label("Altitude", map);
        hud->groundText = Label("Ground", map);
        hud->speedText = Label("Speed", map);
        hud->pitchText = Label("Pitch", map);
        hud->planeName = Label("PlaneName", map);
        hud->coinCollect = Make("CoinCollect", map, false);
        hud->dashBoard = Make("DashBoard", map);
        // One name for each plane, at the plane's own index: plane 1 reads "PLANE 1".
        for (int i = 0; i < planeCount; ++i)
            hud->planeNames.push_back("PLANE " + std::to_string(i));

        game->LoadingPanel = Make("LoadingPanel", nullptr, false);
        game->dayLight = Make("DayLight");
        game->nightLight = Make("NightLight");
        game->rocketLaunchButton = Make("RocketLaunch", nullptr, false);
        game->colliderMissWarning = Make("MissWarning", nullptr, false);
        // The button holds Icon as child 0 and UsedMarker as child 1, the marker hidden at first.
        // Keep this order, as children can be looked up by position.
        GameObject* rewind = Make("RewindButton", nullptr, false);
        Make("Icon", rewind);
        Make("UsedMarker", rewind, false);
        game->rewindButton = rewind;
        game->UIHidefortutorial = {Make("Joystick"), Make("SpeedButtons")};
    }

    // Makes plane i, its gameplay copy and, if asked for, its demo copy. Each is appended to its
    // own list, so calling this with i = 0, 1, 2 in turn keeps the same index for all three.
    void BuildPlane(int i) {
        const std::string n = std::to_string(i);
        GameObject* plane = Make("Plane" + n, nullptr, false);  // the level shows the selected one
        plane->tag = "Player";
        // The level's spawn point is at height 100, so a plane still at 50 has not been placed by
        // the level.
        plane->transform.localPosition = glm::vec3(0.0f, 50.0f, 0.0f);
        plane->AddComponent<Rigidbody>();
        plane->AddComponent<BoxCollider>()->size = glm::vec3(2.0f);
        plane->AddComponent<FlightController>();
        plane->AddComponent<Plane>()->currentType = planeTypes::Racer;
        auto* progress = plane->AddComponent<StartProgress>();
        progress->planeType = "Racer";
        // The warning stands at the root and keeps its own visibility, while the ending cutscene
        // below is a child and can be seen only when the plane is shown too.
        progress->altitudeWarning = Make("AltitudeWarning" + n, nullptr, false);
        GameObject* ending = Make("EndingCutscene" + n, plane, false);
        progress->endingCutscene = ending;
        progress->endingCam = Make("EndingCam", ending)->AddComponent<VirtualCamera>();
        auto* speed = plane->AddComponent<SpeedMultiplyer>();
        // Every plane gets the same three buttons, so their state is shared between planes.
        for (Button* b : speedButtons)
            speed->buttons.push_back(b);
        speed->selected = "selected";
        speed->normal = "normal";
        plane->AddComponent<CheckpointMissionDetection>();
        plane->AddComponent<PlaneTurbulanceHandler>();
        auto* limiter = plane->AddComponent<AltitudeLimiter>();
        // The limiter, the homing controller and the path follower all start idle, so nothing but
        // physics and the flight controller moves or limits a plane until the game turns them on.
        limiter->SetEnabled(false);
        limiter->altitudeLimiterPopup = Make("AltitudePopup" + n, nullptr, false);
        limiter->altitudeSlider = Make("AltitudeSlider" + n, nullptr, false)->AddComponent<Slider>();
        limiter->fillAreaImage = Make("AltitudeFill" + n)->AddComponent<UiImage>();
        limiter->counterText = Label("AltitudeCounter" + n, plane);
        plane->AddComponent<HomingMasterPlaneController>()->SetEnabled(false);
        plane->AddComponent<PathFollow>()->playOnStart = false;
        game->player.push_back(plane);

        GameObject* gameplayPlane = Make("CheckPointPlane" + n, nullptr, false);
        auto* drop = gameplayPlane->AddComponent<DropGameplayManager>();
        drop->cam = Make("DropCam", gameplayPlane)->AddComponent<VirtualCamera>();
        drop->cam->priority = 0;
        GameObject* box = Make("CargoBox", gameplayPlane);
        auto* fall = box->AddComponent<Tween>();
        fall->id = "Fall";
        // Started by the drop itself; with autoplay the box would fall as soon as the gameplay
        // plane was shown.
        fall->autoplay = false;
        fall->to = glm::vec4(0.0f, -50.0f, 0.0f, 0.0f);
        drop->box = box;
        drop->parachutes = {Make("Parachute", box, false)};
        drop->endGameButton = gameplayEndButton;
        auto* water = gameplayPlane->AddComponent<FireExtinguisherGameplay>();
        water->endGameButton = gameplayEndButton;
        water->waterSprayParticle = Make("Water", gameplayPlane)->AddComponent<ParticleSystem>();
        water->waterSprayParticle->playOnAwake = false;
        game->checkPointPlayer.push_back(gameplayPlane);

        // The flag must be set before Build. Without it demoPlayer stays empty, rather than
        // holding null entries.
        if (withDemoPlanes) {
            GameObject* demo = Make("DemoPlane" + n, nullptr, false);
            auto* demoProgress = demo->AddComponent<StartProgress>();
            demoProgress->Isdemoplane = true;
            GameObject* demoEnding = Make("DemoEndingCutscene" + n, demo, false);
            demoProgress->endingCutscene = demoEnding;
            demoProgress->endingCam = Make("DemoEndingCam", demoEnding)->AddComponent<VirtualCamera>();
            // Both tweens sit on the same object and are told apart only by their id.
            for (const char* id : {"Move", "Rotate"}) {
                auto* tween = demo->AddComponent<Tween>();
                tween->id = id;
                tween->autoplay = false;
            }
            game->demoPlayer.push_back(demo);
        }
    }

    // All levels occupy the same place in the world, because their objects stay at the origin and
    // use the same offsets. They are built hidden, so that only a level that is switched on has
    // live volumes.
    void BuildLevel(int index) {
        GameObject* levelObject = Make("Level" + std::to_string(index), nullptr, false);
        auto* level = levelObject->AddComponent<LevelManager>();
        levelObject->AddComponent<Plane>()->currentType = planeTypes::Normal;
        levelObject->AddComponent<StartingCutsceneManager>()->SetEnabled(false);
        level->message = "LEVEL " + std::to_string(index);
        level->hasGravity = true;
        level->normalEndingCutscenePosOffset = 30.0f;

        GameObject* spawn = Make("SpawnPoint", levelObject);
        spawn->transform.localPosition = glm::vec3(0.0f, 100.0f, 0.0f);
        level->spwanPoint = spawn;
        GameObject* second = Make("SecondSpawnPoint", levelObject);
        // 20 units above the first spawn point and, along the route, halfway between checkpoint 1
        // at z = -400 and checkpoint 2 at z = -600.
        second->transform.localPosition = glm::vec3(0.0f, 120.0f, -500.0f);
        level->SecondSpawnPoint = second;
        level->tutorial = Make("Tutorial", levelObject, false);
        level->startingCutscene = Make("StartingCutscene", levelObject, false);
        GameObject* slider = Make("LevelSlider", levelObject, false);
        level->levelSlider = slider->AddComponent<Slider>();
        level->levelSlider->SetValue(1.0f);
        GameObject* captureCamera = Make("CaptureCamera", levelObject);
        captureCamera->AddComponent<VirtualCamera>()->priority = 0;
        level->captureCamera = captureCamera;
        level->captureScreen = Make("CaptureScreen", levelObject, false);
        GameObject* path = Make("Path", levelObject);
        // The waypoints are at z = -100 and z = -200, so the second coincides with the centre of
        // checkpoint 0.
        for (int p = 0; p < 2; ++p)
            Make("Waypoint" + std::to_string(p), path)->transform.localPosition =
                glm::vec3(0.0f, 100.0f, -100.0f * (p + 1));
        level->pathmanage = path;

        GameObject* chain = Make("CheckPoints", levelObject);
        level->checkPoints = chain;
        // Remembers the checkpoint made in the previous round, since a link can be set only once
        // its target exists.
        CheckPoint* previous = nullptr;
        for (int i = 0; i < checkPointsPerLevel; ++i) {
            // Only the first checkpoint starts active; the later ones are hidden until the chain
            // reaches them.
            GameObject* o = Make("CheckPoint" + std::to_string(i), chain, i == 0);
            o->transform.localPosition = glm::vec3(0.0f, 100.0f, -200.0f * (i + 1));
            Trigger(o, 20.0f);
            o->AddComponent<MinimapMarker>();
            auto* checkPoint = o->AddComponent<CheckPoint>();
            // The order in which the children are made from here on is what MissVolume and
            // TurnBackVolume count on.
            GameObject* visual = Make("Visual", o);
            Make("Ring", visual);
            Make("Indicator", visual)->AddComponent<WaypointIndicator>();
            GameObject* miss = Make("ColliderMiss", o);
            miss->tag = "ColliderMiss";
            // The box spans x = 90 to 110 and the checkpoint's own box -10 to 10, so a plane put
            // in the centre of one does not touch the other.
            miss->transform.localPosition = glm::vec3(100.0f, 0.0f, 0.0f);
            Trigger(miss, 20.0f);
            // The route runs towards negative z, so +150 lies on the approach side: for checkpoint
            // 1 at z = -400 the point is at z = -250.
            Make("SpawnPoint", o)->transform.localPosition = glm::vec3(0.0f, 0.0f, 150.0f);
            // Built hidden, unlike ColliderMiss, so it has to be switched on before flying into it
            // can have an effect.
            GameObject* turnBack = Make("CollisionMiss2", o, false);
            turnBack->tag = "CollisionMiss2";
            turnBack->transform.localPosition = glm::vec3(-100.0f, 0.0f, 0.0f);
            Trigger(turnBack, 20.0f);
            checkPoint->checkpointGameplayPos = Make("GameplayPos", o);
            checkPoint->checkpointGameplayPos->transform.localPosition = glm::vec3(0.0f, 50.0f, 0.0f);
            if (previous) previous->nextCheckPoint = o;
            previous = checkPoint;
        }
        // The last checkpoint keeps an empty nextCheckPoint and carries this flag instead. The
        // test for null covers a level built without checkpoints.
        if (previous) previous->isLast = true;
        game->levels.push_back(levelObject);
    }

    // The panels are hidden children of the manager, so a test that finds one shown knows that the
    // game opened it.
    void BuildLevelEnd() {
        GameObject* o = Make("LevelCompleteFailManager");
        levelEnd = o->AddComponent<LevelCompleteFailManager>();
        levelEnd->levelCompletePanel = Make("CompletePanel", o, false);
        levelEnd->levelFailPanel = Make("FailPanel", o, false);
        levelEnd->rewardButton = Make("RewardButton", o);
        levelEnd->levelCompleteTotalRewardText = Label("CompleteTotal", o);
        levelEnd->levelCompleteCurrentRewardText = Label("CompleteCurrent", o);
        levelEnd->levelFailTotalRewardText = Label("FailTotal", o);
        // Rewards are listed by level index, and each level pays a different sum: 100 for level 0,
        // 200 for level 1. A payment therefore also shows which level was counted.
        for (int i = 0; i < levelCount; ++i)
            levelEnd->levelCompleteRewards.push_back(100 * (i + 1));
        levelEnd->pausePanel = Make("PausePanel", o, false);
        levelEnd->alertPanel = Make("AlertPanel", o, false);
        GameObject* tryButton = Make("AlertTryButton", o);
        tryButton->AddComponent<Button>();
        levelEnd->alertPanelRewardButton = tryButton;
        levelEnd->PauseForAdGO = Make("PauseForAd", o, false);
    }
};
