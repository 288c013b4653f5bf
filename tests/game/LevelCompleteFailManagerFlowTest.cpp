// The level end inside a whole game scene: the scene controller, a level with its flight start, the HUD
// and the planes' aids, driven frame by frame.
#include <gtest/gtest.h>

#include "tests/game/FlightSceneFixture.h"

namespace {

// Runs the end cut-scene the way the last checkpoint does: hosted by it.
class LastCheckPointStandIn : public Behaviour {
public:
    void Finish() { StartCoroutine(GameManager::instance->StartEndCutscene({})); }
};

class LevelEndFlow : public FlightSceneFixture {
protected:
    // Holds the selected plane still at a height (of its wheels), frame by frame, as a pilot circling
    // there would.
    void HoldAt(float altitude, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        const float wheels = SelectedPlane()->GetComponent<FlightController>()->wheelHeight;
        for (int i = 0; i < frames && SelectedPlane()->activeSelf(); ++i) {
            SelectedPlane()->transform.SetPosition(glm::vec3(0.0f, altitude + wheels, 0.0f));
            BodyOf(SelectedPlane()).velocity = glm::vec3(0.0f);
            rt.Step(1.0 / 60.0);
        }
    }
    AltitudeLimiter& LimiterOf(GameObject* plane) const { return *plane->GetComponent<AltitudeLimiter>(); }
};

TEST_F(LevelEndFlow, FourteenSecondsAboveTheCeilingLoseTheFlight) {
    Prefs::SetInt(PrefKeys::Cash, 40);
    Build([&] { Level(0).planeAltitudemeasure = &LimiterOf(PlaneObject(0)); });
    rt.RunFor(1.1);  // the flight has begun: the limiter and the HUD are on
    ASSERT_TRUE(LimiterOf(SelectedPlane()).enabled());

    HoldAt(700.5f, 5.0);
    EXPECT_TRUE(Shown(LimiterOf(SelectedPlane()).altitudeLimiterPopup));
    EXPECT_EQ(timer->timerText.get(), LimiterOf(SelectedPlane()).counterText.get());
    EXPECT_EQ(hud->altitudeText->text, "700");
    HoldAt(700.5f, 8.8);
    EXPECT_FALSE(Shown(levelEnd->levelFailPanel));
    EXPECT_TRUE(Shown(SelectedPlane()));
    HoldAt(700.5f, 0.5);
    EXPECT_FALSE(Shown(SelectedPlane()));
    EXPECT_TRUE(Shown(levelEnd->levelFailPanel));
    EXPECT_EQ(levelEnd->levelFailTotalRewardText->text, "40");
    EXPECT_TRUE(Logged("LevelProgression", "LevelFail", "LevelNo 0"));
    rt.RunFor(0.2);
    EXPECT_FALSE(Shown(game->LoadingPanel));  // the fail interstitial's flow has ended
}

TEST_F(LevelEndFlow, TheEndCutsceneEndsOnTheCompletePanelWithTheReward) {
    Prefs::SetInt(PrefKeys::Cash, 40);
    Build();
    rt.RunFor(1.1);
    auto* lastCheckPoint = GameObject::Create("LastCheckPoint")->AddComponent<LastCheckPointStandIn>();
    lastCheckPoint->Finish();
    EXPECT_EQ(soundSource->clip(), complete);
    rt.RunFor(9.0);
    EXPECT_FALSE(Shown(levelEnd->levelCompletePanel));
    rt.RunFor(0.2);
    EXPECT_TRUE(Shown(levelEnd->levelCompletePanel));
    EXPECT_EQ(levelEnd->levelCompleteCurrentRewardText->text, "100");
    EXPECT_EQ(levelEnd->levelCompleteTotalRewardText->text, "140");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelLocked), 1);
    EXPECT_TRUE(Logged("LevelProgression", "LevelCompleted", "LevelNo 0"));
}

TEST_F(LevelEndFlow, PausingInFlightFreezesThePlaneUntilResumed) {
    Build();
    rt.RunFor(1.5);  // falling under gravity
    levelEnd->PauseGame();
    const glm::vec3 frozen = SelectedPlane()->transform.position();
    rt.RunFor(0.2);
    EXPECT_TRUE(Shown(levelEnd->pausePanel));
    EXPECT_EQ(musicSource->clip(), menuMusic);
    rt.RunFor(3.0);
    EXPECT_EQ(SelectedPlane()->transform.position(), frozen);
    levelEnd->ResumeGame();
    EXPECT_EQ(musicSource->clip(), nullptr);
    rt.RunFor(0.5);
    EXPECT_LT(SelectedPlane()->transform.position().y, frozen.y);
}

}  // namespace
