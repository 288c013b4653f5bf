/*
 * Plays each kind of mission in a simulated level and checks when it advances, completes or fails.
 * A test hands Begin a callback that adds the mission's objects while the scene is built; Begin
 * then runs the level past its start. HoldPlaneAt takes the plane out of flight, so it must follow
 * Begin, and from there tests place the plane and let time pass. Results are read from sliders,
 * the shared countdown timer, the end panels and the level's own state.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/flight/CelebrityDistanceChecker.h"
#include "game/flight/CoinCollection.h"
#include "game/flight/FailCause.h"
#include "game/flight/FuelFiller.h"
#include "game/flight/GetIntelDistanceChecker.h"
#include "game/flight/SpawnItemsManager.h"
#include "tests/game/FlightSceneFixture.h"

namespace {

GameObject* MakeShown(const std::string& name, GameObject* parent = nullptr, bool shown = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(shown);
    return o;
}

// Hidden unless asked otherwise, so a test can see a mission show its own bar. The maximum also
// caps the value: a bar made with 0.8 stays at 0.8 however long it fills.
Slider* MakeSlider(const std::string& name, float max, bool shown = false) {
    auto* slider = MakeShown(name, nullptr, shown)->AddComponent<Slider>();
    slider->SetMaxValue(max);
    return slider;
}

// The flight of level 0 has begun; the end cut-scene rig sits at its rest place.
class Missions : public FlightSceneFixture {
protected:
    void Begin(const std::function<void()>& configure = {}) {
        Build(configure);
        rt.RunFor(1.1, 60);
        // Read only after the opening run, so EndingMoved measures just the shift made by the
        // level's end. A second end would shift the rig again and miss the expected single offset.
        endingZ = game->endingCutscene->transform.localPosition.z;
    }
    // The plane held still at a point (no gravity, no motion), so distance tests read exact values.
    void HoldPlaneAt(glm::vec3 at) {
        // Gravity, leftover speed and the flight controller could each move the plane after it is
        // placed, so all three are stopped before the position is set.
        BodyOf(SelectedPlane()).useGravity = false;
        BodyOf(SelectedPlane()).velocity = glm::vec3(0.0f);
        SelectedPlane()->GetComponent<FlightController>()->SetEnabled(false);
        SelectedPlane()->transform.SetPosition(at);
    }
    float EndingMoved() const { return game->endingCutscene->transform.localPosition.z - endingZ; }

    float endingZ = 0.0f;
};

// --- refuelling

class Refuelling : public Missions {
protected:
    FuelFiller* filler = nullptr;

    void BuildTanker(float barMax) {
        Begin([&] {
            GameObject* volume = MakeShown("RefuelVolume");
            volume->transform.localPosition = {0.0f, 500.0f, 0.0f};
            auto* box = volume->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = glm::vec3(200.0f);
            filler = volume->AddComponent<FuelFiller>();
            filler->fuelFillbar = MakeSlider("FuelBar", barMax, true);
        });
    }
};

TEST_F(Refuelling, AFullBarHandsOverOnceAndOnlyThePlayerFillsIt) {
    BuildTanker(1.0f);
    // Something else in the volume fills nothing.
    GameObject* drone = MakeShown("Drone");
    // The drone has a body and a solid collider inside the volume, so a bar still at zero shows
    // that the filler tells the player apart, not that nothing was there.
    drone->AddComponent<Rigidbody>()->useGravity = false;
    drone->AddComponent<BoxCollider>()->size = glm::vec3(2.0f);
    drone->transform.SetPosition(filler->transform().position());
    rt.RunFor(2.0, 50);
    EXPECT_EQ(filler->fuelFillbar->value(), 0.0f);

    HoldPlaneAt(filler->transform().position());
    rt.RunFor(3.0, 50);  // 0.9: nearly there
    EXPECT_NEAR(filler->fuelFillbar->value(), 0.9f, 0.02f);
    EXPECT_FALSE(filler->isLevelCompleted);
    // At 0.3 per second this would carry 0.9 on to 1.05; the exact 1 expected below relies on the
    // value being held at the bar's maximum.
    rt.RunFor(0.5, 50);
    // 0.3 per second lands exactly on 1, and the level end begins once however long the plane stays.
    EXPECT_EQ(filler->fuelFillbar->value(), 1.0f);
    EXPECT_TRUE(filler->isLevelCompleted);
    EXPECT_TRUE(game->isLevelCompleted);
    EXPECT_FLOAT_EQ(EndingMoved(), Level(0).normalEndingCutscenePosOffset);
    rt.RunFor(0.5, 50);  // still inside, before the end cut-scene lets go of the rig
    EXPECT_FLOAT_EQ(EndingMoved(), Level(0).normalEndingCutscenePosOffset);
}

TEST_F(Refuelling, LeavingKeepsTheBarAndABarThatCannotReachOneNeverCompletes) {
    BuildTanker(0.8f);
    HoldPlaneAt(filler->transform().position());
    rt.RunFor(1.0, 50);
    const float partway = filler->fuelFillbar->value();
    EXPECT_GT(partway, 0.25f);
    FlyAway();
    rt.RunFor(2.0, 50);
    EXPECT_EQ(filler->fuelFillbar->value(), partway);
    HoldPlaneAt(filler->transform().position());
    // Ten seconds would add 3.0, far more than the bar holds, so it rests at 0.8. Completion needs
    // a full 1, which this bar can't reach.
    rt.RunFor(10.0, 50);
    EXPECT_EQ(filler->fuelFillbar->value(), 0.8f);
    EXPECT_FALSE(filler->isLevelCompleted);
    EXPECT_FALSE(game->isLevelCompleted);
}

// --- coins

TEST_F(Missions, ACoinGoesToThePlayerOnlyAndTheTwelfthEndsTheLevel) {
    std::vector<GameObject*> coins;
    Begin([&] {
        for (int i = 0; i < 12; ++i) {
            GameObject* coin = MakeShown("Coin" + std::to_string(i));
            // Coins stand 100 apart with a radius of 10, so a plane held at one doesn't touch its
            // neighbour and the count rises one at a time.
            coin->transform.localPosition = {1000.0f + 100.0f * i, 500.0f, 0.0f};
            auto* volume = coin->AddComponent<SphereCollider>();
            volume->isTrigger = true;
            volume->radius = 10.0f;
            coin->AddComponent<CoinCollection>();
            coins.push_back(coin);
        }
    });
    GameObject* drone = MakeShown("Drone");
    drone->AddComponent<Rigidbody>()->useGravity = false;
    drone->AddComponent<BoxCollider>()->size = glm::vec3(2.0f);
    drone->transform.SetPosition(coins[0]->transform.position());
    rt.Step(Time::fixedDeltaTime);
    EXPECT_TRUE(Shown(coins[0]));

    HoldPlaneAt(coins[0]->transform.position());
    rt.Step(Time::fixedDeltaTime);
    EXPECT_FALSE(Shown(coins[0]));  // at once
    EXPECT_TRUE(Shown(hud->coinCollect));
    EXPECT_EQ(Level(0).coinCounter, 1);
    // Coins 1 to 10 bring the count to 11, one short of the end.
    for (int i = 1; i < 11; ++i)
        FlyInto(coins[i]);
    EXPECT_FALSE(game->isLevelCompleted);
    FlyInto(coins[11]);
    EXPECT_EQ(Level(0).coinCounter, 12);
    EXPECT_TRUE(game->isLevelCompleted);
}

// --- spawned item groups

TEST_F(Missions, SpawnedGroupsComeBehindTheLoadingPanelInRealTime) {
    std::vector<std::string> made;
    for (const char* name : {"Props", "Coins"})
        rt.RegisterTemplate(name, [&made, name](GameObject* parent) {
            made.push_back(name);
            return GameObject::Create(name, parent);
        });
    Time::timeScale = 0.0f;  // a frozen game from before: the spawner starts it again
    // Build is called directly because Begin's 1.1 s run would use up part of the waits timed
    // below.
    Build([&] {
        auto* spawner = MakeShown("ItemSpawner")->AddComponent<SpawnItemsManager>();
        spawner->loadingPanel = game->LoadingPanel;
        // The second field is spawned first: "Props" is expected before "Coins", so swapping these
        // two names would reverse the order checked below.
        spawner->spawnitems = "Coins";
        spawner->spawnitems2 = "Props";
    });
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Shown(game->LoadingPanel));
    // The checks bracket each moment by total time: nothing at 1.9 s, the first group by 2.1 s,
    // the second by 4.1 s with the panel still up, and the panel gone by 5.1 s.
    rt.RunFor(1.9, 60);
    EXPECT_TRUE(made.empty());
    rt.RunFor(0.2, 60);
    EXPECT_EQ(made, std::vector<std::string>{"Props"});
    rt.RunFor(2.0, 60);
    EXPECT_EQ(made, (std::vector<std::string>{"Props", "Coins"}));
    EXPECT_TRUE(Shown(game->LoadingPanel));
    rt.RunFor(1.0, 60);
    EXPECT_FALSE(Shown(game->LoadingPanel));
}

// --- the intel band

class Intel : public Missions {
protected:
    GetIntelDistanceChecker* intel = nullptr;
    static constexpr glm::vec3 kPost{0.0f, 0.0f, -3000.0f};

    void SetUp() override {
        Missions::SetUp();
        Begin([&] {
            GameObject* post = MakeShown("IntelTarget");
            post->transform.localPosition = kPost;
            intel = post->AddComponent<GetIntelDistanceChecker>();
            // Starts switched off so that the test can tell the level enabled it, through the
            // reference stored in Level(0) below.
            intel->SetEnabled(false);
            intel->distanceIndicator = MakeSlider("Distance", 2500.0f);
            intel->downloadingIndicator = MakeSlider("Download", 1.0f);
            intel->veryCloseDistance = MakeShown("TooClose", nullptr, false);
            intel->counterText = MakeShown("Counter")->AddComponent<Text>();
            Level(0).intelDistanceChecker = intel;
        });
        HoldPlaneAt(kPost + glm::vec3(0.0f, 0.0f, 3000.0f));
    }
    void At(float distance, double seconds = 1.0 / 60.0) {
        // The offset runs along one axis on which the post sits at 0, so the distance is exactly
        // the number given and band edges can be tested without rounding.
        SelectedPlane()->transform.SetPosition(kPost + glm::vec3(0.0f, distance, 0.0f));
        rt.RunFor(seconds, 60);
    }
    float Download() const { return intel->downloadingIndicator->value(); }
};

TEST_F(Intel, TheBandEdgesCountAsTheyShould) {
    ASSERT_TRUE(intel->enabled());  // the level switched it on
    EXPECT_TRUE(Shown(intel->distanceIndicator->gameObject()));
    EXPECT_EQ(timer->timerText.get(), intel->counterText.get());
    struct Case {
        float distance;
        bool tooClose, downloads;
    };
    // The band includes 601 and 1500 but not 600 or 1500.5. The too-close case comes first, so the
    // next one also proves that the countdown, run down for half a second, is back at 20.
    for (Case c : {Case{600.0f, true, false}, Case{1500.0f, false, true}, Case{1500.5f, false, false},
                   Case{601.0f, false, true}}) {
        // The download carries over from case to case, so each case is judged by its growth and
        // not by its value.
        const float before = Download();
        At(c.distance, 0.5);
        EXPECT_EQ(Shown(intel->veryCloseDistance), c.tooClose) << c.distance;
        EXPECT_EQ(timer->timerIsRunning, c.tooClose) << c.distance;
        EXPECT_EQ(Download() > before, c.downloads) << c.distance;
        if (!c.tooClose) {
            EXPECT_EQ(timer->timeRemaining, 20.0f) << c.distance;
        }
    }
}

TEST_F(Intel, ComingBackToTheBandResetsTheCountdownAndKeepsTheDownload) {
    At(1000.0f, 10.0);
    const float after10 = Download();
    EXPECT_NEAR(after10, 0.2f, 0.01f);
    At(500.0f, 15.0);  // too close for 15 s: the countdown has run down to about 5
    EXPECT_NEAR(timer->timeRemaining, 5.0f, 0.2f);
    EXPECT_EQ(Download(), after10);
    At(1000.0f, 0.1);
    EXPECT_EQ(timer->timeRemaining, 20.0f);
    At(500.0f, 15.0);  // another 15 s do not fail: the count started again from 20
    // Without the reset, the 5 s left would have run out early in this second stay and the fail
    // panel would have followed 4 s later, about 9 s in. With it, these 20 s at most just end the
    // count, and the panel is still 4 s away.
    rt.RunFor(5.0, 60);
    EXPECT_FALSE(Shown(levelEnd->levelFailPanel));
}

TEST_F(Intel, FiftySecondsInTheBandCompleteTheLevelOnce) {
    // Ten seconds give 0.2, so the download gains 0.02 per second: 49.5 s reach 0.99 and the next
    // second passes 1.
    At(1000.0f, 49.5);
    EXPECT_FALSE(game->isLevelCompleted);
    At(1000.0f, 1.0);
    EXPECT_EQ(Download(), 1.0f);
    EXPECT_TRUE(game->isLevelCompleted);
    rt.RunFor(12.0, 60);  // the end cut-scene plays; without an ad the level completes
    EXPECT_TRUE(Shown(levelEnd->levelCompletePanel));
    EXPECT_FALSE(Shown(intel->gameObject()));  // the target goes with the end
    // Equality with a single reward also shows that the level paid out once.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), levelEnd->levelCompleteRewards[0]);
}

TEST_F(Intel, TwentySecondsTooCloseFailTheLevelFourSecondsLater) {
    // The countdown ends at 20 s and the panel follows at 24 s, so it is absent at 20.5 s and
    // present at 24.5 s.
    At(300.0f, 20.5);
    EXPECT_FALSE(Shown(levelEnd->levelFailPanel));
    At(300.0f, 4.0);
    EXPECT_TRUE(Shown(levelEnd->levelFailPanel));
    EXPECT_EQ(FailCauseRecord::Current(), FailCause::TooClose);
}

// --- the celebrity

class Celebrity : public Missions {
protected:
    CelebrityDistanceChecker* celebrity = nullptr;
    static constexpr glm::vec3 kStar{0.0f, 300.0f, -5000.0f};

    void SetUp() override {
        Missions::SetUp();
        Begin([&] {
            GameObject* star = MakeShown("Celebrity");
            star->transform.localPosition = kStar;
            celebrity = star->AddComponent<CelebrityDistanceChecker>();
            celebrity->SetEnabled(false);
            celebrity->distanceIndicator = MakeSlider("Distance", 2500.0f);
            celebrity->outOfRangePanel = MakeShown("OutOfRange", nullptr, false);
            celebrity->counterText = MakeShown("Counter")->AddComponent<Text>();
            Level(0).distanceChecker = celebrity;
        });
        HoldPlaneAt(kStar + glm::vec3(0.0f, 0.0f, 1600.0f));
        // At 1600 the plane is 100 beyond the range, and 5 s leave about 15 on the countdown, so
        // the later reading of 20 proves a reset.
        rt.RunFor(5.0, 60);  // out of range from the start: the countdown runs
    }
    void At(float distance, double seconds) {
        SelectedPlane()->transform.SetPosition(kStar + glm::vec3(distance, 0.0f, 0.0f));
        rt.RunFor(seconds, 60);
    }
};

TEST_F(Celebrity, FortySecondsFromFirstReachingRangeEvenWithAnOutingBetween) {
    EXPECT_TRUE(Shown(celebrity->outOfRangePanel));
    EXPECT_TRUE(timer->timerIsRunning);
    At(1500.0f, 10.0);  // exactly 1500 is in range
    EXPECT_FALSE(Shown(celebrity->outOfRangePanel));
    EXPECT_EQ(timer->timeRemaining, 20.0f);
    At(2000.0f, 15.0);  // out for 15 s, under the 20 s of the countdown
    EXPECT_TRUE(Shown(celebrity->outOfRangePanel));
    // The 40 s wait isn't paused or restarted by the outing: 10 + 15 + 14.5 makes 39.5 s, and the
    // next second crosses it.
    At(1000.0f, 14.5);  // 39.5 s since first in range
    EXPECT_FALSE(celebrity->islevelComplete);
    At(1000.0f, 1.0);
    EXPECT_TRUE(celebrity->islevelComplete);
    EXPECT_TRUE(game->isLevelCompleted);
    EXPECT_FLOAT_EQ(EndingMoved(), Level(0).normalEndingCutscenePosOffset);
}

TEST_F(Celebrity, ALevelLostToTheCountdownIsNotCompletedAsWell) {
    At(1000.0f, 1.0);   // the completion wait begins
    At(3000.0f, 24.5);  // 20 s out: the fail request, 4 s later the fail panel
    EXPECT_TRUE(Shown(levelEnd->levelFailPanel));
    EXPECT_EQ(FailCauseRecord::Current(), FailCause::TooFar);
    // The total is now 1 + 24.5 + 20 = 45.5 s since first in range. The completion wait would have
    // ended at 40 s, so a failed level must neither complete nor pay, even with the plane back in
    // range.
    At(1000.0f, 20.0);  // past the 40 s
    EXPECT_FALSE(celebrity->islevelComplete);
    EXPECT_FALSE(Shown(levelEnd->levelCompletePanel));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), 0);
}

}  // namespace
