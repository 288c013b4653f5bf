#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "app/AutopilotResult.h"
#include "app/AutopilotTutorialTaps.h"
#include "app/NoviceHand.h"
#include "engine/core/Behaviour.h"

class CheckPoint;
class FlightController;
class GameManager;

// Flies the selected level the way a player would: only through the controls (the throttle and brake
// levers, the stick, the gameplay buttons), never by moving the plane. It steers for the checkpoint that
// is shown, takes off from the runway, slows down and lands for a final-speed checkpoint, presses the
// gameplay end button when a drop or spray checkpoint offers it, flies the missions the chain leads to
// (see AutopilotMissions), climbs over what it would crash into, taps through a level's tutorial
// (AutopilotTutorialTaps), waits out an opening tour, and reports when a level-end panel shows.
// Kept across scene loads so it can watch a whole run.
class Autopilot : public Behaviour {
public:
    double timeLimitSeconds = 1200.0;  // of game time; past it the flight counts as a timeout
    // Who holds the stick: the autopilot's own steady hand, or a new player's thumb (NoviceHand).
    enum class Pilot { Expert, Novice };
    Pilot pilot = Pilot::Expert;
    std::function<void(const AutopilotResult&)> onFinished;

    void Start() override;
    void Update() override;

    bool finished() const { return finished_; }
    const AutopilotResult& result() const { return result_; }

private:
    void Finish(const char* outcome);
    CheckPoint* CurrentCheckPoint(GameManager& game) const;
    void PressGameplayButton(GameManager& game);
    void PressLaunchButton(GameManager& game);
    void Fly(GameManager& game, FlightController& plane, CheckPoint* target);
    void SetStick(FlightController& plane, float pitch, float roll, float yaw);

    bool finished_ = false;
    bool started_ = false;
    double startTime_ = 0.0;
    double startUnscaled_ = 0.0;
    AutopilotTutorialTaps tutorial_;
    double gameplayShownAt_ = -1.0;
    double launchShownAt_ = -1.0;
    double tappedLaunchAt_ = -1.0;  // a tap on the launch button not yet seen to take
    int missilesFired_ = 0;
    int misses_ = 0;
    bool missWarningShown_ = false;
    AutopilotResult result_;
    NoviceHand hand_;
};
