/*
 * Flies the plane through the volume that marks a missed checkpoint and checks the warning that
 * follows: an alarm and a rewind offer after two seconds, then a count that ends by itself after
 * fifty. Misses go through MissFirstCheckPoint, and the effects are read from the shared game
 * object, the sound source and the plane's detection component. Rewinding, turning back, hiding
 * the plane and pausing are each put into that sequence, so the waits are sums measured against
 * the 2 s delay and the 50 s count.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/game/FlightSceneFixture.h"

namespace {

class CheckpointMissionDetectionTest : public FlightSceneFixture {
protected:
    void Fly(const std::function<void()>& configure = {}) {
        Build(configure);
        rt.RunFor(1.05);
        // Fetched after the build, because the component belongs to the plane which that build
        // provides.
        detection = SelectedPlane()->GetComponent<CheckpointMissionDetection>();
    }
    // Passes checkpoint 0 by, through its "ColliderMiss" volume.
    void MissFirstCheckPoint() {
        FlyInto(MissVolume(0, 0));
        FlyAway();
    }
    // True only with both parts on screen; a false result means that at least one is hidden.
    bool WarningShown() const { return Shown(game->colliderMissWarning) && Shown(game->rewindButton); }
    // The clip can stay assigned after the sound stops, so the playing state is asked for as well.
    bool AlarmSounding() const { return soundSource->clip() == alarm && soundSource->isPlaying(); }

    CheckpointMissionDetection* detection = nullptr;
};

TEST_F(CheckpointMissionDetectionTest, AMissRaisesTheAlarmAndOffersTheRewindTwoSecondsLater) {
    Fly();
    MissFirstCheckPoint();
    // The looks come 1.85 s and 2.0 s after the plane has left the volume.
    rt.RunFor(1.85);
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(detection->isCounterStarted);
    rt.RunFor(0.15);
    EXPECT_TRUE(WarningShown());
    EXPECT_TRUE(AlarmSounding());
    EXPECT_TRUE(soundSource->loop());
    EXPECT_TRUE(detection->isCounterStarted);
    EXPECT_EQ(game->previousSpawnPoint.get(), CheckPointObject(0, 0)->GetChild(2));
    // The two volumes swap: once a miss is reported, its own goes away and the one that detects
    // turning back takes its place.
    EXPECT_FALSE(Shown(MissVolume(0, 0)));
    EXPECT_TRUE(Shown(TurnBackVolume(0, 0)));
}

// One flag setting that must keep the warning away. The name becomes the test's suffix, so it has
// to be unique and made of letters, digits or underscores.
struct QuietCase {
    const char* name;
    bool finalForWarning;
    bool levelCompleted;
};

class CheckpointMissionDetectionQuietTest : public CheckpointMissionDetectionTest,
                                            public ::testing::WithParamInterface<QuietCase> {};

TEST_P(CheckpointMissionDetectionQuietTest, NoWarningForACheckPointThatAsksForNone) {
    const QuietCase c = GetParam();
    Fly([&] {
        Check(0, 0).IsFinalForWarning = c.finalForWarning;
        Check(0, 0).IsLevelCompleted = c.levelCompleted;
    });
    MissFirstCheckPoint();
    // A full second beyond the usual delay, so a warning that was coming would be up by now.
    rt.RunFor(3.0);
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(detection->isCounterStarted);
    EXPECT_NE(soundSource->clip(), alarm);
    // A suppressed miss leaves the volumes as they were and records no point to rewind to.
    EXPECT_TRUE(Shown(MissVolume(0, 0)));
    EXPECT_FALSE(game->previousSpawnPoint);
}

INSTANTIATE_TEST_SUITE_P(Flags, CheckpointMissionDetectionQuietTest,
                         ::testing::Values(QuietCase{"FinalForWarning", true, false},
                                           QuietCase{"LevelCompletedThere", false, true}),
                         [](const ::testing::TestParamInfo<QuietCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CheckpointMissionDetectionTest, FiftySecondsAfterTheWarningItEndsRewoundOrNot) {
    Fly([&] { Level(0).hasGravity = false; });  // the plane waits where the rewind puts it
    MissFirstCheckPoint();
    rt.RunFor(2.1);
    ASSERT_TRUE(WarningShown());
    game->GetBackToPreviousPointTemp();  // the free rewind
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(SelectedPlane()->transform.position(),
                                   CheckPointObject(0, 0)->GetChild(2)->transform.position(), 1e-3f)));
    EXPECT_FALSE(WarningShown());
    EXPECT_TRUE(Shown(MissVolume(0, 0)));
    EXPECT_FALSE(Shown(TurnBackVolume(0, 0)));
    EXPECT_TRUE(AlarmSounding());  // the count and the alarm go on

    // 2.1 s and 49.7 s make 51.8 s since the miss, less the 2 s delay. The further 0.3 s carries
    // the count past 50.
    rt.RunFor(49.7);  // 49.8 s of warning
    EXPECT_TRUE(detection->isCounterStarted);
    EXPECT_TRUE(AlarmSounding());
    game->colliderMissWarning->SetActive(true);  // shown again to see the end hide it
    rt.RunFor(0.3);
    EXPECT_FALSE(detection->isCounterStarted);
    EXPECT_FLOAT_EQ(detection->counter, 0.0f);
    EXPECT_FALSE(AlarmSounding());
    EXPECT_FALSE(WarningShown());
}

TEST_F(CheckpointMissionDetectionTest, TurningBackRestartsTheCountFromZero) {
    Fly();
    MissFirstCheckPoint();
    rt.RunFor(32.0);  // 30 s of warning
    ASSERT_TRUE(detection->isCounterStarted);
    // Proves that the count had really run up, so the small value after the turn can only come
    // from a restart.
    ASSERT_GT(detection->counter, 29.0f);
    FlyInto(TurnBackVolume(0, 0));
    FlyAway();
    EXPECT_LT(detection->counter, 0.1f);
    EXPECT_FALSE(Shown(TurnBackVolume(0, 0)));
    EXPECT_TRUE(Shown(MissVolume(0, 0)));
    rt.RunFor(45.0);  // would have ended 20 s after the turn without the restart
    EXPECT_TRUE(detection->isCounterStarted);
    EXPECT_TRUE(WarningShown());
    // 50.2 s after the turn, just past a full new count.
    rt.RunFor(5.2);
    EXPECT_FALSE(detection->isCounterStarted);
    EXPECT_FALSE(WarningShown());
}

TEST_F(CheckpointMissionDetectionTest, APendingMissIsDroppedWhileThePlaneIsHidden) {
    Fly();
    MissFirstCheckPoint();
    rt.RunFor(1.0);
    game->HidePlayer();
    // Hidden halfway through the delay. By the last check 3.5 s have gone since the miss, so a
    // delay that had merely run on would have raised the warning.
    rt.RunFor(0.5);
    game->ShowPlayer();
    rt.RunFor(2.0);
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(detection->isCounterStarted);
}

TEST_F(CheckpointMissionDetectionTest, APauseHoldsTheWarningDelayAndTheCount) {
    Fly();
    MissFirstCheckPoint();
    Time::timeScale = 0.0f;
    // Longer than the 2 s delay, so only scaled time can be what the delay counts.
    rt.RunFor(5.0);
    EXPECT_FALSE(WarningShown());
    Time::timeScale = 1.0f;
    rt.RunFor(2.1);
    ASSERT_TRUE(WarningShown());
    const float counted = detection->counter;
    Time::timeScale = 0.0f;
    // 60 s would outlast the whole count if it ran during a pause.
    rt.RunFor(60.0);
    EXPECT_FLOAT_EQ(detection->counter, counted);
    EXPECT_TRUE(WarningShown());
}

}  // namespace
