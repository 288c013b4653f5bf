#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MainGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/flight/CelebrityDistanceChecker.h"
#include "game/flight/CheckPoint.h"
#include "game/flight/ExplosionManager.h"
#include "game/flight/GameManager.h"
#include "game/flight/GetIntelDistanceChecker.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/flight/LevelManager.h"
#include "game/flight/PlaneTurbulanceHandler.h"
#include "game/flight/SpawnItemsManager.h"
#include "game/foundation/PrefKeys.h"
#include "tests/flows/TutorialSkipper.h"

namespace {

std::shared_ptr<const GameData> ShippedData() {
    static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
    return data;
}

// The end of a level in the shipped game scene, offline (every ad takes its no-ad path): once the level
// has completed or failed, nothing behind its panel ends it again or brings the plane back.
class LevelEndFlow : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        RegisterGameScenes(rt, ShippedData());
    }
    void TearDown() override {
        Time::timeScale = 1.0f;
        Prefs::Close();
        Application::ResetToDefaults();
    }

    // Level l flown by the last plane that may fly it.
    void Load(int level) {
        const GameData& data = *ShippedData();
        int plane = 0;
        for (int p = 0; p < static_cast<int>(data.planes.size()); ++p)
            if (data.levels[level].currentType == data.planes[p].type) plane = p;
        Prefs::SetInt(PrefKeys::LevelSelected, level);
        Prefs::SetInt(PrefKeys::PlaneSelected, plane);
        rt.LoadSceneNow("MainGame");
        scene = MainGameScene::Find();
        ASSERT_NE(scene, nullptr);
        TutorialSkipper::AddTo(rt);
        for (int frame = 0; frame < 60 * 60 && !(Shown(Plane()) && Shown(Game().controls)); ++frame)
            rt.Step(1.0 / 60.0);
        rt.RunFor(0.1);
    }

    // The plane flies into something on the obstacle layer.
    void Crash() {
        GameObject* rock = nullptr;
        {
            Runtime::BuildScope build(rt);
            rock = GameObject::Create("Rock");
        }
        rock->layer = ExplosionManager::kObstacleLayer;
        Collision hit;
        hit.gameObject = rock;
        Plane()->GetComponent<ExplosionManager>()->OnCollisionEnter(hit);
    }

    void FlyInto(GameObject* volume) {
        Plane()->transform.SetPosition(volume->transform.position());
        rt.Step(Time::fixedDeltaTime);
    }
    // Through the chain of checkpoints to the mission it leads to.
    void FlyTheChain() {
        const int count = Game().currentLevel->checkPoints->childCount();
        for (int c = 0; c < count; ++c)
            FlyInto(CheckPointObject(c));
    }
    GameObject* CheckPointObject(int i) const { return Game().currentLevel->checkPoints->GetChild(i); }

    // The fail panel stands, the level is not completed and the plane stays hidden.
    void ExpectFailedForGood(const char* after) {
        SCOPED_TRACE(after);
        EXPECT_TRUE(Shown(scene->levelFailPanel));
        EXPECT_FALSE(Shown(scene->levelCompletePanel));
        EXPECT_FALSE(Game().isLevelCompleted);
        EXPECT_FALSE(Shown(Plane())) << "the crashed plane is not shown again";
    }

    GameManager& Game() const { return *scene->game; }
    GameObject* Plane() const { return Game().SelectedPlane(); }
    static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const Ref<GameObject>& o) { return Shown(o.get()); }

    Runtime rt;
    MainGameScene* scene = nullptr;
};

// The intel level: the wreck lies inside the band, where the download would fill on for 50 s.
TEST_F(LevelEndFlow, ACrashInsideTheIntelBandStaysFailedWhileTheDownloadWouldFill) {
    Load(8);
    FlyTheChain();
    GetIntelDistanceChecker& intel = *Game().currentLevel->intelDistanceChecker;
    ASSERT_TRUE(intel.isActiveAndEnabled());
    const glm::vec3 post = intel.gameObject()->transform.position();
    Plane()->transform.SetPosition(post + glm::vec3(1000.0f, 150.0f, 0.0f));
    rt.RunFor(0.5);
    Crash();
    rt.RunFor(4.5);
    ExpectFailedForGood("the fail panel");
    const float download = intel.downloadingIndicator->value();
    rt.RunFor(70.0);
    ExpectFailedForGood("70 s behind the fail panel");
    EXPECT_EQ(intel.downloadingIndicator->value(), download) << "the download stands still";
}

// The celebrity level: the completion wait started on reaching the celebrity runs out after the crash.
TEST_F(LevelEndFlow, ACrashBeforeTheCelebrityWaitEndsStaysFailed) {
    Load(10);
    FlyTheChain();
    CelebrityDistanceChecker& celebrity = *Game().currentLevel->distanceChecker;
    ASSERT_TRUE(celebrity.isActiveAndEnabled());
    Plane()->transform.SetPosition(celebrity.gameObject()->transform.position() +
                                   glm::vec3(0.0f, 0.0f, 300.0f));
    rt.RunFor(5.0);
    Crash();
    rt.RunFor(4.5);
    ExpectFailedForGood("the fail panel");
    rt.RunFor(45.0);
    ExpectFailedForGood("past the 40 s mark");
}

TEST_F(LevelEndFlow, ThePauseButtonRefusesOnceTheLevelHasEnded) {
    Load(0);
    FlyTheChain();
    ASSERT_TRUE(Game().isLevelCompleted);
    scene->pauseButton->onClick.Invoke();
    rt.RunFor(0.5);
    EXPECT_EQ(Time::timeScale, 1.0f) << "the end cut-scene runs on";
    EXPECT_FALSE(Shown(scene->levelEnd->PauseForAdGO));
    rt.RunFor(10.0);
    EXPECT_TRUE(Shown(scene->levelCompletePanel));
    EXPECT_FALSE(Shown(scene->pausePanel));

    Load(0);
    Crash();
    rt.RunFor(4.5);
    ASSERT_TRUE(Shown(scene->levelFailPanel));
    scene->pauseButton->onClick.Invoke();
    rt.RunFor(0.5);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown(scene->pausePanel));
}

// Levels 14 and 22 make their camp of coins behind a cover as they open: the loading one.
TEST_F(LevelEndFlow, TheSpawnedCampLoadsBehindTheLoadingCoverNotTheFailedOne) {
    for (int level : {14, 22}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Prefs::SetInt(PrefKeys::LevelSelected, level);
        rt.LoadSceneNow("MainGame");
        scene = MainGameScene::Find();
        rt.RunFor(1.0);
        SpawnItemsManager* spawner =
            Game().currentLevel->gameObject()->GetComponentInChildren<SpawnItemsManager>();
        ASSERT_NE(spawner, nullptr);
        EXPECT_TRUE(Shown(spawner->loadingPanel));
        EXPECT_NE(spawner->loadingPanel.get(), Game().LoadingPanel.get());
        EXPECT_FALSE(Shown(Game().LoadingPanel)) << "the LEVEL FAILED cover stays down";
    }
}

// Level 13's engine explosion: the hurt engine burns and trails smoke for the rest of the flight.
TEST_F(LevelEndFlow, TheEngineExplosionTrailsSmoke) {
    Load(13);
    auto& engine = *Plane()->GetComponent<PlaneTurbulanceHandler>();
    const std::vector<TrailRenderer*> before = Plane()->GetComponentsInChildren<TrailRenderer>(true);
    int explosionAt = -1;
    for (int c = 0; c < Game().currentLevel->checkPoints->childCount() && explosionAt < 0; ++c)
        if (CheckPointObject(c)->GetComponent<CheckPoint>()->hasEngineExplosion) explosionAt = c;
    ASSERT_GE(explosionAt, 0);
    for (int c = 0; c <= explosionAt; ++c)
        FlyInto(CheckPointObject(c));
    rt.RunFor(1.0);
    ASSERT_TRUE(Shown(engine.engineExplosion));
    const std::vector<TrailRenderer*> smoke = Plane()->GetComponentsInChildren<TrailRenderer>();
    EXPECT_EQ(smoke.size(), 2u) << "one trail from each wing";
    EXPECT_EQ(before.size(), smoke.size()) << "every trail the plane carries is in the smoke";
    for (TrailRenderer* trail : smoke)
        EXPECT_GT(trail->positionCount(), 2u) << "the trail is drawn behind the flying plane";
}

}  // namespace
