#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flight/CountdownFail.h"

class GameObject;
class Slider;
class Text;

// On the celebrity: keep within 1500 units of them. Out of range, a 20 s countdown runs and fails the
// level at 0; 40 s after the player first came within range the level is complete, whatever happened in
// between, unless the countdown or a crash has failed it by then. The level enables it when the flight
// begins; once the level has ended it stands still.
class CelebrityDistanceChecker : public Behaviour {
public:
    static constexpr float kRange = 1500.0f;
    static constexpr float kCountdownSeconds = 20.0f;
    static constexpr float kFollowSeconds = 40.0f;

    Ref<GameObject> celebrityPos;
    Ref<GameObject> playerPos;
    Ref<Slider> distanceIndicator;
    Ref<GameObject> outOfRangePanel;
    bool islevelComplete = false;
    Ref<Text> counterText;

    void DeclareSceneRefs(SceneRefs& refs) const override;
    void OnEnable() override;
    void Update() override;

private:
    Routine CompleteAfterFollowing();

    bool waitStarted_ = false;
    CountdownFail countdownFail_;
};
