#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class SceneRefs;
class Text;

// The countdown of the altitude ceiling and the distance missions; they point it at their own text and
// start, stop and reset it.
class TimerManager : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<Text> timerText;
    float timeRemaining = 10.0f;
    bool timerIsRunning = true;
    bool isAlerted = false;  // the low-time alert is given once per game scene

    void Update() override;

    void AddTime(float TimeToAdd);
    void DisplayTime(float timeToDisplay);

private:
    void Alert();
};
